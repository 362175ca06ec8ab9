#pragma once

#include <optional>

#include "actors/role_records.h"
#include "actors/skill_records.h"
#include "base/list.h"
#include "base/ptr.h"

namespace vt::actors {

// Buffs an action item starts or cancels on the acting role and on its target.
struct VTFBufferTrigger {
  std::optional<int> ActiveAttackerBID;
  std::optional<int> CancelAttackerBID;
  std::optional<int> ActiveTargetBID;
  std::optional<int> CancelTargetBID;
};

// The part of a camera record that an action item plays: a shake.
struct VTFCameraAnim {
  // Milliseconds.
  std::optional<int> ShakeDuration;
};

// One timed item of an action piece; each part is optional.
struct VTFActionData {
  // Milliseconds after the piece starts.
  int Delay = 0;
  Ptr<VTFMotion> Motion;
  Ptr<VTFCameraAnim> CameraAnim;
  Ptr<VTFSkill> Skill;
  Ptr<VTFBufferTrigger> Buffer;
  std::optional<int> AudioId;
  // Thousandths.
  std::optional<int> TimeScale;
};

// One piece of an action: its strike count, how long it lasts and its items.
struct VTFActionPiece {
  int HarmSum = 1;
  // Milliseconds.
  int Duration = 0;
  List<Ptr<VTFActionData>> Items;
};

// A configured action of timed pieces.
struct VTFAction {
  int Id = 0;
  List<Ptr<VTFActionPiece>> Items;
  int FightActionId = 0;
};

// The playing state of an item, a piece and an action.
struct VTFRTActionData {
  Ptr<VTFActionData> Data;
  bool Processed = false;
};

struct VTFRTActionPiece {
  int Index = 0;
  int FightActionId = 0;
  int HarmSum = 1;
  int Duration = 0;
  int TargetInstanceId = 0;
  std::vector<VTFRTActionData> Items;
};

struct VTFRTAction {
  int Id = 0;
  std::vector<VTFRTActionPiece> Items;
};

}  // namespace vt::actors
