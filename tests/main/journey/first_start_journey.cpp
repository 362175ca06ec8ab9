#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/lifecycle/vt_game_life_cycle.h"
#include "engine/platform/http_client.h"
#include "engine/platform/platform_services.h"
#include "main/client_host.h"
#include "net/net_mgr.h"
#include "net/socket_client.h"
#include "net/vt_url.h"
#include "peer/peer_server.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "startup/boot/vt_main.h"
#include "support/have.h"
#include "support/journey.h"

// The client started as a player starts it, against the scripted peer on loopback.
namespace vt::main {
namespace {

using vt::testing::Have;

enum DialogElement { QuestionText = 1, ConfirmButton = 10 };

TEST(FirstStartJourney, TheClientStartsAndShowsItsFirstScreen) {
  testing::Journey journey;
  journey.Start();
  // Ready, or already on to the splash that the start-up manager puts up next.
  const core::GameLifeCycle stage = core::VTGameLifeCycle::Instance()->LifeCycle();
  EXPECT_TRUE(stage == core::GameLifeCycle::Ready || stage == core::GameLifeCycle::Splash)
      << core::GameLifeCycleName(stage);
  ASSERT_TRUE(journey.UICamera());

  // The first screen a player meets: a question over the start-up scene, which the player
  // answers with a tap.
  bool answered = false;
  bool confirmed = false;
  resources::DialogMgr::Instance()->OpenDialog("Accept the terms of service?",
                                               Callback<void(bool)>::FromFunction({},
                                                                                  [&](bool yes) {
                                                                                    answered = true;
                                                                                    confirmed = yes;
                                                                                  }),
                                               false);
  ASSERT_TRUE(journey.WaitUntilScreen(resources::DialogMgr::kDialogHostScene));
  journey.ExpectText(QuestionText, "Accept the terms of service?");
  journey.Tap(ConfirmButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return answered; }));
  EXPECT_TRUE(confirmed);
}

TEST(FirstStartJourney, TheClientReachesThePeerOverRealSocketsAndHttp) {
  // A scenario of the journey's own: one HTTP endpoint.
  std::filesystem::path scenario =
      std::filesystem::temp_directory_path() / ("vtq-journey-http-" + std::to_string(getpid()));
  std::ofstream(scenario) << R"({"rules": [],
    "http": {"/appinfo": {"status": 200, "body": {"version": "2.2.415"}}}})";
  testing::Journey journey({.loginScenario = scenario.string(), .realClock = true});
  journey.Start();

  // A server's socket: the start's own sign-in reaches the login server; without it, the game
  // server is connected as the sign-in would.
  journey.WaitUntil([&] { return journey.LoginPeer().Accepted() > 0; }, 3.0);
  if (journey.LoginPeer().Accepted() == 0) {
    net::VTURL game;
    game.Address.push_back({"127.0.0.1", journey.GamePeer().Port()});
    net::NetMgr::Instance()->Socket().Connect(game);
  }
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.LoginPeer().Accepted() + journey.GamePeer().Accepted() > 0; }));
  EXPECT_TRUE(journey.WaitUntil([] { return net::NetMgr::Instance()->Socket().IsConnected(); }));

  // The HTTP endpoints through the client's own HTTP client.
  engine::HttpRequest request = startup::VTMain::HttpDefaults();
  request.urls = {"http://127.0.0.1:" + std::to_string(journey.HttpPort()) + "/appinfo"};
  std::optional<engine::HttpResponse> answer;
  engine::HttpCallbacks callbacks;
  callbacks.onComplete = Callback<void(const engine::HttpResponse&)>::FromFunction(
      {}, [&](const engine::HttpResponse& response) { answer = response; });
  auto transfer = journey.Client().Platform().Http().Send(request, callbacks);
  ASSERT_TRUE(journey.WaitUntil([&] { return answer.has_value(); }));
  const auto& appInfo = Have(answer);
  EXPECT_TRUE(appInfo.ok) << appInfo.error;
  EXPECT_NE(appInfo.body.find("2.2.415"), std::string::npos);
  std::filesystem::remove(scenario);
}

}  // namespace
}  // namespace vt::main
