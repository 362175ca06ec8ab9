/*
 * Opens the packed star-up success tip, fills it with the general's records from before and after
 * the star plus the advance record, and reads the results from its labels and star tables. Small
 * factories supply figures that differ from field to field, so a label fed from the wrong source
 * shows up. The star rows are built in a second call after the data is set, and the closing test
 * checks that the tip is gone and its callback has run.
 */
#include <gtest/gtest.h>

#include "engine/assets/scene_template.h"
#include "engine/scene/scene.h"
#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "features/generals/star_level_up/vtq_general_upgrade_star_success_tip.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/star_record.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralResponse;
using Tip = VTQGeneralUpgradeStarSuccessTip;

constexpr int kTipComponent = 1600020303;

// The attack is a tenth of the power, so 1500 gives 150 and 1800 gives 180. That ties each attack
// to its record and shows which of the two a side has read.
Ptr<VTQ_GeneralResponse> General(int16_t level, int64_t power) {
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(190001);
  general->SetName("Zhao Yun");
  general->SetIcon(190001);
  general->SetLevel(level);
  general->SetGeneral_fighting_capacity_long(power);
  auto attack = MakePtr<messages::UpdateGeneralAttributeResponse>();
  attack->SetGeneral_id(190001);
  attack->SetAttribute_id(static_cast<int16_t>(messages::GeneralAttribute::physicsAttack));
  attack->SetAttribute_value(static_cast<int32_t>(power / 10));
  general->SetAttributeList(List<Ptr<messages::UpdateGeneralAttributeResponse>>{attack});
  return general;
}

// Some next values have fractions, so that the labels' two decimals can be checked: 450.5 has to
// read 450.50.
Ptr<messages::VTQ_GeneralAdvanceInfoResponse> Advance(int32_t level) {
  auto advance = MakePtr<messages::VTQ_GeneralAdvanceInfoResponse>();
  advance->SetAdvance_level(level);
  advance->SetPhysicsAttack(400);
  advance->SetNext_physicsAttack(450.5);
  advance->SetPhysicsDefense(300);
  advance->SetNext_physicsDefense(330);
  advance->SetAddHp(1200);
  advance->SetNext_addHp(1320.25);
  return advance;
}

class SuccessTipTest : public vt::testing::FeatureTest {
 protected:
  SuccessTipTest() {
    Install(Scene().Registry());
    SetText(VTQUpgradeStarGeneralInfo::kAttackText, "Attack {0}");
  }
  ~SuccessTipTest() override { UninstallScreenServices(); }

  // Searches inactive children too, so the tip is found even where it starts hidden. The result is
  // empty if the packed component cannot be made.
  Ref<Tip> Open() {
    Ref<engine::SceneObject> made =
        vt::testing::PackedInstance(Scene(), kTipComponent, vt::testing::kComponentResource);
    if (!made) return nullptr;
    root = made;
    return root->GetComponentInChildren<Tip>(true);
  }
  // A missing table gives -1, which keeps it apart from a table without stars.
  static int Stars(const Ref<ui::UITable>& table) {
    return table ? table->GetTransform().ChildCount() : -1;
  }
  // A missing label reads as a marker text, so the comparison fails with a readable message
  // instead of following an empty reference.
  static std::string Text(const Ref<ui::UILabel>& label) {
    return label ? label->text() : std::string("<none>");
  }

  Ref<engine::SceneObject> root;
};

TEST_F(SuccessTipTest, ComparesTheGeneralBeforeAndAfterTheStar) {
  Ref<Tip> tip = Open();
  ASSERT_TRUE(tip);
  // Level and name are the same on both sides; power and attack alone tell the earlier record from
  // the later one.
  tip->OnSetInfo(General(20, 1500), General(20, 1800), Advance(3));
  EXPECT_EQ(Text(tip->AttackLabel), "400.00");
  EXPECT_EQ(Text(tip->AttackUpgradeLabel), "450.50");
  EXPECT_EQ(Text(tip->DefenseUpgradeLabel), "330.00");
  EXPECT_EQ(Text(tip->SoldierUpgradeLabel), "1320.25");
  EXPECT_EQ(Text(tip->FightingPowerLabel), "1500");
  EXPECT_EQ(Text(tip->FightingPowerUpgradeLabel), "1800");
  ASSERT_TRUE(tip->GeneralInfoBefore && tip->GeneralInfoAfter);
  EXPECT_EQ(Text(tip->GeneralInfoBefore->GeneralName), "Zhao Yun");
  EXPECT_EQ(Text(tip->GeneralInfoBefore->FightPowerLabel), "1500");
  EXPECT_EQ(Text(tip->GeneralInfoAfter->FightPowerLabel), "1800");
  EXPECT_EQ(Text(tip->GeneralInfoAfter->LevelLabel), "20");
  // Each side reads its own record: the general before the star keeps his old attack.
  EXPECT_EQ(Text(tip->GeneralInfoBefore->AttackLabel), "Attack 150");
  EXPECT_EQ(Text(tip->GeneralInfoAfter->AttackLabel), "Attack 180");
}

TEST_F(SuccessTipTest, StarRowsShowTheOldAndNewLevelAndAreRebuiltOnReopening) {
  Ref<Tip> tip = Open();
  ASSERT_TRUE(tip);
  // The tables may hold children before any star is added, so rows are measured against this
  // count. It is taken from one table and used for both, which requires them to start with equally
  // many.
  const int before = Stars(tip->StarTable);
  // The second round fills the same tip again. If the first round's stars stayed, the rows would
  // have grown by 4 and 6 instead of 2 and 3.
  for (int round = 0; round < 2; ++round) {
    tip->OnSetInfo(General(20, 1500), General(20, 1800), Advance(3));
    tip->DelayShowStars();
    EXPECT_EQ(Stars(tip->StarTable), before + 2) << "round " << round;
    EXPECT_EQ(Stars(tip->UpgradedStarTable), before + 3) << "round " << round;
    // Advance level 3 gives two old stars and three new ones. The assertion guards the indexes up
    // to 4 read below.
    ASSERT_EQ(tip->tmpStarList.size(), 5u);
  }
  // Each row draws its stars one above the other, the second row above the first.
  auto depth = [&](size_t i) { return tip->tmpStarList[i]->GetComponent<ui::UIWidget>()->depth(); };
  // Entries 0 and 1 are the old row at 3 and 4; entries 2 to 4 are the new row, running from 6 to
  // 8, each on top of kStarDepth.
  EXPECT_EQ(depth(0), 3 + Tip::kStarDepth);
  EXPECT_EQ(depth(1), 4 + Tip::kStarDepth);
  EXPECT_EQ(depth(2), 6 + Tip::kStarDepth);
  EXPECT_EQ(depth(4), 8 + Tip::kStarDepth);
  // Deactivating the tip is enough to empty the list; it need not be closed or destroyed.
  tip->Object().SetActive(false);
  EXPECT_TRUE(tip->tmpStarList.empty());
}

TEST_F(SuccessTipTest, ClosingRemovesTheTipThenRunsTheCallersActionOnce) {
  Ref<Tip> tip = Open();
  ASSERT_TRUE(tip);
  int closed = 0;
  tip->CallBack = Unbound<void()>([&closed] { ++closed; });
  tip->_OnFunction(Tip::CloseKey);
  // After this frame the tip's object is gone, which is why the reference itself reads as empty
  // below.
  Step();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(tip);
}

}  // namespace
}  // namespace vt::generals
