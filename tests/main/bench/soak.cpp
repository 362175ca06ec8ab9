// soak_growth: a hundred rounds of signing in, opening every screen and dialog of the content, a
// battle of each kind (the fight and the children's fight) and signing out, in the whole client
// against the scripted peer on the hand-stepped clock; the heap in use after round 100 over that
// after round 10. start_to_login_ms: from the start of a client process, over an installation that
// has signed in before, to its login screen, with the peer answering at once and the clock real.
#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/services/vt_services.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "features/battle/fight_loader.h"
#include "main/client_host.h"
#include "net/request_factory.h"
#include "peer/peer_server.h"
#include "resources/screens/scene_mgr.h"
#include "startup/screens/login_component.h"
#include "support/journey.h"
#include "ui/framework/screens/resources_services.h"

namespace {

namespace fs = std::filesystem;
using vt::testing::Journey;
using vt::testing::StartupRoad;

constexpr int kRounds = 100;
constexpr int kBaseRound = 10;
// Each server of the peer keeps its latest requests only, so that the peer's log, which lives in
// this process, does not count as the client's growth.
constexpr std::size_t kKeptRequests = 64;
constexpr int kFightResultScene = 68006;
constexpr int kChildFightResultScene = 60915;
constexpr int kLeaveBattleButton = 21;
constexpr int kFightRequest = 98;
// The two battle scenes and their views open with their battles, and the sign-in screens open
// with the sign-in of each round.
constexpr int kNotOpenedAlone[] = {201,
                                   202,
                                   50106,
                                   50107,
                                   kFightResultScene,
                                   kChildFightResultScene,
                                   50006,
                                   StartupRoad::kLoginScene,
                                   StartupRoad::kWorldMapScene};
// Real seconds the battle scene may take to open once its report has come.
constexpr double kFightStartSeconds = 8.0;
constexpr const char* kLoginScenario = "first_start_login.json";
constexpr const char* kServerName = "Luoyang";  // the server that scenario signs in to
constexpr const char* kChildFlag = "--start-to-login";

double MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::size_t HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

fs::path Content() {
  return fs::path(VT_SOAK_CONTENT_DIR);
}

// A battle the soak plays: the skill id its fight request carries, which the scenario's rules tell
// apart by, and the result panel it ends on.
struct BattleKind {
  const char* scenario;
  int32_t requestMark;
  int resultScene;
};
constexpr BattleKind kBattles[] = {{"peer/child_fight_scene.json", 1, kChildFightResultScene},
                                   {"peer/battle_duel.json", 0, kFightResultScene}};

// The sign-in scenario of the game server with each battle's answers added; the children's fight
// answers only the start that carries its mark, and the rest of the fight as the duel does.
std::string GameScenario(const fs::path& folder) {
  nlohmann::json game = nlohmann::json::parse(std::ifstream(Content() / "peer/sign_in_game.json"));
  for (const BattleKind& kind : kBattles) {
    nlohmann::json battle = nlohmann::json::parse(std::ifstream(Content() / kind.scenario));
    for (nlohmann::json rule : battle["rules"]) {
      if (kind.requestMark == 0) {
        game["rules"].push_back(rule);
      } else if (rule["fields"]["ReqType"] == 0) {
        rule["fields"]["Skill_id"] = kind.requestMark;
        game["rules"].push_back(rule);
      }
    }
  }
  fs::path path = folder / "soak_game.json";
  std::ofstream(path) << game.dump();
  return path.string();
}

// The screens and dialogs of the content's templates; the world map is open already, and the
// battles and the sign-in bring their own.
std::vector<int> ContentScreens() {
  std::vector<int> screens;
  const std::regex key(R"(^screen:\s*(\d+)\s*(#.*)?$)");
  for (const auto& entry : fs::recursive_directory_iterator(Content())) {
    if (!entry.is_regular_file() || !entry.path().string().ends_with(".template.yaml")) continue;
    std::ifstream in(entry.path());
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
      if (!std::regex_match(line, match, key)) continue;
      int id = std::stoi(match[1]);
      if (std::ranges::find(kNotOpenedAlone, id) == std::end(kNotOpenedAlone)) {
        screens.push_back(id);
      }
      break;
    }
  }
  return screens;
}

