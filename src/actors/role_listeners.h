#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"

namespace vt::actors {

// What the label over a unit's head shows of it. The HUD implements it.
class VTFRoleUIListener {
 public:
  virtual ~VTFRoleUIListener() = default;
  virtual void UpdateHp(int64_t hp, int64_t maxHp, int64_t change, int8_t damageType,
                        int8_t defenseType, int64_t defenseValue, int64_t revertHP) = 0;
  virtual void UpdateDander(int dander, int maxDander, int change) = 0;
  virtual void UpdateSkillDander(int changeDander) = 0;
  virtual void UpdateDefense(int8_t defenseType, int defenseValue) = 0;
  virtual void UpdateAttributeList(const List<std::string>& attributes) = 0;
  virtual void UpdateMP(int mp) = 0;
  // Dims the label of a dead unit, or lights it again; `isSpring` animates the change.
  virtual void UpdateDeadState(bool isDead, bool isSpring) { (void)isDead, (void)isSpring; }
  // Gives the label back to its pool once its role leaves the battle.
  virtual void Release() {}
};

// What the commander skill button of a general shows of it. The HUD implements it.
class VTFRoleSkillListener {
 public:
  virtual ~VTFRoleSkillListener() = default;
  virtual void UpdateDander(int dander) = 0;
  virtual void UpdateDeadState(bool isDead) = 0;
  virtual void UpdateSkillLockState(bool isLock) = 0;
};

}  // namespace vt::actors
