// The crusade screen's figure, in the screen fixture on the packed crusade template:
//   crusade_frame_share: the 99th percentile of the main thread's frame time, drawing aside,
//     while 500 participants fight (each counting kills once a second, bars easing, the ranking
//     re-sorted every second and the grids laid out five times a second), as a share of 1/35 s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "features/allies/allies_install.h"
#include "features/allies/crusade/allied_forces_crusade_view.h"
#include "protocol/clan/crusade.h"
#include "protocol/message_ids.h"
#include "support/bench_clock.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace {

using vt::List;
using vt::MakePtr;
using vt::Ptr;
using vt::allies::AlliedForcesCrusadeView;
using vt::messages::HunsProgressAward;
using vt::messages::HunsRanking;
using vt::messages::VTQ_HunsResponse;
using Steady = std::chrono::steady_clock;

constexpr int kParticipants = 500;
constexpr int kStages = 5;
constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 700;
// The frame the figure is a share of.
constexpr double kBudgetSeconds = 1.0 / 35.0;
constexpr double kPercentile = 0.99;

class CrusadeFrames : public vt::testing::FeatureTest {
 public:
  void TestBody() override {}

  double FrameShare() {
    vt::allies::Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    auto view = vt::RefCast<AlliedForcesCrusadeView>(
        OpenTemplate(AlliedForcesCrusadeView::kSceneId,
                     vt::testing::PackedTemplate(AlliedForcesCrusadeView::kSceneId),
                     Row(AlliedForcesCrusadeView::kSceneId, {vt::messages::ResponseId::Huns})));
    if (!view) return -1;
    auto reply = MakePtr<VTQ_HunsResponse>();
    reply->SetRespType(0);
    auto ranks = List<Ptr<HunsRanking>>::Make();
    for (int i = 0; i < kParticipants; ++i) {
      auto row = MakePtr<HunsRanking>();
      row->SetRank(i + 1);
      row->SetUser_id(i == 7 ? kPlayer : 5000 + i);
      row->SetName("Participant " + std::to_string(i));
      row->SetNum_long(100000 - i * 150);
      // Every participant fights through the whole run.
      row->SetCountdown(3600);
      row->SetKillNum_long(10 + i % 40);
      row->SetFightNum(3);
      row->SetFightingPower(200000 + i * 10);
      ranks.Add(row);
    }
    reply->SetHunsRankingList(ranks);
    auto stages = List<Ptr<HunsProgressAward>>::Make();
    for (int k = 0; k < kStages; ++k) {
      auto stage = MakePtr<HunsProgressAward>();
      stage->SetId(k + 1);
      stage->SetProgressNum(40000000LL * (k + 1));
      stage->SetState(0);
      stages.Add(stage);
    }
    reply->SetHunsProgressAwardList(stages);
    reply->SetHunsSumFightingPower(100000000);
    Push(vt::messages::ResponseId::Huns, reply);
    std::vector<double> frames;
    for (int frame = -kWarmUpFrames; frame < kFrames; ++frame) {
      const Steady::time_point began = Steady::now();
      Step(kFrameSeconds);
      if (frame < 0) continue;
      frames.push_back(std::chrono::duration<double>(Steady::now() - began).count());
    }
    std::fprintf(stderr, "crusade: %zu rows, %lld kills of all at the end\n",
                 view->rankItems.size(), static_cast<long long>(view->totalKillNum));
    vt::testing::PackedComponents::Uninstall();
    const double p99 = vt::testing::Quantile(frames, kPercentile);
    std::fprintf(stderr, "crusade: median frame %.2f ms, p99 %.2f ms\n",
                 vt::testing::Quantile(frames, 0.5) * 1000.0, p99 * 1000.0);
    return p99 / kBudgetSeconds;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

}  // namespace

int main() {
  double share = -1;
  {
    CrusadeFrames bench;
    share = bench.FrameShare();
  }
  std::printf("crusade_frame_share %.3f\n", share);
  return 0;
}
