#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/scene_template.h"
#include "engine/scene/scene.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "resources/tips/player_prestige_tip.h"
#include "resources/tips/tips_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::resources {
namespace {

using Attributes = Map<int8_t, int32_t>;

// The prestige tip as the content ships it, played with the levels of a rise from 3 to 4.
class PrestigeTipLookTest : public vt::testing::FeatureTest {
 protected:
  PrestigeTipLookTest() {
    InstallTipComponents(Scene().Registry());
    SetText(PlayerPrestigeTip::kLevelText, "Lv.{0}");
    SetText(PlayerPrestigeTip::kRowText, "{0} +{1}");
  }

  Ref<PlayerPrestigeTip> Open() {
    Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(
        vt::testing::PackedTemplate(PlayerPrestigeTip::kComponent, vt::testing::kComponentResource),
        "tip");
    if (!parsed) return nullptr;
    engine::TemplateInstance instance = parsed->Instantiate(Scene(), nullptr);
    if (!instance.root) return nullptr;
    ui::VTRefData::Bind(instance);
    root = instance.root;
    return root->GetComponentInChildren<PlayerPrestigeTip>(true);
  }
  // The top and bottom of what a label draws, in world units.
  static std::array<float, 2> Span(ui::UILabel& label) {
    const std::array<glm::vec3, 4>& corners = label.worldCorners();
    return {corners[1].y, corners[0].y};
  }

  static std::string Text(ui::VTRefData& row, int part) {
    Ref<ui::UILabel> label = row.GetEngineElement<ui::UILabel>(part);
    return label ? label->text() : std::string("<none>");
  }

  Ref<engine::SceneObject> root;
};

TEST_F(PrestigeTipLookTest,
       TheAttributeRowsRunDownFromUnderTheLevelsEachShowingOnlyWhatTheLevelsSay) {
  Ref<PlayerPrestigeTip> tip = Open();
  ASSERT_TRUE(tip);
  auto item = MakePtr<VTDialogItem>();
  item->extra = {PlayerPrestigeTip::Levels{{3, Attributes{{50, 3}, {60, 900}, {7, 100}, {9, 40}}},
                                           {4, Attributes{{50, 4}, {7, 130}, {9, 40}, {11, 5}}}}};
  tip->SetData(item);
  StepFrames(3);
  ASSERT_EQ(tip->Rows().size(), 3u);
  Ref<ui::UILabel> level =
      tip->RefData()->GetEngineElement<ui::UILabel>(PlayerPrestigeTip::LevelLabel);
  ASSERT_TRUE(level);
  float above = Span(*level)[1];
  const float levelBottom = above;
  for (size_t i = 0; i < tip->Rows().size(); ++i) {
    Ref<ui::UILabel> now =
        tip->Rows()[i]->GetEngineElement<ui::UILabel>(PlayerPrestigeTip::CurrentValue);
    ASSERT_TRUE(now);
    const std::array<float, 2> span = Span(*now);
    EXPECT_LT(span[0], above + 0.5f) << "row " << i << " lies under the one above it";
    // A row follows the one above it closely: the first the levels, each next its neighbour.
    EXPECT_LT(above - span[0], 40.0f) << "row " << i << " is " << above - span[0] << " below";
    above = span[1];
  }
  EXPECT_LT(levelBottom - above, 200.0f);
  // Attribute 11 comes with the next level: it has no value now, not the row's sample words.
  EXPECT_EQ(Text(*tip->Rows()[2], PlayerPrestigeTip::CurrentValue), "-");
  EXPECT_EQ(Text(*tip->Rows()[2], PlayerPrestigeTip::NextValue), "11 +5");
  EXPECT_EQ(Text(*tip->Rows()[0], PlayerPrestigeTip::CurrentValue), "7 +100");
  EXPECT_EQ(Text(*tip->Rows()[0], PlayerPrestigeTip::NextValue), "7 +130");
}

// A row is one attribute: a next level that lists its attributes in another order, with a new one
// first, still shows each attribute's next value beside its value now.
TEST_F(PrestigeTipLookTest, EachRowPairsOneAttributesValueNowWithItsValueNext) {
  Ref<PlayerPrestigeTip> tip = Open();
  ASSERT_TRUE(tip);
  auto item = MakePtr<VTDialogItem>();
  item->extra = {PlayerPrestigeTip::Levels{{3, Attributes{{50, 3}, {7, 100}, {9, 40}}},
                                           {4, Attributes{{50, 4}, {11, 5}, {7, 130}, {9, 40}}}}};
  tip->SetData(item);
  StepFrames(2);
  ASSERT_EQ(tip->Rows().size(), 3u);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"7 +100", "7 +130"}, {"9 +40", "9 +40"}, {"-", "11 +5"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(Text(*tip->Rows()[i], PlayerPrestigeTip::CurrentValue), rows[i].first) << i;
    EXPECT_EQ(Text(*tip->Rows()[i], PlayerPrestigeTip::NextValue), rows[i].second) << i;
  }
}

}  // namespace
}  // namespace vt::resources
