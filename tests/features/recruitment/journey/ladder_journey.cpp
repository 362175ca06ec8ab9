#include <gtest/gtest.h>

#include <vector>

#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/recruitment/famous_general_detail_view.h"
#include "features/recruitment/famous_general_item.h"
#include "features/recruitment/famous_general_view.h"
#include "features/support/hub_road.h"
#include "features/world_map/vt_conquer_view.h"
#include "peer/peer_server.h"
#include "peer/scripted_peer.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"

// The famous-generals ladder as a new player plays it: the HUD's ladder button, Lu Bu's open
// stage, the formation editor filled by one key, the fight, and the battle to its end.
namespace vt::recruitment {
namespace {

// The battle result's Leave button.
constexpr int kResultLeaveButton = 21;

using testing::HubRoad;

constexpr int32_t kLadderFunction = 101305;
constexpr int32_t kFirstRechargeFunction = 101260;
constexpr int32_t kLuBu = 1;
constexpr int16_t kCommitFormation = 110;
constexpr int16_t kLadderRequest = 165;

Ref<FamousGeneralItem> ItemOf(FamousGeneralView& ladder, int32_t generalId) {
  for (const Ref<FamousGeneralItem>& item : ladder.items) {
    if (item && item->VTThriftData() && item->VTThriftData()->General_id() == generalId)
      return item;
  }
  return nullptr;
}

TEST(LadderJourney, ChallengeAFamousGeneralsStageThroughTheEditorToTheBattlesEnd) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.HudFunctionShown(kLadderFunction));
  // The first recharge's button joins the ladder's row after the row is laid out and moves the
  // ladder aside: the tap waits for the row to settle.
  ASSERT_TRUE(road.HudFunctionShown(kFirstRechargeFunction));
  journey.Step(10);
  journey.TapObject(road.HudFunction(kLadderFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(FamousGeneralView::kSceneId));
  auto ladder =
      resources::SceneMgr::Instance()->Get<FamousGeneralView>(FamousGeneralView::kSceneId);
  ASSERT_TRUE(ladder);
  ASSERT_TRUE(journey.WaitUntil([&] { return ladder->items.size() == 5; }));

  // Lu Bu's button opens his stages; the one to fight is chosen.
  Ref<FamousGeneralItem> luBu = ItemOf(*ladder, kLuBu);
  ASSERT_TRUE(luBu);
  journey.Step(60);
  journey.TapIn(Ref<engine::SceneObject>(&luBu->Object()), FamousGeneralItem::ActionButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return luBu->detailView && luBu->detailView->current; }));
  Ref<FamousGeneralDetailView> stages = luBu->detailView;
  journey.Step(60);
  journey.TapIn(Ref<engine::SceneObject>(&stages->Object()), FamousGeneralDetailView::ActionButton);

  // The editor: one key fills the rows, the power and food change, and the fight goes out.
  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId));
  auto editor = resources::SceneMgr::Instance()->Get<army::VTQBattleArrayPanel>(
      army::VTQBattleArrayPanel::kSceneId);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(),
            static_cast<int32_t>(messages::EmbattleType::FamousGeneralFight));
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  const int64_t power = editor->embattleFightOp;
  const int32_t food = editor->embattleNeedFood;
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  ASSERT_GT(editor->embattleSum, 0);
  EXPECT_NE(editor->embattleFightOp, power);
  EXPECT_NE(editor->embattleNeedFood, food);
  const int commitsBefore = journey.RequestCount(journey.GamePeer(), kCommitFormation);
  const int ladderBefore = journey.RequestCount(journey.GamePeer(), kLadderRequest);
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.RequestCount(journey.GamePeer(), kLadderRequest) > ladderBefore; }));
  EXPECT_GT(journey.RequestCount(journey.GamePeer(), kCommitFormation), commitsBefore);
  // The formation is committed before the challenge is sent.
  std::vector<int16_t> order;
  for (const peer::PeerRequest& request : journey.GamePeer().Peer().Requests()) {
    if (request.id == kCommitFormation || request.id == kLadderRequest) order.push_back(request.id);
  }
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[order.size() - 2], kCommitFormation);
  EXPECT_EQ(order.back(), kLadderRequest);

  // The battle plays to its result.
  ASSERT_TRUE(journey.WaitUntil(
      [] { return bool(battle::VTFightLoader::Instance()->Controller()); }, 20.0));
  ASSERT_TRUE(journey.WaitUntilScreen(battle::kFightResultScene, 60.0));
  journey.Step(120);  // the reward cells and the cards arrive

  // Leaving the battle brings back the world map the ladder was opened over.
  journey.Tap(kResultLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([] { return !battle::VTFightLoader::Instance()->Controller(); }));
  auto scenes = resources::SceneMgr::Instance();
  EXPECT_TRUE(journey.WaitUntil(
      [&] {
        Ref<ui::IVTSceneViewer> map =
            scenes->Get<ui::IVTSceneViewer>(world_map::VTConquerView::kSceneId);
        return map && map->IsShow();
      },
      20.0))
      << "top screen " << scenes->TopSceneId();
}

}  // namespace
}  // namespace vt::recruitment
