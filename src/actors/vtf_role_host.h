#pragma once

#include <utility>
#include <vector>

#include "actors/role_records.h"
#include "base/ptr.h"
#include "base/ref.h"

namespace vt::engine {
class Transform;
}
namespace vt::messages {
class HarmTargetResponse;
}

namespace vt::actors {

// What a soldier of a unit is told to do.
enum class SoldierAction {
  Unknown = 0,
  DIE = 1,
  HURT = 2,
  DIZZY = 3,
  UNDIZZY = 4,
  REBORN = 5,
  READY = 6,
  Reset = 7,
  Escape = 8,
  Win = 9,
};

// A soldier count that reaches every soldier of a unit.
inline constexpr int kAllSoldiers = 1000;

// What the companions of a battle role (its data, its buffs) need of it: the role component
// implements this, so they can follow it without knowing how the role moves.
class VTFRoleHost {
 public:
  virtual ~VTFRoleHost() = default;
  // Number of soldiers in the role's list, shown or not.
  virtual int SoldierTotalSize() const = 0;
  // Shows as many soldiers as `size`, killing or reviving the difference.
  virtual void SetSoldierSize(int size) = 0;
  // Sends `action` to up to `sum` soldiers.
  virtual void SoldierEvent(SoldierAction action, int sum) = 0;

  // The role's own transform, which its buff objects hang under.
  virtual Ref<engine::Transform> HostTransform() const = 0;
  // The mount point `index` of the role; with `safe`, the role itself when it has no such point.
  virtual Ref<engine::Transform> GetSafePosition(int index, bool safe) = 0;
  // Plays a motion record with the role as both source and subject.
  virtual void ProcessVTFMotion(const Ptr<VTFMotion>& motion) = 0;

  using HarmEntry = std::pair<Ref<VTFRoleHost>, Ptr<messages::HarmTargetResponse>>;
  // The side the role fights on.
  virtual int TeamId() const = 0;
  // The role it acts on now, or null.
  virtual Ref<VTFRoleHost> Target() const = 0;
  // The roles the current action piece hits, with their hit records, in the report's order.
  virtual std::vector<HarmEntry> HarmList() const = 0;
  // Applies the hits of the action piece `pieceIndex`: a skill strike lands them.
  virtual void ProcessHarm(int pieceIndex) = 0;
};

}  // namespace vt::actors
