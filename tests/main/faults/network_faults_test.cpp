// The server closes the connection, falls silent or sends garbage at each step of the road from
// the first connection to the world map: the client recovers by itself or offers the relogin,
// the relogin leads to the world map, and the player's input is never left locked.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/time/clock.h"
#include "main/faults/server_faults.h"
#include "net/net_mgr.h"
#include "net/socket_client.h"
#include "peer/peer_server.h"
#include "resources/loading/ui_load_level.h"
#include "startup/screens/login_component.h"
#include "support/journey.h"
#include "support/log_expectations.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLoginScenario = "first_start_login.json";
constexpr const char* kGameScenario = "sign_in_game.json";
constexpr int kReloginButton = 204;
constexpr int kMessageClose = 10;
constexpr int kSignInRequest = 5;
// Clock seconds the client has to recover by itself (past the transport's silence limit), and
// the real seconds that may take.
constexpr double kSettleSeconds = 130.0;
constexpr double kOutcomeSeconds = 120.0;
constexpr double kSettleFrameSeconds = 0.1;
constexpr double kFrameSeconds = 1.0 / 60.0;

using server_faults::Fault;
using server_faults::FaultName;
using server_faults::InputLocked;
using server_faults::ReloginOffered;
enum class Server { Login, Game };

struct Step {
  const char* name;
  Server server;
  int request;
};

// The requests of the road, in the order the client sends them.
const std::vector<Step> kSteps = {
    {"sign-in", Server::Login, kSignInRequest},
    {"server choice", Server::Login, 4},
    {"entry", Server::Game, 6},
    {"player data", Server::Game, 12},
    {"world map", Server::Game, 87},
    {"entry's end", Server::Game, 110},
};

constexpr const char* kPortPlaceholder = "${game_port}";
constexpr const char* kPortMark = "\"@game_port@\"";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string Write(const fs::path& folder, const std::string& name, const nlohmann::json& scenario) {
  fs::path path = folder / name;
  std::ofstream(path) << Replace(scenario.dump(1), kPortMark, kPortPlaceholder);
  return path.string();
}

// A copy of a scenario whose first answer to `request` carries the fault; later requests are
// answered as before, so that a second attempt goes through. Request 0: no fault.
std::string FaultyScenario(const fs::path& folder, const std::string& name, int request,
                           Fault fault) {
  std::ifstream in(fs::path(VT_FAULTS_CONTENT_DIR) / "peer" / name);
  std::stringstream text;
  text << in.rdbuf();
  // The port placeholder stands bare where a number goes; it is kept for the journey to fill.
  nlohmann::json scenario = nlohmann::json::parse(Replace(text.str(), kPortPlaceholder, kPortMark));
  nlohmann::json faulty;
  for (const nlohmann::json& rule : scenario["rules"]) {
    if (rule.value("request", 0) == request) {
      faulty = rule;
      break;
    }
  }
  // Each answer also meets the request's other forms (a retry may ask to choose the role the
  // first attempt had), after the exact rules.
  nlohmann::json fallbacks = nlohmann::json::array();
  for (nlohmann::json rule : scenario["rules"]) {
    rule.erase("fields");
    fallbacks.push_back(rule);
  }
  for (const nlohmann::json& rule : fallbacks) scenario["rules"].push_back(rule);
  if (request == 0) return Write(folder, name, scenario);
  if (faulty.is_null()) faulty = {{"request", request}, {"send", nlohmann::json::array()}};
  // No fields: the fault meets whatever form of the request comes first.
  faulty.erase("fields");
  server_faults::StrikeOnce(faulty, fault);
  scenario["rules"].insert(scenario["rules"].begin(), faulty);
  return Write(folder, name, scenario);
}

bool OnWorldMap(Journey& journey) {
  return journey.TopSceneId() == StartupRoad::kWorldMapScene && !InputLocked();
}