// Opens each screen over the world map and closes it again; the number that opened.
int OpenEveryScreen(Journey& journey, const std::vector<int>& screens) {
  auto scenes = vt::resources::SceneMgr::Instance();
  int opened = 0;
  for (int id : screens) {
    scenes->LoadAsync(id);
    if (journey.WaitUntil([&] { return scenes->Contain(id) && !scenes->IsLoading(id); }, 3.0)) {
      ++opened;
    }
    journey.Step(2);
    scenes->Remove(id, true);
    journey.WaitUntil([&] { return !scenes->Contain(id); }, 3.0);
  }
  return opened;
}

int enterRetries = 0;

// VTQ_SOAK_ROUNDS shortens the run while working on it (the base round is then the half of it,
// at most 10); VTQ_SOAK_TRACE prints the heap and the live objects after every round.
int Rounds() {
  const char* text = std::getenv("VTQ_SOAK_ROUNDS");
  int rounds = text != nullptr ? std::atoi(text) : kRounds;
  return rounds >= 2 ? rounds : kRounds;
}

// The server page's enter, tapped again while a tap goes unheard; then the entry up to the world
// map.
bool Enter(Journey& journey, StartupRoad& road) {
  constexpr int kTries = 5;
  for (int tap = 0; tap < kTries; ++tap) {
    const int choices = journey.RequestCount(journey.LoginPeer(), StartupRoad::kServerRequest);
    journey.TapIn(road.PagePart(), StartupRoad::kEnterServerButton);
    if (journey.WaitUntil(
            [&] {
              return journey.RequestCount(journey.LoginPeer(), StartupRoad::kServerRequest) >
                     choices;
            },
            3.0)) {
      break;
    }
    ++enterRetries;
  }
  return journey.WaitUntilScreen(StartupRoad::kWorldMapScene, 30.0);
}

// A battle from the game server, played to its result and left.
bool PlayBattle(Journey& journey, const BattleKind& kind) {
  auto fights = vt::battle::VTFightLoader::Instance();
  vt::net::RequestFactory::SendDungeonRequest(0, kind.requestMark, 0, false, 0, false, 0, nullptr);
  if (!journey.WaitUntil([&] { return bool(fights->Controller()); }, kFightStartSeconds)) {
    std::fprintf(stderr, "soak: no battle came; the game server was asked for %d fights\n",
                 journey.RequestCount(journey.GamePeer(), kFightRequest));
    return false;
  }
  if (!journey.WaitUntilScreen(kind.resultScene, 60.0)) return false;
  if (kind.resultScene == kFightResultScene) {
    journey.Tap(kLeaveBattleButton);
  } else {
    journey.PressBack();
  }
  return journey.WaitUntil([&] { return !fights->Controller(); }, 20.0);
}

// Every kind of battle, one after another; the number played.
int PlayEveryBattle(Journey& journey) {
  int played = 0;
  for (const BattleKind& kind : kBattles) {
    if (PlayBattle(journey, kind)) ++played;
  }
  return played;
}

// The child process of start_to_login_ms: a client over the installation, on real time.
int StartToLoginChild(const fs::path& installation) {
  Journey journey({.loginScenario = kLoginScenario,
                   .gameScenario = "sign_in_game.json",
                   .realClock = true,
                   .dataDir = installation});
  journey.Start();
  bool shown = journey.WaitUntilScreen(StartupRoad::kLoginScene, 30.0);
  std::printf("login_shown_at_ms %.3f\n", shown ? MonotonicMs() : -1.0);
  std::fflush(stdout);
  std::_Exit(0);
}

