#include <gtest/gtest.h>

#include "engine/fonts/font.h"
#include "features/generals/generals_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/text/ui_label.h"

// The star section as the client ships it: what a star brings, on two lines, keeps clear of the
// heading of the next star under it.
namespace vt::generals {
namespace {

constexpr int32_t kStarSection = 160002008;
constexpr int kNowText = 100;
constexpr int kNextText = 101;

class StarSectionLookTest : public vt::testing::FeatureTest {
 protected:
  StarSectionLookTest() { Install(Scene().Registry()); }
};

TEST_F(StarSectionLookTest, WhatAStarBringsKeepsAGapAboveTheNextStarsHeading) {
  Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(
      vt::testing::PackedTemplate(kStarSection, vt::testing::kComponentResource), "star");
  ASSERT_TRUE(parsed) << "the star section is not packed";
  engine::TemplateInstance instance = parsed->Instantiate(Scene(), nullptr);
  ASSERT_TRUE(instance.root);
  ui::VTRefData::Bind(instance);
  auto fonts = engine::FontLibrary::Create(nullptr);
  ASSERT_TRUE(fonts);
  Ref<ui::UILabel> heading;
  for (const Ref<ui::UILabel>& label : instance.root->GetComponentsInChildren<ui::UILabel>(true)) {
    label->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
    if (label->text() == "Next star") heading = label;
  }
  ASSERT_TRUE(heading);
  // The section's own table, inside the part's frame.
  Ref<ui::VTRefData> table;
  for (const Ref<ui::VTRefData>& candidate :
       instance.root->GetComponentsInChildren<ui::VTRefData>(true)) {
    if (candidate->Exist(kNowText) && candidate->Exist(kNextText)) table = candidate;
  }
  ASSERT_TRUE(table);
  Ref<ui::UILabel> now = table->GetEngineElement<ui::UILabel>(kNowText);
  Ref<ui::UILabel> next = table->GetEngineElement<ui::UILabel>(kNextText);
  ASSERT_TRUE(now && next);
  for (const Ref<ui::UILabel>& text : {now, next}) {
    text->SetText("Charges deal 10% more damage.");
    text->printedText();
  }
  StepFrames(2);
  // Two lines, whole, in the text's own place.
  EXPECT_LE(now->printedSize().y, static_cast<float>(now->height()) + 0.5f);
  EXPECT_GE(now->finalFontSize(), now->fontSize() - 2);
  // Corners run bottom left, top left, top right, bottom right.
  EXPECT_GE(now->worldCorners()[0].y - heading->worldCorners()[1].y, 4.0f)
      << "the text reaches " << now->worldCorners()[0].y << ", the heading "
      << heading->worldCorners()[1].y;
}

}  // namespace
}  // namespace vt::generals
