#include <gtest/gtest.h>

#include "app/startup/ui_atlases.h"
#include "component_fixture.h"
#include "engine/fonts/font.h"
#include "engine/render/render_module.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/ui_asset_library.h"

// The square general card of lists and formations as the client ships it.
namespace vt::ui::testing {
namespace {

constexpr int kSquareCard = 100020000;

class ShippedSquareCardTest : public ComponentTest {
 protected:
  void SetUp() override {
    engine::RenderModule* render = engine::RenderModule::For(Scene());
    ASSERT_TRUE(render);
    app::UiAtlases::Load(*render, VT_BUILTIN_DIR);
    Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(
        vt::testing::PackedTemplate(kSquareCard, vt::testing::kComponentResource), "card");
    ASSERT_TRUE(parsed) << "the square card is not packed";
    engine::TemplateInstance instance = parsed->Instantiate(Scene(), nullptr);
    ASSERT_TRUE(instance.root);
    VTRefData::Bind(instance);
    instance.root->SetLayer(kUILayer);
    card = instance.root->GetComponent<VTGeneralIconItem>();
    ASSERT_TRUE(card);
  }
  ~ShippedSquareCardTest() override { UIAssetLibrary::Reset(); }

  Ref<VTGeneralIconItem> card;
  decltype(engine::FontLibrary::Create(nullptr)) fonts = engine::FontLibrary::Create(nullptr);
};

// A long name with its advance never drops under 16 px, as wide as the card's own strip, a
// formation cell's or the roster's: it takes a second line instead, whole and without an ellipsis.
TEST_F(ShippedSquareCardTest, ALongNameWithItsAdvanceKeepsSixteenPixels) {
  Ref<UILabel> name = card->RefData()->GetEngineElement<UILabel>(VTGeneralAbstractItem::NameLabel);
  ASSERT_TRUE(name);
  ASSERT_TRUE(fonts);
  name->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
  const int templateSize = name->fontSize();
  card->FitNameToScale(1.0f);
  struct Case {
    const char* text;
    int width;
    int leastSize;
  };
  for (Case c : {Case{"Sun Shangxiang+3", 112, 16}, Case{"Sun Shangxiang+3", 136, 16},
                 Case{"Sun Shangxiang+3", 156, 16}, Case{"Huang Zhong+4", 112, 16},
                 Case{"Lu Bu+5", 112, templateSize}}) {
    name->SetWidth(c.width);
    name->SetText(c.text);
    std::u16string shown = name->processedText();
    EXPECT_GE(name->finalFontSize(), c.leastSize) << c.text << " at " << c.width;
    EXPECT_EQ(shown.find(u'\u2026'), std::u16string::npos) << c.text << " ends cut";
  }
}

}  // namespace
}  // namespace vt::ui::testing