double StartToLoginMs(const fs::path& installation) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  const double started = MonotonicMs();
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeEnds[1], 1);
    ::close(pipeEnds[0]);
    std::string self = "/proc/self/exe";
    std::string flag = kChildFlag;
    std::string folder = installation.string();
    char* argv[] = {self.data(), flag.data(), folder.data(), nullptr};
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  auto at = output.find("login_shown_at_ms ");
  if (at == std::string::npos) return -1;
  double shown = std::atof(output.c_str() + at + 18);
  return shown < 0 ? -1 : shown - started;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kChildFlag) return StartToLoginChild(argv[2]);
  std::random_device seed;
  const fs::path folder = fs::temp_directory_path() / ("vtq-soak-" + std::to_string(seed()));
  fs::create_directories(folder);
  const fs::path installation = folder / "installation";
  const std::vector<int> screens = ContentScreens();

  const int rounds = Rounds();
  const int baseRound = std::min(kBaseRound, rounds / 2);
  const bool trace = std::getenv("VTQ_SOAK_TRACE") != nullptr;
  std::size_t baseHeap = 0;
  std::size_t lastHeap = 0;
  int roundsDone = 0;
  int battlesPlayed = 0;
  int fewerScreens = 0;
  {
    // VTQ_SOAK_KEEP leaves the client standing at the exit, so that a heap profiler reports
    // what it holds then as not freed: two runs of different lengths tell what grows.
    auto owned = std::make_unique<Journey>(Journey::Options{.loginScenario = kLoginScenario,
                                                            .gameScenario = GameScenario(folder),
                                                            .dataDir = installation,
                                                            .keptRequests = kKeptRequests});
    Journey& journey = *owned;
    journey.Start();
    StartupRoad road(journey);
    road.FastStartToWorldMap();
    int firstOpened = 0;
    for (int round = 1; round <= rounds; ++round) {
      if (round > 1) {
        // Signing out, as the relogin does: back to the login screen, whose remembered
        // account signs in again; the page can enter once it names a server.
        const int signIns = journey.RequestCount(journey.LoginPeer(), StartupRoad::kLoginRequest);
        vt::core::VTServices::Find<vt::ui::IGameControl>()->Relogin(false);
        journey.WaitUntilScreen(StartupRoad::kLoginScene, 30.0);
        if (road.WaitForPage<vt::startup::FastGameScript>(2.0)) {
          journey.TapIn(road.PagePart(), StartupRoad::kFastStartButton);
        }
        journey.WaitUntil([&] {
          return journey.RequestCount(journey.LoginPeer(), StartupRoad::kLoginRequest) > signIns;
        });
        // The page shows its heading until the sign-in's answer names the server; an enter
        // before that has no server to choose.
        road.WaitForPage<vt::startup::ServerScript>();
        journey.WaitUntil([&] {
          return journey.TextIn(road.PagePart(), vt::startup::ServerScript::ServerNameLabel) ==
                 kServerName;
        });
        if (!Enter(journey, road)) break;
      }
      if (journey.TopSceneId() != StartupRoad::kWorldMapScene) break;
      int opened = OpenEveryScreen(journey, screens);
      const int fought = PlayEveryBattle(journey);
      if (round == 1) {
        firstOpened = opened;
        std::fprintf(stderr, "soak: %d of %zu screens open, %d of %zu battles played\n", opened,
                     screens.size(), fought, std::size(kBattles));
      } else if (opened < firstOpened) {
        ++fewerScreens;
      }
      battlesPlayed += fought;
      roundsDone = round;
      if (round == baseRound) baseHeap = HeapInUse();
      if (round == rounds) lastHeap = HeapInUse();
      if (trace) {
        std::fprintf(stderr, "soak: round %d heap %zu objects %d\n", round, HeapInUse(),
                     journey.Client().GetEngine().Scene().LiveObjectCount());
      }
    }
    if (std::getenv("VTQ_SOAK_KEEP") != nullptr) {
      std::printf("soak_growth %.4f\n", -1.0);
      std::_Exit(0);
    }
  }
  std::fprintf(stderr,
               "soak: %d rounds, %d battles played, %d rounds opened fewer screens than the first, "
               "%d enter taps tapped again; heap %zu bytes after round %d, %zu after round %d\n",
               roundsDone, battlesPlayed, fewerScreens, enterRetries, baseHeap, baseRound, lastHeap,
               rounds);
  double growth = baseHeap > 0 && lastHeap > 0
                      ? static_cast<double>(lastHeap) / static_cast<double>(baseHeap)
                      : -1.0;
  std::printf("soak_growth %.4f\n", growth);
  std::printf("start_to_login_ms %.1f\n", StartToLoginMs(installation));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
