// The clan war map's figure, in the screen fixture on the packed map template:
//   clan_map_frame_share: the 99th percentile of the main thread's frame time, drawing aside,
//     while 300 troops march between the map's points and NPC routes send their figures in
//     waves, as a share of 1/35 s. Goods carriages are not part of the map yet.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace {

using vt::clan_fight::ClanFightMapView;
using Steady = std::chrono::steady_clock;

constexpr int kPoints = 10;
constexpr int kTroops = 300;
constexpr int kFrames = 600;
constexpr double kFrameBudgetSeconds = 1.0 / 35.0;
constexpr double kPercentile = 0.99;
// The most troops that march at once.
constexpr int32_t kMaxMarching = 374;

class ClanMapFrames : public vt::testing::FeatureTest {
 public:
  void TestBody() override {}

  double FrameShare() {
    ClanFightMapView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    runResponseCases = true;
    SetI32(kMaxMarching, kTroops);
    SetAttribute(vt::messages::PlayerAttribute::playerLevel, 40);
    SetAttribute(vt::messages::PlayerAttribute::clan, 1);
    auto map = vt::RefCast<ClanFightMapView>(OpenTemplate(
        ClanFightMapView::kSceneId, vt::testing::PackedTemplate(ClanFightMapView::kSceneId)));
    if (!map) return -1;
    auto message = vt::MakePtr<vt::messages::VTQ_ClanFightMapResponse>();
    auto points = vt::List<vt::Ptr<vt::messages::ClanFightPointResponse>>::Make();
    for (int id = 1; id <= kPoints; ++id) {
      auto point = vt::MakePtr<vt::messages::ClanFightPointResponse>();
      point->SetPoint_id(id);
      point->SetClan_id(1 + id % 3);
      point->SetPointType(id <= 3 ? 1 : 2);
      point->SetPointName("Point");
      points.Add(point);
    }
    message->SetRespType(0);
    message->SetPointList(points);
    auto routes = vt::List<vt::Ptr<vt::messages::ClanNpcAttackInfo>>::Make();
    for (int id = 1; id < kPoints; ++id) {
      auto route = vt::MakePtr<vt::messages::ClanNpcAttackInfo>();
      route->SetFrom_point_id(id);
      route->SetTo_point_id(id + 1);
      route->SetColor("9e2b25");
      routes.Add(route);
    }
    message->SetClanNpcAttacks(routes);
    Push(vt::messages::ResponseId::ClanFightMap, message);
    for (int i = 0; i < kTroops; ++i) {
      map->OhterMoveAvata(1 + i % kPoints, 1 + (i * 7 + 3) % kPoints);
    }
    std::vector<double> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
      const Steady::time_point began = Steady::now();
      Step();
      frames.push_back(std::chrono::duration<double>(Steady::now() - began).count());
    }
    std::fprintf(stderr, "clan map: %d marching, %d routes\n", map->_counter,
                 map->_linesDict.Count());
    vt::testing::PackedComponents::Uninstall();
    std::sort(frames.begin(), frames.end());
    const double p99 =
        frames[static_cast<size_t>(kPercentile * static_cast<double>(frames.size() - 1))];
    std::fprintf(stderr, "clan map: p99 frame %.2f ms\n", p99 * 1000.0);
    return p99 / kFrameBudgetSeconds;
  }

  vt::Ptr<vt::testing::PackedComponents> components =
      vt::MakePtr<vt::testing::PackedComponents>(Scene());
};

}  // namespace

int main() {
  double share = -1;
  {
    ClanMapFrames bench;
    share = bench.FrameShare();
  }
  std::printf("clan_map_frame_share %.3f\n", share);
  return 0;
}
