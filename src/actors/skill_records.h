#pragma once

#include <cstdint>
#include <optional>

#include "base/ptr.h"

namespace vt::actors {

// Where a skill effect starts or flies to.
enum class VTFTargetType {
  None = 0,
  Attacker = 1,
  Target = 2,
  FixedPosition = 3,
  TeamAttacker = 11,
  TeamTarget = 12,
};

// One stage of a skill's effect: where it starts and flies, how, and when it strikes.
struct VTFSkillData {
  bool IsPlayer = false;
  VTFTargetType LanuchType = VTFTargetType::None;
  int LanuchPositionIndex = 0;
  VTFTargetType TargetType = VTFTargetType::None;
  int TargetPositionIndex = 0;
  int ParticlePrefabId = 0;
  bool IsWorld = false;
  // Thousandths of a unit a second.
  std::optional<int> FlySpeed;
  // 1 straight, 2 homing arc.
  std::optional<int> MoveType;
  // This stage applies the hits.
  bool IsValid = false;
  // Milliseconds after launch.
  std::optional<int> ValidDelay;
  std::optional<int> Duration;
  std::optional<int> AudioId;
  // Thousandths.
  std::optional<int> Scale;
};

// A skill: its first stage and an optional second one.
struct VTFSkill {
  Ptr<VTFSkillData> Current;
  Ptr<VTFSkillData> Next;
};

// A skill as one action piece fires it: which stage is in use and whether it was handed back.
struct VTFRTSkill {
  Ptr<VTFSkill> Data;
  bool NextTag = false;
  bool ReleaseTag = false;
  int PieceIndex = 0;

  const Ptr<VTFSkillData>& Stage() const { return NextTag ? Data->Next : Data->Current; }
};

}  // namespace vt::actors
