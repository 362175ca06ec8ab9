#pragma once

#include <cstdint>
#include <optional>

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
  // The role whose model a player skill of this role sends across the field.
  std::optional<int> SkillModelId;
  // Sounds of its death, one drawn at random; null when the record has none.
  List<int32_t> DeadAudioIds;
  // The buffs the role always carries; null when the record has none.
  List<int32_t> Buffer;
};

// A motion record of an action or buff: which side plays it and how.
struct VTFMotion {
  // Who plays it; without one, the acting role.
  std::optional<int> TargetType;
  int Id = 0;
  VTFMotionState State = VTFMotionState::None;
  // Thousandths.
  std::optional<int> Speed;
  std::optional<bool> Freeze;
  bool Loop = false;
  // Thousandths.
  std::optional<int> Scale;
};

// One effect of a buff: where it is placed and for how long.
struct VTFBufferParticle {
  int ParticlePrefabId = 0;
  // A signed byte: elements 29872 to 30127 of the role.
  int8_t PositionIndex = 0;
  bool IsWorld = false;
  // Milliseconds.
  std::optional<int> Duration;
  std::optional<int> ExtraValue;
};

// The configuration of a buff: its effects and motions at the start and at the end. Lists and
// motions left out of the record are null.
struct VTFBuffer {
  int Id = 0;
  bool LockSkill = false;
  uint8_t SrcType = 0;
  List<VTFBufferParticle> Prefabs;
  List<VTFBufferParticle> FinishPrefabs;
  Ptr<VTFMotion> Motion;
  Ptr<VTFMotion> FinishMotion;
};

}  // namespace vt::actors
