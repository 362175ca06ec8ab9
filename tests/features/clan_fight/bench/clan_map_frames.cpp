// The clan war map's figure, in the screen fixture on the packed map template:
//   clan_map_frame_share: the 99th percentile of the main thread's frame time (the processor time
//     it spent on the frame), drawing aside, while 300 troops march between the map's points, NPC
//     routes send their waves of figures and 20 goods carriages travel their roads, as a share of
//     1/35 s. On the shared machine the wall clock's percentile counted the frames in which other
//     programs held the core: 0.04 to 0.7 from run to run for the same work.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "actors/actors_install.h"
#include "app/app_install.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/map/clan_fight_transport.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "support/bench_clock.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace {

using vt::clan_fight::ClanFightMapView;

constexpr int kPoints = 10;
constexpr int kTroops = 300;
// The map's own limit of carriages shown at once.
constexpr int kCarriages = 20;
// A carriage's whole journey, in seconds: longer than the run, so that each is on the road
// throughout.
constexpr int32_t kCarriageJourney = 600;
constexpr int kFrames = 600;
// The first marches clone and load the figures; the figure is of the map once they march.
constexpr int kWarmUpFrames = 60;
constexpr double kFrameBudgetSeconds = 1.0 / 35.0;
constexpr double kPercentile = 0.99;
// The most troops that march at once.
constexpr int32_t kMaxMarching = 374;

class ClanMapFrames : public vt::testing::FeatureTest {
 public:
  void TestBody() override {}

  double FrameShare() {
    ClanFightMapView::Describe(Scene().Registry());
    // The NPC routes' figures are soldiers, with the app's and the actors' own components.
    if (Scene().Registry().Find("Soldier") == nullptr) {
      vt::app::RegisterComponents(Scene().Registry());
      vt::actors::ActorsInstall::InstallComponents(Scene().Registry());
    }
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
    auto carriages = vt::List<vt::Ptr<vt::messages::ClanTroopTransportInfo>>::Make();
    for (int id = 1; id <= kCarriages; ++id) {
      auto carriage = vt::MakePtr<vt::messages::ClanTroopTransportInfo>();
      carriage->SetTroop_id(1000 + id);
      carriage->SetUser_id(id);
      carriage->SetUser_name("Carrier");
      // Three segments each, starting at different points and at different shares of the road.
      const int first = 1 + id % (kPoints - 3);
      carriage->SetPoint_ids(vt::List<int32_t>{first, first + 1, first + 2, first + 3});
      carriage->SetAllTime(kCarriageJourney);
      carriage->SetTime((id * 37) % (kCarriageJourney / 2));
      carriages.Add(carriage);
    }
    message->SetClanBuildTroopLists(carriages);
    Push(vt::messages::ResponseId::ClanFightMap, message);
    // Arrived troops set out again at once, so that 300 are always on the road.
    int next = 0;
    int fewest = kTroops;
    std::vector<double> frames;
    for (int frame = -kWarmUpFrames; frame < kFrames; ++frame) {
      const double began = vt::testing::ThreadSeconds();
      while (map->_counter < kTroops) {
        map->OtherMoveAvatar(1 + next % kPoints, 1 + (next * 7 + 3) % kPoints);
        ++next;
      }
      Step();
      if (frame < 0) continue;
      frames.push_back(vt::testing::ThreadSeconds() - began);
      fewest = std::min(fewest, map->_counter);
    }
    std::fprintf(
        stderr,
        "clan map: %d marches, at least %d on the road after each frame, %d routes, "
        "%d carriages\n",
        next, fewest, map->_linesDict.Count(),
        static_cast<int>(vt::clan_fight::ClanFightTransportCtrl::Instance()->_carriageDict.size()));
    vt::testing::PackedComponents::Uninstall();
    const double p99 = vt::testing::Quantile(frames, kPercentile);
    std::fprintf(stderr, "clan map: median frame %.2f ms, p99 %.2f ms\n",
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
    ClanMapFrames bench;
    share = bench.FrameShare();
  }
  std::printf("clan_map_frame_share %.3f\n", share);
  return 0;
}
