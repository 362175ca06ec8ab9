#include <gtest/gtest.h>

#include "app/startup/ui_atlases.h"
#include "component_fixture.h"
#include "engine/fonts/font.h"
#include "engine/render/render_module.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/ui_asset_library.h"

// The half-body general card of the general lists as the client ships it.
namespace vt::ui::testing {
namespace {

constexpr int kHalfCard = 100030000;

class ShippedHalfCardTest : public ComponentTest {
 protected:
  void SetUp() override {
    engine::RenderModule* render = engine::RenderModule::For(Scene());
    ASSERT_TRUE(render);
    app::UiAtlases::Load(*render, VT_BUILTIN_DIR);
    Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(
        vt::testing::PackedTemplate(kHalfCard, vt::testing::kComponentResource), "card");
    ASSERT_TRUE(parsed) << "the half card is not packed";
    engine::TemplateInstance instance = parsed->Instantiate(Scene(), nullptr);
    ASSERT_TRUE(instance.root);
    VTRefData::Bind(instance);
    instance.root->SetLayer(kUILayer);
    card = instance.root->GetComponent<VTGeneralHalfImageItem>();
    ASSERT_TRUE(card);
  }
  ~ShippedHalfCardTest() override { UIAssetLibrary::Reset(); }

  Ref<VTGeneralHalfImageItem> card;
  decltype(engine::FontLibrary::Create(nullptr)) fonts = engine::FontLibrary::Create(nullptr);
};

// A long name with its advance reads whole at a size near the card's other texts, on two lines
// where one cannot hold it, and a short one keeps the template's size on one line.
TEST_F(ShippedHalfCardTest, ALongNameWithItsAdvanceReadsWholeAtReadingSize) {
  Ref<UILabel> name = card->RefData()->GetEngineElement<UILabel>(VTGeneralHalfImageItem::NameLabel);
  ASSERT_TRUE(name);
  ASSERT_TRUE(fonts);
  name->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
  const int templateSize = name->fontSize();
  card->FitNameToScale(1.0f);
  struct Case {
    const char* text;
    int leastSize;
  };
  for (Case c : {Case{"Sun Shangxiang+3", 18}, Case{"Lu Bu+5", templateSize}}) {
    name->SetText(c.text);
    std::u16string shown = name->processedText();
    EXPECT_GE(name->finalFontSize(), c.leastSize) << c.text;
    EXPECT_EQ(shown.find(u'\u2026'), std::u16string::npos) << c.text << " ends cut";
    EXPECT_LE(name->printedSize().y, static_cast<float>(name->height()) + 0.5f) << c.text;
  }
}

}  // namespace
}  // namespace vt::ui::testing