class NetworkFaults : public ::testing::TestWithParam<std::tuple<Step, Fault>> {
 protected:
  void SetUp() override {
    std::random_device seed;
    folder_ = fs::temp_directory_path() / ("vtq-network-fault-" + std::to_string(seed()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

TEST_P(NetworkFaults, TheClientRecoversOrOffersTheReloginAndNeverLocksInput) {
  // Faults are logged as errors by the transport and the screens; that is what they are for.
  AllowLoggedErrors faults;
  const auto [step, fault] = GetParam();
  const bool onLogin = step.server == Server::Login;
  Journey::Options options = {
      .loginScenario = FaultyScenario(folder_, kLoginScenario, onLogin ? step.request : 0, fault),
      .gameScenario = FaultyScenario(folder_, kGameScenario, onLogin ? 0 : step.request, fault)};
  Journey journey(options);
  journey.Start();
  // The transport's time-outs run on the journey's clock, so that a silence lasts its minutes
  // without taking them.
  const engine::Clock& clock = journey.ClientClock();
  net::NetMgr::Instance()->Socket().SetClock(
      [&clock] { return static_cast<int64_t>(clock.Now() * 1000.0); });
  StartupRoad road(journey);
  road.AcceptAgreement();
  road.PassUpdateCheck();
  ASSERT_TRUE(road.WaitForPage<startup::FastGameScript>());
  journey.TapIn(road.PagePart(), StartupRoad::kFastStartButton);
  peer::PeerServer& server = onLogin ? journey.LoginPeer() : journey.GamePeer();
  // Every step after the sign-in comes with the server page's enter button.
  if (step.request != kSignInRequest) {
    ASSERT_TRUE(road.WaitForPage<startup::ServerScript>());
    journey.TapIn(road.PagePart(), StartupRoad::kEnterServerButton);
  }
  ASSERT_TRUE(journey.WaitForRequest(server, step.request, 30.0)) << "the road never got there";
  if (fault == Fault::Close) server.CloseClient();

  // What the player sees once the client has made up its mind: the world map, the relogin
  // prompt, or the login screen to try again from; never a lock.
  // Frames of a tenth of a second: the silence limit is two minutes of the client's clock.
  const double faultAt = journey.ClientClock().Now();
  journey.SetFrameSeconds(kSettleFrameSeconds);
  journey.WaitUntil(
      [&] {
        return OnWorldMap(journey) || ReloginOffered() ||
               journey.ClientClock().Now() - faultAt > kSettleSeconds;
      },
      kOutcomeSeconds);
  journey.SetFrameSeconds(kFrameSeconds);
  ASSERT_FALSE(InputLocked()) << "input is locked; top screen " << journey.TopSceneId();
  // A request that was never answered says so when its wait runs out; the player closes that.
  if (!ReloginOffered() && journey.TopSceneId() == StartupRoad::kDialogHostScene) {
    journey.Tap(kMessageClose);
    journey.WaitUntil([&] { return journey.TopSceneId() != StartupRoad::kDialogHostScene; });
  }
  if (OnWorldMap(journey)) return;

  if (ReloginOffered()) {
    // The relogin starts the client again; this time the server answers.
    Ref<resources::UILoadLevel> overlay = resources::UILoadLevel::Instance();
    journey.TapIn(Ref<engine::SceneObject>(&overlay->Object()), kReloginButton);
    road.PassUpdateCheck();
  } else {
    ASSERT_EQ(journey.TopSceneId(), StartupRoad::kLoginScene)
        << "neither recovered nor back where the player can sign in again";
  }
  // The player tries again from the page the login screen shows.
  if (Ref<startup::FastGameScript> start = road.WaitForPage<startup::FastGameScript>(1.0)) {
    journey.TapIn(road.PagePart(), StartupRoad::kFastStartButton);
  }
  road.EnterGame();
  EXPECT_FALSE(InputLocked());
}

INSTANTIATE_TEST_SUITE_P(EveryStep, NetworkFaults,
                         ::testing::Combine(::testing::ValuesIn(kSteps),
                                            ::testing::Values(Fault::Close, Fault::Silence,
                                                              Fault::Garbage)),
                         [](const ::testing::TestParamInfo<NetworkFaults::ParamType>& info) {
                           return server_faults::CaseName(std::get<0>(info.param).name,
                                                          std::get<1>(info.param));
                         });

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

constexpr int kBackToLoginButton = 207;

enum class WayOut { BackToLogin, BackKey };

bool OverlayShows(int element) {
  Ref<resources::UILoadLevel> overlay = resources::UILoadLevel::Instance();
  if (!overlay || !overlay->RefData() || !overlay->RefData()->Exist(element)) return false;
  Ref<engine::SceneObject> object = overlay->RefData()->GetEngineElementSceneObject(element);
  return object && object->ActiveInHierarchy();
}

class ServerGone : public ::testing::TestWithParam<WayOut> {
 protected:
  void SetUp() override {
    std::random_device seed;
    folder_ = fs::temp_directory_path() / ("vtq-server-gone-" + std::to_string(seed()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

// The server goes away in the game: the relogin finds no server, and whichever way the player
// leaves the could-not-connect prompt (it must be answered: it has no close button), it leads
// back to the login screen, and from there into the game once the server is back.
TEST_P(ServerGone, EveryWayOutOfTheCouldNotConnectPromptLeadsToTheLoginScreen) {
  AllowLoggedErrors faults;
  Journey::Options options = {
      .loginScenario = FaultyScenario(folder_, kLoginScenario, 0, Fault::Close),
      .gameScenario = FaultyScenario(folder_, kGameScenario, 0, Fault::Close)};
  Journey journey(options);
  journey.Start();
  const engine::Clock& clock = journey.ClientClock();
  net::NetMgr::Instance()->Socket().SetClock(
      [&clock] { return static_cast<int64_t>(clock.Now() * 1000.0); });
  StartupRoad road(journey);
  road.FastStartToWorldMap();
  journey.LoginPeer().SetReachable(false);
  journey.GamePeer().SetReachable(false);
  journey.SetFrameSeconds(kSettleFrameSeconds);
  ASSERT_TRUE(journey.WaitUntil(ReloginOffered, kOutcomeSeconds)) << "the loss went unannounced";
  journey.SetFrameSeconds(kFrameSeconds);
  Ref<engine::SceneObject> overlay(&resources::UILoadLevel::Instance()->Object());
  journey.TapIn(overlay, kReloginButton);
  road.PassUpdateCheck();
  journey.SetFrameSeconds(kSettleFrameSeconds);
  ASSERT_TRUE(journey.WaitUntil(
      [] { return OverlayShows(resources::UILoadLevel::ConnectFailedPrompt); }, kOutcomeSeconds))
      << "no prompt; top screen " << journey.TopSceneId();
  journey.SetFrameSeconds(kFrameSeconds);

  switch (GetParam()) {
    case WayOut::BackToLogin: journey.TapIn(overlay, kBackToLoginButton); break;
    case WayOut::BackKey: journey.PressBack(); break;
  }
  ASSERT_TRUE(journey.WaitUntil(
      [] { return !OverlayShows(resources::UILoadLevel::ConnectFailedPrompt); }, 5.0))
      << "the prompt stays up";
  // The server is back: the login screen the player lands on leads into the game again.
  journey.LoginPeer().SetReachable(true);
  journey.GamePeer().SetReachable(true);
  road.PassUpdateCheck();
  EXPECT_FALSE(ReloginOffered());
  // The login screen connects again by itself, attempt by attempt, and the server page then
  // shows the server the sign-in answers with.
  journey.SetFrameSeconds(kSettleFrameSeconds);
  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        Ref<startup::ServerScript> page = RefCast<startup::ServerScript>(road.Page());
        return page && page->SResponse();
      },
      kOutcomeSeconds))
      << "the server page never shows a server";
  journey.SetFrameSeconds(kFrameSeconds);
  road.EnterGame();
  EXPECT_FALSE(InputLocked());
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ServerGone,
                         ::testing::Values(WayOut::BackToLogin, WayOut::BackKey),
                         [](const ::testing::TestParamInfo<WayOut>& info) {
                           switch (info.param) {
                             case WayOut::BackToLogin: return std::string("back_to_login");
                             case WayOut::BackKey: return std::string("back_key");
                           }
                           return std::string();
                         });

}  // namespace
}  // namespace vt::testing
