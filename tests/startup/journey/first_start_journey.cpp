#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "main/client_host.h"
#include "peer/peer_server.h"
#include "protocol/session/login.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "startup/lifecycle/game_mgr.h"
#include "startup/screens/agreement_view.h"
#include "startup/screens/login_component.h"
#include "startup/screens/login_core_ui.h"
#include "startup/startup_install.h"
#include "startup/startup_services.h"
#include "support/journey.h"
#include "support/log_expectations.h"

// The start-up road as a player first takes it, against the scripted peer over real sockets
// and HTTP: the agreement, the update check that cannot reach its server and lets the player go
// on, the login screen's start page and fast start.
namespace vt::startup {
namespace {

constexpr int kAcceptButton = 10;
constexpr int kDialogText = 1;
constexpr int kDialogCancel = 11;
constexpr int kFastStartButton = 101;
constexpr int16_t kLoginRequest = 5;

int TopScene() {
  Ref<resources::IVTSceneViewer> top = resources::SceneMgr::Instance()->TopScene();
  return top ? top->SceneId() : 0;
}

bool OnLoginScreen() {
  return TopScene() == LoginCoreUI::kSceneId;
}

// The life cycle's services and the game manager on the client's first scene, as the client's
// start is to install them: the manager takes the interface root and the cache root and starts
// the life cycle.
void StartGameManager(vt::testing::Journey& journey) {
  engine::Scene& scene = journey.Client().GetEngine().Scene();
  Ref<engine::Camera> camera = journey.UICamera();
  ASSERT_TRUE(camera && camera->GetTransform().Parent()) << "the first scene has no interface root";
  Ref<engine::SceneObject> root(&camera->GetTransform().Parent()->Object());
  engine::Transform* cacheRoot = root->GetTransform().Find("UI Cache Root");
  ASSERT_TRUE(cacheRoot) << "the first scene has no cache root";
  Ref<engine::SceneObject> cache(&cacheRoot->Object());
  // The client's first scene carries its manager; only a scene without one gets one here.
  if (root->GetComponent<GameMgr>()) return;
  Ref<engine::SceneObject> holder = scene.CreateObject("Game Manager", &root->GetTransform());
  StartupInstall::Install();
  holder->SetActive(false);
  Ref<GameMgr> game = holder->AddComponent<GameMgr>();
  game->uiRoot = Ref<engine::Transform>(&root->GetTransform());
  game->uiCacheRoot = Ref<engine::Transform>(&cache->GetTransform());
  holder->SetActive(true);
}

TEST(FirstStartJourney, AgreementUpdateCheckAndFastStart) {
  // The preload asks for the two atlases of general icons, which the built-in content does not
  // carry yet.
  vt::testing::ExpectLoggedError squareIcons("1700000000000001001");
  vt::testing::ExpectLoggedError circleIcons("1700000000000001011");
  vt::testing::Journey journey(
      {.loginScenario = "first_start_login.json", .gameScenario = "sign_in_game.json"});
  journey.Start();
  StartGameManager(journey);
  ASSERT_TRUE(journey.WaitUntilScreen(AgreementViewV2::kSceneId, 30.0)) << TopScene();
  journey.Tap(kAcceptButton);

  // The peer serves no application information this client reads: the update check says so
  // and lets the player go on without it.
  ASSERT_TRUE(journey.WaitUntil(
      [] { return OnLoginScreen() || TopScene() == resources::DialogMgr::kDialogHostScene; }, 30.0))
      << TopScene();
  if (!OnLoginScreen()) {
    EXPECT_FALSE(journey.TextOf(kDialogText).empty());
    journey.Tap(kDialogCancel);
  }
  ASSERT_TRUE(journey.WaitUntilScreen(LoginCoreUI::kSceneId, 30.0)) << TopScene();

  // The login addresses of the built-in tables are not the peer's: point the socket at it.
  if (Ptr<ILifeCycle> life = FindStartupService<ILifeCycle>()) {
    life->ConnectToLoginServer("127.0.0.1", journey.LoginPeer().Port());
  }
  Ref<LoginCoreUI> login = LoginCoreUI::Current();
  ASSERT_TRUE(login);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return login && RefCast<FastGameScript>(login->currentComp);
  })) << "a first start shows the start page";
  journey.Tap(kFastStartButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const peer::PeerRequest& request : journey.LoginPeer().Peer().Requests()) {
      if (request.id == kLoginRequest) return true;
    }
    return false;
  })) << "fast start reaches the login server";
}

}  // namespace
}  // namespace vt::startup
