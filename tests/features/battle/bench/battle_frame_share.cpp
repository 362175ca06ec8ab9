// battle_frame_share: the main thread's 99th-percentile time of a frame of a six-against-six
// battle, rasterising aside, as a share of a frame at 35 frames a second. The battle is the
// scripted peer's six against six (commander skill, buffs, a second wave, a revival, two
// follow-up reports) played in the whole client, on real time, from the report to its result:
// the built-in figures with their animators, the role labels and floating numbers of the HUD,
// the skill effects and the result panel.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "main/client_host.h"
#include "net/net_mgr.h"
#include "net/request_factory.h"
#include "net/socket_client.h"
#include "net/vt_url.h"
#include "peer/peer_server.h"
#include "resources/screens/scene_mgr.h"
#include "support/bench_clock.h"
#include "support/journey.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFramesPerSecond = 35;
constexpr double kLongestBattle = 240;

bool ResultOpen() {
  auto screens = vt::resources::SceneMgr::Instance();
  auto top = screens->TopScene();
  return top && top->SceneId() == vt::battle::kFightResultScene;
}

// -1 when the battle did not reach its result.
double Share() {
  vt::testing::Journey journey({.gameScenario = "battle_six_against_six.json", .realClock = true});
  journey.Start();
  vt::net::VTURL game;
  game.Address.push_back({"127.0.0.1", journey.GamePeer().Port()});
  vt::net::NetMgr::Instance()->Socket().Connect(game);
  if (!journey.WaitUntil([] { return vt::net::NetMgr::Instance()->Socket().IsConnected(); })) {
    return -1;
  }
  vt::net::RequestFactory::SendDungeonRequest(0, 0, 0, false, 0, false, 0, nullptr);
  auto loader = vt::battle::VTFightLoader::Instance();
  // Timed from the moment every unit stands on the field.
  if (!journey.WaitUntil([&] { return loader->Controller() && loader->Roles().size() >= 12; },
                         60)) {
    return -1;
  }
  std::vector<double> frames;
  const auto step = std::chrono::duration<double>(1 / kFramesPerSecond);
  const auto begun = Clock::now();
  while (!ResultOpen() && Clock::now() - begun < std::chrono::duration<double>(kLongestBattle)) {
    const auto start = Clock::now();
    journey.Client().Frame();
    frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(step));
  }
  if (!ResultOpen() || frames.empty()) return -1;
  std::fprintf(stderr, "battle_frame_share: %zu frames, %.1f s of battle\n", frames.size(),
               std::chrono::duration<double>(Clock::now() - begun).count());
  auto at = [&](double q) { return vt::testing::Quantile(frames, q) * 1000; };
  std::fprintf(stderr, "battle_frame_share: frame ms p50 %.2f, p90 %.2f, p99 %.2f, most %.2f\n",
               at(0.5), at(0.9), at(0.99), at(1));
  const double p99 = vt::testing::Quantile(frames, 0.99);
  return p99 * kFramesPerSecond;
}

}  // namespace

int main() {
  std::printf("battle_frame_share %.4f\n", Share());
  return 0;
}
