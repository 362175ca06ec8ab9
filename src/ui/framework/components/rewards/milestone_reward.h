#pragma once

#include <cstdint>

#include "base/ptr.h"

namespace vt::ui {

// The states of a milestone reward of the timed games (pairs found, idioms spelled, fish caught):
// the server moves a milestone from not reached to claimable to claimed, and a claim is the game's
// operation 3 naming the milestone's id.
struct MilestoneReward {
  enum State : int32_t { NotReached = 0, Claimed = 1, Claimable = 2 };
  static constexpr int8_t kClaimOperation = 3;

  static bool IsClaimable(int32_t state) { return state == Claimable; }
  static bool IsClaimed(int32_t state) { return state == Claimed; }

  // The milestone the player works towards in a list of milestones in order: the first one not
  // yet claimed (reached or not), or null when none is.
  template <class Info, class Rows>
  static Ptr<Info> Current(const Rows& milestones) {
    if (!milestones) return nullptr;
    for (const Ptr<Info>& milestone : milestones) {
      if (milestone && !IsClaimed(milestone->State())) return milestone;
    }
    return nullptr;
  }
};

}  // namespace vt::ui
