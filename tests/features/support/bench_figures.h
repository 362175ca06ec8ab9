// The scrolled-list figure of the features' benchmarks: a long list's frame time over a short
// one's, both in the whole client.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>

#include "main/client_host.h"
#include "support/bench_clock.h"
#include "support/journey.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::testing {

// How a list is scrolled while its frames are timed.
struct ScrollTiming {
  int rounds = 10;
  int frames = 240;
  float pixelsPerFrame = 2;
};

// Seconds a frame while `scroll` moves down by `timing`'s pixels each frame, the least of its
// rounds; each round starts from the top again, so that every round scrolls the same rows.
// `afterRound` runs after each round's frames (to note what the rows show) and answers whether
// the screen still stands; -1 when it does not.
inline double BestScrolledFrameSeconds(Journey& journey, const Ref<ui::UIScrollView>& scroll,
                                       const ScrollTiming& timing,
                                       const std::function<bool()>& afterRound) {
  double best = 1e9;
  for (int round = 0; round < timing.rounds; ++round) {
    const double start = ThreadSeconds();
    for (int frame = 0; frame < timing.frames; ++frame) {
      if (!scroll) return -1;
      scroll->MoveRelative({0, timing.pixelsPerFrame, 0});
      journey.Client().Frame();
    }
    if (!afterRound()) return -1;
    const double seconds = ThreadSeconds() - start;
    best = std::min(best, seconds / timing.frames);
    if (!scroll) return -1;
    scroll->MoveRelative({0, -timing.pixelsPerFrame * static_cast<float>(timing.frames), 0});
    journey.Client().Frame();
  }
  return best;
}

// Prints `figure`: the seconds a frame that `measure` gives for `large` rows over those for
// `small`. Each is measured twice, in turns, and its better run taken, so that neither what the
// first client of the process pays (fonts, atlases) nor a busy moment of the machine falls on one
// of them alone. A measure that fails answers 0 or less; the program's exit code is then 1.
inline int PrintScrollGrowth(const char* figure, int small, int large,
                             const std::function<double(int)>& measure) {
  double fewRows = 1e9;
  double manyRows = 1e9;
  for (int turn = 0; turn < 2; ++turn) {
    fewRows = std::min(fewRows, measure(small));
    manyRows = std::min(manyRows, measure(large));
  }
  if (fewRows <= 0 || manyRows <= 0) {
    std::fprintf(stderr, "%s: the list did not come up\n", figure);
    return 1;
  }
  std::printf("%s %.3f\n", figure, manyRows / fewRows);
  std::fprintf(stderr, "%s: %.3f ms a frame over %.3f ms\n", figure, manyRows * 1000,
               fewRows * 1000);
  return 0;
}

}  // namespace vt::testing
