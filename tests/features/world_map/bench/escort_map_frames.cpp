// The escort map's figure, in the screen fixture on the packed escort map:
//   escort_frame_share: the 99th percentile of the main thread's frame time, drawing aside, while
//     as many caravans as the map shows (MaxShowPlayer, 50) travel its roads, each with a fallen
//     troop's tomb, with names and tombs switched on and talk bubbles every second, as a share of
//     1/35 s. A second passes every 35 frames, as at 35 frames a second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/events/second_updater.h"
#include "features/world_map/escort/escort_ctrl.h"
#include "features/world_map/escort/escort_map_view.h"
#include "features/world_map/world_map_install.h"
#include "protocol/dungeon/escort.h"
#include "support/bench_clock.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace {

using vt::world_map::EscortCtrl;
using vt::world_map::EscortMapView;
using Steady = std::chrono::steady_clock;

constexpr int kFrames = 700;
constexpr int kWarmUpFrames = 70;
constexpr int kFramesPerSecond = 35;
constexpr double kFrameBudgetSeconds = 1.0 / 35.0;
constexpr double kPercentile = 0.99;
constexpr int kLines = 5;

class EscortMapFrames : public vt::testing::FeatureTest {
 public:
  void TestBody() override {}

  double FrameShare() {
    vt::world_map::InstallResponseCases();
    EscortMapView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // Talk every second, up to ten talkers a turn, half of them through their tombs.
    SetI32Dict(26021, {{1, 1}, {2, 1}, {3, 100}, {4, 10}, {5, 50}});
    SetText(26009, "1,On to the market!,6,0,1000,0,2,Avenge us,6,0,1000,0");
    SetStringDict(26013, {{1, "{0}'s caravan"}});
    SetText(26016, "Guarded {0}");
    EscortCtrl::Instance()->SetIsShowPlayerName(true);
    EscortCtrl::Instance()->SetIsShowTomb(true);
    auto map = vt::RefCast<EscortMapView>(OpenTemplate(
        EscortMapView::kSceneId, vt::testing::PackedTemplate(EscortMapView::kSceneId)));
    if (!map) return -1;
    const int caravans = EscortCtrl::Instance()->MaxShowPlayer();
    auto list = vt::List<vt::Ptr<vt::messages::VTQ_PlayerEscortTroops>>::Make();
    for (int k = 0; k < caravans; ++k) {
      auto c = vt::MakePtr<vt::messages::VTQ_PlayerEscortTroops>();
      c->SetUser_id(5000 + k);
      c->SetUser_name("Lord " + std::to_string(k));
      c->SetIsType(1);
      c->SetLineIndex(k % kLines);
      c->SetSurplusTime(k * 7 % 600);
      c->SetAllSurplusTime(3600);
      c->SetTroopsNum(1 + k % 5);
      c->SetIcon(681131);
      c->SetCost(k % 10);
      if (k % 4 == 0) c->SetProtectCDTime(60);
      auto troops = vt::List<vt::Ptr<vt::messages::VTQ_EscortTroops>>::Make();
      auto fallen = vt::MakePtr<vt::messages::VTQ_EscortTroops>();
      fallen->SetId(1);
      fallen->SetUser_id(5000 + k);
      fallen->SetTroopsName("Guard");
      fallen->SetIsDie(1);
      fallen->SetSurplusTime(k % 300);
      troops.Add(fallen);
      c->SetEscortTroops(troops);
      list.Add(c);
    }
    auto reply = vt::MakePtr<vt::messages::VTQ_PlayerEscortResponse>();
    reply->SetRespType(0);
    reply->SetPlayerEscortTroopsList(list);
    reply->SetEscortState(1);
    Push(vt::messages::ResponseId::PlayerEscort, reply);
    std::vector<double> frames;
    for (int frame = -kWarmUpFrames; frame < kFrames; ++frame) {
      const Steady::time_point began = Steady::now();
      if ((frame + kWarmUpFrames) % kFramesPerSecond == 0) {
        vt::app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f);
      }
      Step(kFrameBudgetSeconds);
      if (frame < 0) continue;
      frames.push_back(std::chrono::duration<double>(Steady::now() - began).count());
    }
    std::fprintf(stderr, "escort map: %d caravans, %d with tombs\n", map->Players().Count(),
                 map->Tombs().Count());
    vt::testing::PackedComponents::Uninstall();
    vt::world_map::UninstallResponseCases();
    const double p99 = vt::testing::Quantile(frames, kPercentile);
    std::fprintf(stderr, "escort map: median frame %.2f ms, p99 %.2f ms\n",
                 vt::testing::Quantile(frames, 0.5) * 1000.0, p99 * 1000.0);
    return p99 / kFrameBudgetSeconds;
  }

  vt::Ptr<vt::testing::PackedComponents> components =
      vt::MakePtr<vt::testing::PackedComponents>(Scene());
};

}  // namespace

int main() {
  double share = -1;
  {
    EscortMapFrames bench;
    share = bench.FrameShare();
  }
  std::printf("escort_frame_share %.3f\n", share);
  return 0;
}
