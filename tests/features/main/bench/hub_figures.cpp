// hub_frame_share, hub_draw_calls and hub_memory_mib: the world map under the HUD, dragged while
// chat lines arrive, in the whole client against the scripted peer (hub_figures.h).
#include <cstdio>

#include "hub_figures.h"
#include "support/log_expectations.h"

int main() {
  // The road declares the errors it logs; they are collected as in the play tests.
  vt::testing::InstallLogChecks();
  vt::main::bench::HubFigures figures;
  figures.Measure();
  std::printf("hub_frame_share %.4f\n", figures.frameShare);
  std::printf("hub_draw_calls %d\n", figures.drawCalls);
  std::printf("hub_memory_mib %.1f\n", figures.memoryMiB);
  return 0;
}
