#include <gtest/gtest.h>

#include "core/components/i_vt_ref_data.h"
#include "features/battle/vtf_fight_result_panel.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"

// A stored battle watched again from a mail report ends on the result the report itself carries:
// who won, both sides' strength and generals, and no rewards, for nothing is won twice; nor does
// the client ask the server for a result, as it would at the end of a battle fought now.
namespace vt::battle {
namespace {

using testing::HubRoad;

constexpr int kFightRequest = 98;

TEST(ReplayResultJourney, AReportsReplayEndsOnItsOwnResultWithoutRewards) {
  HubRoad road;
  ASSERT_TRUE(road.ReplayTheFirstBattleReport()) << road.TopScene();
  testing::Journey& journey = road.journey;

  auto panel = RefCast<VTFightResultPanel>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(panel);
  Ref<core::IVTRefData> table = panel->RefData();
  ASSERT_TRUE(table);
  journey.ExpectText(VTFightResultPanel::AttackerName, "Liu Bei");
  journey.ExpectText(VTFightResultPanel::DefenderName, "Dong Zhuo");
  journey.ExpectText(VTFightResultPanel::AttackerHpLabel, "209/1000");
  engine::Transform* rewards = table->GetEngineElementTransform(VTFightResultPanel::RewardMount);
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->ChildCount(), 0) << "a replay shows no rewards";
  EXPECT_FALSE(road.GamePeerSaw(kFightRequest, R"({"ReqType": 11})"))
      << "a replay asks for no result";
}

}  // namespace
}  // namespace vt::battle
