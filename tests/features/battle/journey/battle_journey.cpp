#include <gtest/gtest.h>

#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_role.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "main/client_host.h"
#include "net/net_mgr.h"
#include "net/request_factory.h"
#include "net/socket_client.h"
#include "net/vt_url.h"
#include "peer/peer_server.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"

// A battle report from the game server played in the whole client: the battle scene, its HUD,
// the roles, the actions, the result panel and the way back.
namespace vt::battle {
namespace {

constexpr int kLeaveButton = 21;

int TopScene() {
  if (!resources::SceneMgr::HasInstance()) return 0;
  Ref<resources::IVTSceneViewer> top = resources::SceneMgr::Instance()->TopScene();
  return top ? top->SceneId() : 0;
}

// The client connected to the game server of the peer, as the sign-in leaves it.
void ConnectToGame(testing::Journey& journey) {
  net::VTURL game;
  game.Address.push_back({"127.0.0.1", journey.GamePeer().Port()});
  net::NetMgr::Instance()->Socket().Connect(game);
  ASSERT_TRUE(journey.WaitUntil([] { return net::NetMgr::Instance()->Socket().IsConnected(); }));
}

// The request with which a fight of any mode starts; the peer answers with its report.
void StartFight() {
  net::RequestFactory::SendDungeonRequest(0, 0, 0, false, 0, false, 0, nullptr);
}

TEST(BattleJourney, ADuelPlaysToTheResultAndLeaves) {
  testing::Journey journey({.gameScenario = "battle_duel.json"});
  journey.Start();
  ConnectToGame(journey);
  StartFight();
  ASSERT_TRUE(journey.WaitUntil([] { return bool(VTFightLoader::Instance()->Controller()); }, 20.0))
      << "the battle scene opens";
  ASSERT_TRUE(journey.WaitUntil([] { return VTFightLoader::Instance()->Roles().size() == 2; }))
      << "both generals stand on the field";
  ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 60.0)) << TopScene();
  journey.Tap(kLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([] { return !VTFightLoader::Instance()->Controller(); }));
  EXPECT_TRUE(VTFightLoader::Instance()->Roles().empty());
  EXPECT_FALSE(VTFightLoader::Instance()->IsFighting);
  EXPECT_FLOAT_EQ(actors::VelStudioTimeScale::Scale(), 1.0f);
}

}  // namespace
}  // namespace vt::battle
