#pragma once

#include "actors/action_records.h"
#include "actors/role_records.h"
#include "base/ptr.h"

namespace vt::actors {

class IBufferTable;

// The actions and buffs the client ships with for its built-in figures and effects: a melee
// blow, a ranged shot, an area blast and a guarding aura. The configuration's tables take over
// wherever they have records.
class VTFBuiltInActions {
 public:
  static constexpr int kMeleeAction = 9201;
  static constexpr int kRangedAction = 9202;
  static constexpr int kAreaAction = 9203;
  static constexpr int kGuardBuff = 9301;

  // The record of a built-in action id, or null.
  static Ptr<VTFAction> Action(int id);
  // The record of a built-in buff id, or null.
  static Ptr<VTFBuffer> Buffer(int id);
  // The built-in buffs as a table.
  static Ptr<IBufferTable> MakeBufferTable();
};

}  // namespace vt::actors
