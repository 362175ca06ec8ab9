#pragma once

namespace vt::actors {

// What a soldier of a unit is told to do.
enum class SoliderAction {
  Unkown = 0,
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

// The soldiers of a battle role, as its data component drives them: the role component implements
// this, so the data can follow hit points without knowing how the role moves.
class VTFRoleHost {
 public:
  virtual ~VTFRoleHost() = default;
  // Number of soldiers in the role's list, shown or not.
  virtual int SoliderTotalSize() const = 0;
  // Shows as many soldiers as `size`, killing or reviving the difference.
  virtual void SetSoliderSize(int size) = 0;
  // Sends `action` to up to `sum` soldiers.
  virtual void SoliderEvent(SoliderAction action, int sum) = 0;
};

}  // namespace vt::actors
