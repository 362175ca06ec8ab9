// battle_frame_share: the main thread's 99th-percentile time of a frame of a six-against-six
// battle, rasterising aside, as a share of a frame at 35 frames a second. The battle is a seeded
// report of 40 actions played on the fight loader's roles to its result.
#include <algorithm>
#include <cstdio>

#include "../battle_playback.h"

namespace {

class Harness final : public vt::battle::testing::BattlePlaybackTest {
 public:
  void TestBody() override {}
  double Share() {
    timeFrames = true;
    auto made = vt::battle::testing::MakeReport(2026, 6, 40, kStrike);
    Play(made.report, 35, 600);
    // A battle that did not reach its result measures nothing worth a figure.
    if (frameSeconds.empty() || screens->LoadsOf(68006) != 1) return -1;
    std::fprintf(stderr, "battle_frame_share: %zu frames, %.1f s of battle\n", frameSeconds.size(),
                 played);
    std::sort(frameSeconds.begin(), frameSeconds.end());
    double p99 = frameSeconds[static_cast<std::size_t>(0.99 * (frameSeconds.size() - 1))];
    return p99 * 35.0;
  }
};

}  // namespace

int main() {
  double share = 0;
  {
    Harness harness;
    share = harness.Share();
  }
  std::printf("battle_frame_share %.4f\n", share);
  return 0;
}
