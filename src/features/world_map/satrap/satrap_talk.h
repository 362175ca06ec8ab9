#pragma once

#include <cstdint>

#include "base/random.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::world_map {

// What a satrap says, shared by the satrap city and the satrap output screen: one of the talk
// table's lines for an event and a general, written into a label of the screen.
struct SatrapTalk {
  // Writes a random line of `eventId` for `flagId` into `textId` (nothing when the general has no
  // line) and returns how long the bubble stays, in seconds; below 0 when the table has no row for
  // the event, and no bubble shows.
  static float Say(core::IVTRefData& table, int textId, int16_t eventId, int32_t flagId,
                   Random& random);
  // Shows the bubble `bubbleId` and the parent of its text `textId`, and plays the bubble's
  // animation from its start.
  static void Show(core::IVTRefData& table, int textId, int bubbleId);
};

}  // namespace vt::world_map
