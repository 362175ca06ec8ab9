// The cross-server clan fight map's figure, in the screen fixture on the packed map template:
//   cross_clan_frame_share: the 99th percentile of the main thread's frame time (the processor
//     time it spent on the frame), drawing aside, while 300 troops march over the map's ways (the
//     player's own with their route ribbons), the map is zoomed out with its connected lines shown
//     and a point changes hands every frame, as a share of 1/35 s. On the shared machine the wall
//     clock's percentile counted the frames in which other programs held the core.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "support/bench_clock.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace {

using vt::List;
using vt::MakePtr;
using vt::Ptr;
using vt::cross_server::CrossClanFightCtrl;
using vt::cross_server::CrossClanFightMapView;
using vt::messages::PointResponse;
using vt::messages::TroopsResponse;
using vt::messages::VTQ_LuoyangResponse;

constexpr int kTroops = 300;
constexpr int kOwnTroops = 30;
constexpr int kFrames = 600;
constexpr int kResendFrames = 120;
// The avatars are made one a frame; the figure is of the map once all of them march.
constexpr int kWarmUpFrames = kTroops + 30;
// The frame the figure is a share of.
constexpr double kBudgetSeconds = 1.0 / 35.0;
constexpr double kPercentile = 0.99;
// Routes long enough that nobody arrives while the frames are measured.
const std::vector<List<int32_t>> kRoutes = {{1, 2, 3, 4}, {5, 6, 7, 4}, {8, 9, 4}, {14, 7, 3}};

class CrossClanFrames : public vt::testing::FeatureTest {
 public:
  void TestBody() override {}

  Ptr<VTQ_LuoyangResponse> Answer(int8_t respType) {
    auto message = MakePtr<VTQ_LuoyangResponse>();
    message->SetRespType(respType);
    return message;
  }

  double FrameShare() {
    CrossClanFightMapView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    auto ctrl = CrossClanFightCtrl::Instance();
    ctrl->OnSingletonReset();
    UseScenario("cross_clan_fight_map_view.json");
    auto map = vt::RefCast<CrossClanFightMapView>(
        OpenTemplate(CrossClanFightMapView::kSceneId,
                     vt::testing::PackedTemplate(CrossClanFightMapView::kSceneId)));
    if (!map) return -1;
    for (int frame = 0; frame < 4 && !map->IsEntered(); ++frame) Step(kFrameSeconds);
    AnswerSent();
    Step(kFrameSeconds);
    // The zoomed-out map with its lines.
    map->_OnFunction(CrossClanFightMapView::ZoomKey);
    for (int frame = 0; frame < 30; ++frame) Step(kFrameSeconds);
    auto troops = List<Ptr<TroopsResponse>>::Make();
    for (int i = 0; i < kTroops; ++i) {
      auto troop = MakePtr<TroopsResponse>();
      troop->SetInstanceId(10000 + i);
      troop->SetTroopsId(i < kOwnTroops ? 100 + i : 1);
      troop->SetTroopsName("Troop");
      troop->SetUser_id(i < kOwnTroops ? kPlayer : 3000 + i);
      troop->SetClan_id(1 + i % 2);
      troop->SetIcon(190001 + i % 5);
      troop->SetState(3);
      troop->SetMoveStartTime(ctrl->ServerTime() - (i % 20) * 500);
      const List<int32_t>& route = kRoutes[static_cast<size_t>(i) % kRoutes.size()];
      troop->SetMoveWayIdList(route.Copy());
      troop->SetFightWayIdList(route.Copy());
      troops.Add(troop);
    }
    auto marches = Answer(3);
    marches->SetTroopsResponseList(troops);
    Push(vt::messages::ResponseId::Luoyang, marches);
    std::vector<double> frames;
    for (int frame = -kWarmUpFrames; frame < kFrames; ++frame) {
      // A point changes hands, so that the connected lines are redrawn in this frame.
      auto point = MakePtr<PointResponse>();
      point->SetPoint_id(5);
      point->SetClan_id(frame % 2 == 0 ? 1 : 2);
      auto change = Answer(3);
      change->SetPointResponse(point);
      // Every few seconds the marches set out again from their start, so that none arrives.
      if (frame % kResendFrames == 0) {
        for (const auto& troop : troops) troop->SetMoveStartTime(ctrl->ServerTime());
        auto again = Answer(3);
        again->SetTroopsResponseList(troops);
        Deliver(static_cast<int16_t>(vt::messages::ResponseId::Luoyang), again);
      }
      const double began = vt::testing::ThreadSeconds();
      // The change goes to the controller as its answer case would hand it over; the fixture's
      // delivery would step a frame of its own, and the figure is of one frame.
      ctrl->ParseResponse(*change);
      ctrl->OnSingletonUpdate(static_cast<float>(kFrameSeconds));
      Step(kFrameSeconds);
      if (frame < 0) continue;
      frames.push_back(vt::testing::ThreadSeconds() - began);
    }
    std::fprintf(stderr, "cross clan map: %d avatars marching at the end, %d ribbons, %zu lines\n",
                 map->avatars.Count(), map->linesDict.Count(), map->smallLines.size());
    vt::testing::PackedComponents::Uninstall();
    const double p99 = vt::testing::Quantile(frames, kPercentile);
    std::fprintf(stderr, "cross clan map: median frame %.2f ms, p99 %.2f ms\n",
                 vt::testing::Quantile(frames, 0.5) * 1000.0, p99 * 1000.0);
    ctrl->OnSingletonReset();
    return p99 / kBudgetSeconds;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

}  // namespace

int main() {
  double share = -1;
  {
    CrossClanFrames bench;
    share = bench.FrameShare();
  }
  std::printf("cross_clan_frame_share %.3f\n", share);
  return 0;
}
