#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/campaign/road/multiplayer_campaign_battle_control.h"
#include "features/campaign/road/multiplayer_campaign_mode_invite_view.h"
#include "features/campaign/road/multiplayer_campaign_road_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/components/generals/role_surfaces.h"

// The campaign road as a player plays it: the entry opens it on its first open layer, the fight
// key wins that layer on the stage and the next one becomes current once the enemies have run
// in; an ally invited from the list raises the shown power and joins the lord on the stage.
namespace vt::campaign {
namespace {

using testing::HubRoad;
using View = MultiplayerCampaignRoadView;

constexpr const char* kRoadCommand =
    R"({"Items":[{"Sid":62920,"Request":"{\"RequestType\":200,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})";

int CurrentLayer(const Ref<View>& road) {
  return road && road->current && road->current->Response() ? road->current->Response()->Id() : 0;
}

TEST(CampaignRoadJourney, WinALayerAndInviteAnAlly) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  resources::SceneMgr::Instance()->Goto(kRoadCommand);
  ASSERT_TRUE(journey.WaitUntilScreen(View::kSceneId));
  auto screen = resources::SceneMgr::Instance()->Get<View>(View::kSceneId);
  ASSERT_TRUE(journey.WaitUntil([&] { return CurrentLayer(screen) == 3; }));
  journey.ExpectText(View::EnemyPowerLabel, "30000");
  // The lord rides at the head of the escorts.
  auto stage = screen->RefData()->GetEngineElement<MultiplayerCampaignBattleControl>(View::Stage);
  ASSERT_TRUE(stage);
  auto commander = stage->RefData()->GetEngineElement<ui::PlayerSurface>(
      MultiplayerCampaignBattleControl::CommanderSlot);
  ASSERT_TRUE(commander);
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(commander->GetModel()); }));

  journey.Tap(View::StartButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return CurrentLayer(screen) == 4; }, 15.0));
  journey.ExpectText(View::EnemyPowerLabel, "32000");
  EXPECT_EQ(screen->passDataList[2]->State(), 1);

  journey.Tap(View::InviteButton);
  ASSERT_TRUE(journey.WaitUntilScreen(MultiplayerCampaignModeInviteView::kSceneId));
  auto invite = resources::SceneMgr::Instance()->Get<MultiplayerCampaignModeInviteView>(
      MultiplayerCampaignModeInviteView::kSceneId);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return invite && !invite->items.empty() && invite->items[0]->userId != 0; }));
  journey.TapIn(Ref<engine::SceneObject>(&invite->items[0]->Object()),
                MultiplayerCampaignModeInviteItem::InviteButton);
  ASSERT_TRUE(journey.WaitUntilScreen(View::kSceneId));
  ASSERT_TRUE(journey.WaitUntil([&] { return screen->_allyUserId == 2008; }));
  journey.ExpectText(View::OwnPowerLabel, "69700");
  // The ally who accepted stands on the stage beside the lord.
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(stage->allyRole); }));
}

}  // namespace
}  // namespace vt::campaign
