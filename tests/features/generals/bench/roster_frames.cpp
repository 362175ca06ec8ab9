// The roster's figure, in the screen fixture on the packed roster template and cards:
//   roster_frame_share: the 99th percentile of the main thread's frame time from the roster's
//     opening on 300 generals (240 owned, 60 collecting shards) through its scroll from top to
//     bottom and back, as a share of 1/35 s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "support/bench_clock.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace {

using vt::generals::VTGeneralListView;
using Steady = std::chrono::steady_clock;

constexpr int kGenerals = 300;
constexpr int kOwned = 240;
constexpr int kFirstGeneral = 190001;
constexpr int kOpeningFrames = 60;
constexpr int kScrollFrames = 600;
constexpr float kScrollStep = 24.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 35.0;
constexpr double kPercentile = 0.99;
const char* const kNames[] = {"Zhao Yun",    "Guan Yu", "Zhang Fei",  "Ma Chao", "Huang Zhong",
                              "Zhuge Liang", "Cao Cao", "Xiahou Dun", "Zhou Yu", "Lu Meng"};

// Uses the test fixture as a plain object, made by main with no test runner. SetUp and TearDown
// are therefore not called for it, and FrameShare installs and uninstalls what it needs by itself.
class RosterFrames : public vt::testing::FeatureTest {
 public:
  // The base class leaves this pure virtual, so it needs a body before an object can be made.
  void TestBody() override {}

  double FrameShare() {
    vt::generals::Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    auto generals = vt::List<vt::Ptr<vt::messages::VTQ_GeneralResponse>>::Make();
    for (int i = 0; i < kGenerals; ++i) {
      auto general = vt::MakePtr<vt::messages::VTQ_GeneralResponse>();
      // Each block of twenty generals moves up by 1000, which keeps the ids unique: 0 gives
      // 190001, 20 gives 191001 and 299 gives 204020. The icons do repeat after twenty.
      general->SetGeneral_id(kFirstGeneral + i % 20 + 1000 * (i / 20));
      general->SetName(kNames[i % std::size(kNames)]);
      general->SetIcon(kFirstGeneral + i % 20);
      general->SetLevel(static_cast<int16_t>(1 + i % 60));
      general->SetTrait(1 + i % 5);
      general->SetPotential(8 + i % 6);
      general->SetStar_lvl(i % 6);
      general->SetSoldiers_type(static_cast<int8_t>(1 + i % 5));
      general->SetGeneral_fighting_capacity_long(1000 + 37 * i);
      general->SetState(i < kOwned ? 0 : 1);
      general->SetGeneralType(0);
      generals.Add(general);
    }
    vt::state::GeneralMgr::Instance()->Init(generals);
    std::vector<double> frames;
    // Work done outside this wrapper is not measured, so what belongs to the figure must run
    // through it.
    auto timed = [&](auto&& step) {
      const Steady::time_point began = Steady::now();
      step();
      frames.push_back(std::chrono::duration<double>(Steady::now() - began).count());
    };
    vt::Ref<VTGeneralListView> roster;
    timed([&] {
      roster = vt::RefCast<VTGeneralListView>(OpenTemplate(
          VTGeneralListView::kSceneId, vt::testing::PackedTemplate(VTGeneralListView::kSceneId)));
    });
    for (int frame = 0; frame < kOpeningFrames; ++frame) timed([&] { Step(); });
    // A roster that stayed empty would give very short frames, so it is reported as a failure and
    // not as a good figure.
    if (!roster || roster->ownGeneralList.Count() < kOwned) {
      std::fprintf(stderr, "roster: the roster did not fill\n");
      return -1;
    }
    auto scroll =
        roster->RefData()->GetEngineElement<vt::ui::UIScrollView>(VTGeneralListView::ScrollPanel);
    if (!scroll) return -1;
    for (int frame = 0; frame < kScrollFrames; ++frame) {
      // The first 300 frames go one way and the other 300 come back, at 24 a frame: 7200 units in
      // each direction.
      const float direction = frame < kScrollFrames / 2 ? 1.0f : -1.0f;
      timed([&] {
        scroll->MoveRelative({0, direction * kScrollStep, 0});
        Step();
      });
    }
    vt::testing::PackedComponents::Uninstall();
    vt::generals::UninstallScreenServices();
    // The scroll was recorded last, so its frames are the final 600 of the 661: one for opening,
    // 60 for settling and these.
    std::vector<double> scrolling(frames.end() - kScrollFrames, frames.end());
    std::fprintf(stderr, "roster: opening %.2f ms in its first frame, scrolling p99 %.2f ms\n",
                 frames.front() * 1000.0, vt::testing::Quantile(scrolling, kPercentile) * 1000.0);
    const double p99 = vt::testing::Quantile(frames, kPercentile);
    std::fprintf(stderr, "roster: %d generals, %zu frames, p99 frame %.2f ms, slowest %.2f ms\n",
                 kGenerals, frames.size(), p99 * 1000.0, vt::testing::Quantile(frames, 1) * 1000.0);
    // A result of 1 means the 99th percentile fills the whole budget of about 28.6 ms. One of 10
    // ms gives 0.35.
    return p99 / kFrameBudgetSeconds;
  }

  vt::Ptr<vt::testing::PackedComponents> components =
      vt::MakePtr<vt::testing::PackedComponents>(Scene());
};

}  // namespace

int main() {
  // Stays negative if the roster fails. The exit code is 0 either way, so a caller must look at
  // the printed figure.
  double share = -1;
  {
    // The inner block destroys the fixture and its scene before the figure is printed.
    RosterFrames bench;
    share = bench.FrameShare();
  }
  std::printf("roster_frame_share %.3f\n", share);
  return 0;
}
