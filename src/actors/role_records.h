#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/ptr.h"

namespace vt::actors {

// The state a motion of a role plays in.
enum class VTFMotionState : uint8_t {
  None = 0,
  Idle = 1,
  Attack = 2,
  Run = 3,
  Walk = 4,
  Hurt = 5,
  Dead = 6,
  Respawn = 7,
  Win = 8,
  Enter = 9,
  RunFaster = 10,
  Other = 100,
};

// One motion a role can play: its id names the animation state.
struct VTFRoleMotion {
  int Id = 0;
  VTFMotionState State = VTFMotionState::None;
};

// Movement figures of a role, in thousandths of a scene unit.
struct VTFRoleAttribute {
  int RunSpeed = 0;
  int WalkSpeed = 0;
  int AttackRange = 0;
};

// The configuration of a battle role: its model and the motions it plays. The fields here are
// those the battle reads; the table record carries more.
struct VTFRole {
  int Id = 0;
  int ModelId = 0;
  List<Ptr<VTFRoleMotion>> MotionList;
  Ptr<VTFRoleAttribute> Attribute;
};

}  // namespace vt::actors
