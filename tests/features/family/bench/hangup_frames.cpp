// The bandit hang-up's figure, in the screen fixture on the packed hang-up template:
//   hangup_frame_share: the 99th percentile of the main thread's frame time, drawing aside,
//     while the children fight with the bandits at the wave limit, as a share of 1/35 s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "actors/actors_install.h"
#include "app/app_install.h"
#include "features/battle/battle_install.h"
#include "features/family/family_install.h"
#include "features/family/hangup/child_hook_fight_simulator.h"
#include "features/family/hangup/child_hook_view.h"
#include "features/family/hangup/child_roles_fixture.h"
#include "support/bench_clock.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace {

using vt::MakePtr;
using vt::Ptr;
using vt::family::ChildHookFightSimulator;
using vt::family::ChildHookView;
using Steady = std::chrono::steady_clock;

constexpr int kFrames = 600;
constexpr int kMaxWarmUpFrames = 900;
constexpr double kBudgetSeconds = 1.0 / 35.0;
constexpr double kPercentile = 0.99;
// The content's formations: children by their number, bandits in groups of four to nine.
constexpr const char* kFormations =
    R"([{"roleType":0,"formationType":0,"gridDistance":1000,"secondParameter":0,"count":1},{"roleType":0,"formationType":4,"gridDistance":1400,"secondParameter":2,"count":2},{"roleType":0,"formationType":1,"gridDistance":1400,"secondParameter":60,"count":4},{"roleType":1,"formationType":3,"gridDistance":1200,"secondParameter":2,"count":4,"modelId":9002,"skillId":120},{"roleType":1,"formationType":3,"gridDistance":1200,"secondParameter":3,"count":9,"modelId":9002,"skillId":120},{"roleType":1,"formationType":4,"gridDistance":1200,"secondParameter":3,"count":6,"modelId":9002,"skillId":120}])";

class HangupFrames : public vt::testing::FeatureTest {
 public:
  void TestBody() override {}

  double FrameShare() {
    // The fighters are the game's battle roles, with their figures and motions.
    vt::actors::ActorsInstall::Install(Scene().Registry());
    vt::battle::Install(Scene().Registry());
    vt::family::Install(Scene().Registry());
    vt::app::RegisterComponents(Scene().Registry());
    vt::family::ChildRoles::Install();
    // The loot that flies from every finished attack to the box.
    auto loot = vt::List<int32_t>::Make();
    for (int32_t sprite : {6901631, 6901632, 6901633}) loot.Add(sprite);
    auto lists = constants->I32LDicts() ? constants->I32LDicts()
                                        : vt::Map<int32_t, vt::List<int32_t>>::Make();
    lists.Set(ChildHookView::kLootSprites, loot);
    constants->SetI32LDicts(lists);
    PutConstants();
    SetText(ChildHookFightSimulator::kFormationsText, kFormations);
    vt::testing::PackedComponents::Install(components);
    UseScenario("child_hook_view.json");
    auto view = vt::RefCast<ChildHookView>(
        OpenTemplate(ChildHookView::kSceneId, vt::testing::PackedTemplate(ChildHookView::kSceneId),
                     Row(ChildHookView::kSceneId, {vt::messages::ResponseId::ChildrenBandit})));
    if (!view) return -1;
    AnswerSent();
    Step(kFrameSeconds);
    vt::Ref<ChildHookFightSimulator> fight = view->FightSimulator();
    if (!fight) return -1;
    // The waves come until the bandits stand at their limit.
    int warm = 0;
    for (; warm < kMaxWarmUpFrames && fight->BanditCount() < fight->maxEnemyCount; ++warm) {
      Step(kFrameSeconds);
    }
    std::fprintf(stderr, "hang-up: %d bandits and %d children after %d frames\n",
                 fight->BanditCount(), fight->realChildCount, warm);
    std::vector<double> frames;
    int least = fight->BanditCount();
    for (int frame = 0; frame < kFrames; ++frame) {
      const Steady::time_point began = Steady::now();
      Step(kFrameSeconds);
      frames.push_back(std::chrono::duration<double>(Steady::now() - began).count());
      least = std::min(least, fight->BanditCount());
    }
    std::fprintf(stderr, "hang-up: at least %d bandits over the measured frames, %d loot free\n",
                 least, view->FreeLoot());
    vt::testing::PackedComponents::Uninstall();
    vt::actors::ActorsInstall::Uninstall();
    const double p99 = vt::testing::Quantile(frames, kPercentile);
    std::fprintf(stderr, "hang-up: median frame %.2f ms, p99 %.2f ms\n",
                 vt::testing::Quantile(frames, 0.5) * 1000.0, p99 * 1000.0);
    return p99 / kBudgetSeconds;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

}  // namespace

int main() {
  double share = -1;
  {
    HangupFrames bench;
    share = bench.FrameShare();
  }
  std::printf("hangup_frame_share %.3f\n", share);
  return 0;
}
