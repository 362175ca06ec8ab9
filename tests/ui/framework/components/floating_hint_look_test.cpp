#include <gtest/gtest.h>

#include "component_fixture.h"
#include "engine/fonts/font.h"
#include "resources/hints/ui_hint_view.h"
#include "shipped_component.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/ui_asset_library.h"

// The floating hint as the client ships it, with the theme's font: the server's sentences and the
// screens' short notices alike.
namespace vt::ui::testing {
namespace {

constexpr int kFloatingHint = 2001;
enum Element { MessageLabel = 1, MessagePlate = 5 };

class FloatingHintTest : public ComponentTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fonts);
    if (Scene().Registry().Find("UIHintView") == nullptr) {
      Scene().Registry().Register<resources::UIHintView>();
    }
    Ref<engine::SceneObject> root = ShippedComponent(Scene(), kFloatingHint);
    ASSERT_TRUE(root);
    view = root->GetComponent<resources::UIHintView>();
    ASSERT_TRUE(view);
    label = view->RefData()->GetEngineElement<UILabel>(MessageLabel);
    plate = view->RefData()->GetEngineElement<UIWidget>(MessagePlate);
    ASSERT_TRUE(label && plate);
    label->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
  }
  ~FloatingHintTest() override { UIAssetLibrary::Reset(); }

  decltype(engine::FontLibrary::Create(nullptr)) fonts = engine::FontLibrary::Create(nullptr);
  Ref<resources::UIHintView> view;
  Ref<UILabel> label;
  Ref<UIWidget> plate;
};

// A sentence too long for one line keeps the template's size over more lines, inside a plate
// grown to hold them; a short notice after it has the plate of one line again.
TEST_F(FloatingHintTest, ALongMessageWrapsAtItsSizeInAPlateThatGrowsToHoldIt) {
  const int size = label->fontSize();
  const int oneLinePlate = plate->height();
  const int margin = oneLinePlate - label->height();
  view->SetResponse(resources::UIHintView::Parse(
      "Your clan's granary is full: spend grain on the walls before the next harvest comes in."));
  EXPECT_EQ(label->finalFontSize(), size);
  EXPECT_NE(label->processedText().find(u'\n'), std::u16string::npos) << "takes one line";
  EXPECT_GE(static_cast<float>(label->height()), label->printedSize().y - 0.5f);
  EXPECT_EQ(plate->height(), label->height() + margin);
  EXPECT_GT(plate->height(), oneLinePlate);

  view->SetResponse(resources::UIHintView::Parse("Coins +500"));
  EXPECT_EQ(label->finalFontSize(), size);
  EXPECT_EQ(plate->height(), oneLinePlate);
}

}  // namespace
}  // namespace vt::ui::testing
