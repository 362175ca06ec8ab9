#include <gtest/gtest.h>

#include "features/campaign/capture/capture_meng_huo_battle_view.h"
#include "features/campaign/capture/capture_meng_huo_fight_view.h"
#include "features/campaign/capture/capture_meng_huo_prop_view.h"
#include "features/campaign/capture/capture_meng_huo_team_view.h"
#include "features/campaign/capture/capture_meng_huo_view.h"
#include "features/support/hub_road.h"
#include "protocol/family/capture_meng_huo.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

// The capture event as a new player finds it: the HUD's button opens the map, a tap on the next
// site walks the figure there, spending one of the moves the server counts, and the boss met opens;
// the boss's Fight opens the battle with the player's troops, a bout fells the boss's front troop,
// which leaves its column, and the score grows; back on the map the score box it reached is claimed
// once.
namespace vt::campaign {
namespace {

using testing::HubRoad;
using View = CaptureMengHuoView;

constexpr int32_t kCaptureFunction = 101426;
constexpr int kCaptureRequest = 258;

// The button of `screen` that hands key `key` to it.
Ref<engine::SceneObject> KeyButton(const engine::Component& screen, int key) {
  for (const Ref<ui::VTUIEventTrigger>& trigger :
       screen.Object().GetComponentsInChildren<ui::VTUIEventTrigger>(false)) {
    if (trigger && trigger->key == key) return Ref<engine::SceneObject>(&trigger->Object());
  }
  return nullptr;
}

TEST(CaptureMengHuoJourney, WalkToABossFightABoutSeeTheScoreGrowAndClaimAReachedBox) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  // The HUD's Others button, then the event's button on the screen it opens.
  ASSERT_TRUE(road.TapOtherFunction(kCaptureFunction));
  journey.Step(5);
  ASSERT_TRUE(journey.WaitUntilScreen(View::kSceneId));
  auto map = resources::SceneMgr::Instance()->Get<View>(View::kSceneId);
  ASSERT_TRUE(map);
  ASSERT_TRUE(journey.WaitUntil([&] { return map->Sites().size() == 6; }));
  journey.ExpectText(View::IntegralLabel, "Score 150");
  journey.ExpectText(View::SurplusLabel, "Moves: 12");

  journey.TapObject(Ref<engine::SceneObject>(
      &map->FindSite(2)->Object().GetComponentInChildren<ui::VTUIEventTrigger>()->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(View::FightScene));
  auto fight = resources::SceneMgr::Instance()->Get<CaptureMengHuoFightView>(View::FightScene);
  ASSERT_TRUE(fight && fight->Boss());
  EXPECT_EQ(fight->Boss()->TarName().Str(), "Dailai");
  EXPECT_EQ(map->CurSite(), 101);
  EXPECT_EQ(journey.TextIn(Ref<engine::SceneObject>(&map->Object()), View::IntegralLabel),
            "Score 150")
      << "the boss's points come with his defeat, not with his window";
  // The moves left are the server's count, which the walk spent one of.
  EXPECT_EQ(journey.TextIn(Ref<engine::SceneObject>(&map->Object()), View::SurplusLabel),
            "Moves: 11");

  journey.Tap(CaptureMengHuoFightView::FightButton);
  ASSERT_TRUE(journey.WaitUntilScreen(CaptureMengHuoBattleView::kSceneId));
  auto battle = resources::SceneMgr::Instance()->Get<CaptureMengHuoBattleView>(
      CaptureMengHuoBattleView::kSceneId);
  ASSERT_TRUE(battle);
  ASSERT_TRUE(journey.WaitUntil([&] { return battle->ShownTroops(false) == 2; }));
  EXPECT_EQ(battle->ShownTroops(true), 2u);
  journey.Tap(CaptureMengHuoBattleView::FightCollider);
  ASSERT_TRUE(journey.WaitUntil([&] { return battle->ShownTroops(false) == 1; }));
  EXPECT_EQ(battle->ShownTroops(true), 2u);
  EXPECT_EQ(journey.TextIn(Ref<engine::SceneObject>(&map->Object()), View::IntegralLabel),
            "Score 270");

  // The troops from the battle: the editor lists them, and Save keeps them with the server,
  // whose answer rebuilds both the editor and the battle's own column.
  journey.TapObject(KeyButton(*battle, CaptureMengHuoBattleView::TeamKey));
  ASSERT_TRUE(journey.WaitUntilScreen(CaptureMengHuoTeamView::kSceneId));
  auto editor = resources::SceneMgr::Instance()->Get<CaptureMengHuoTeamView>(
      CaptureMengHuoTeamView::kSceneId);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->TroopsCount() >= 2; }));
  const int saves = journey.RequestCount(journey.GamePeer(), kCaptureRequest);
  journey.TapObject(KeyButton(*editor, CaptureMengHuoTeamView::SaveKey));
  ASSERT_TRUE(journey.WaitForRequest(journey.GamePeer(), kCaptureRequest));
  journey.Settle(2.0);
  EXPECT_EQ(journey.RequestCount(journey.GamePeer(), kCaptureRequest), saves + 1);
  ASSERT_TRUE(editor->VTThriftData());
  EXPECT_EQ(editor->VTThriftData()->ReqType(),
            static_cast<int8_t>(messages::VTQ_CaptureMengHuoResponseReqType::TroopsSaved));
  EXPECT_EQ(editor->TroopsCount(), 2) << "the troops as saved";
  EXPECT_EQ(battle->ShownTroops(true), 2u);
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.TopSceneId() == CaptureMengHuoBattleView::kSceneId; }));

  // The medicament bag lists the troops and what the player carries.
  journey.TapObject(KeyButton(*battle, CaptureMengHuoBattleView::PropKey));
  ASSERT_TRUE(journey.WaitUntilScreen(CaptureMengHuoPropView::kSceneId));
  auto bag = resources::SceneMgr::Instance()->Get<CaptureMengHuoPropView>(
      CaptureMengHuoPropView::kSceneId);
  ASSERT_TRUE(bag);
  ASSERT_TRUE(journey.WaitUntil([&] { return bag->_currentMedicaments.size() == 2; }));
  EXPECT_EQ(bag->_currentTroops.size(), 2u);
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.TopSceneId() == CaptureMengHuoBattleView::kSceneId; }));

  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil([&] { return journey.TopSceneId() == View::kSceneId; }));

  const int before = journey.RequestCount(journey.GamePeer(), kCaptureRequest);
  auto tapBox = [&] {
    journey.TapObject(Ref<engine::SceneObject>(
        &map->ScoreBoxes()[0]->Object().GetComponentInChildren<ui::VTUIEventTrigger>()->Object()));
  };
  ASSERT_TRUE(map->ScoreBoxes()[0]->CanGet());
  tapBox();
  ASSERT_TRUE(journey.WaitUntil([&] { return !map->ScoreBoxes()[0]->CanGet(); }));
  journey.Settle(2.0);
  tapBox();
  journey.Settle(2.0);
  EXPECT_EQ(journey.RequestCount(journey.GamePeer(), kCaptureRequest), before + 1);
}

}  // namespace
}  // namespace vt::campaign
