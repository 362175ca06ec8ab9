#include "core/components/fight_playback.h"

namespace vt::core {
namespace {

// Held and let go on the main thread only, like the components that hold them.
int playing = 0;

}  // namespace

FightPlayback::FightPlayback() {
  ++playing;
}

FightPlayback::~FightPlayback() {
  --playing;
}

int FightPlayback::Playing() {
  return playing;
}

}  // namespace vt::core
