#include <gtest/gtest.h>

#include <cstdio>

#include "../bench/hub_figures.h"

// The measurement `./bench` makes of the hub, run here under the sanitizers: it must reach its
// figures. Its times here are the sanitizers' and say nothing of the limits; the draw calls do.
namespace vt::main::bench {
namespace {

TEST(HubFiguresJourney, TheDraggedMapWithChatGivesItsFigures) {
  HubFigures figures;
  figures.Measure();
  std::fprintf(stderr,
               "hub_frame_share %.4f (sanitizers)\nhub_draw_calls %d\nhub_memory_mib %.1f\n",
               figures.frameShare, figures.drawCalls, figures.memoryMiB);
  EXPECT_GT(figures.frameShare, 0);
  EXPECT_GT(figures.drawCalls, 0);
  EXPECT_LE(figures.drawCalls, 40);
  EXPECT_GT(figures.memoryMiB, 0);
}

}  // namespace
}  // namespace vt::main::bench
