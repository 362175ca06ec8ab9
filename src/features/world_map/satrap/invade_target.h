#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "protocol/dungeon/world_map.h"

namespace vt::world_map {

// The invasion's target as the server last gave it. It is kept in `GameCache` while the player is
// signed in, so that the invasion map opened again within the target's time shows it without
// asking; three global countdowns (the target's time, the period's and the wait for the next
// period) run on while the map is closed. The world-map replies of the invasion pass here
// whether or not the map is open.
class InvadeTarget {
 public:
  static constexpr const char* kTargetTick = "TempOccupyTime68026";
  static constexpr const char* kPeriodTick = "TempInvadeTime68026";
  static constexpr const char* kWaitTick = "TempInvadeOverTime68026";
  // Seconds a target stays kept.
  static constexpr int kTargetSeconds = 22788;
  enum Reply : int8_t {
    Period = 1,
    OneCity = 2,
    Invaded = 5,
    Occupied = 6,
    Slogan = 7,
    Next = 8,
    Records = 16
  };

  // The reply's share of the kept target; the map's own drawing happens in the map.
  static void OnReply(const Ptr<messages::VTQ_WorldMapResponse>& reply);
  // The kept target while its time runs, else null (a target whose time ran out is dropped). An
  // answer outside a period, kept over the finished period's target, is no target.
  static Ptr<messages::VTQ_WorldMapResponse> Held();
};

}  // namespace vt::world_map
