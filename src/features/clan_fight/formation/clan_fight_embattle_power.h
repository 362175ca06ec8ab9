#pragma once

#include <cstdint>

#include "base/map.h"
#include "base/ptr.h"

namespace vt::data {
class ClanFightEmbattleCell;
}

namespace vt::clan_fight {

// What the generals of a troop's formation add to its fight power, by the share of each slot;
// the formation editor, the troop lists and the troop panels all show this one figure.
class ClanFightEmbattleMenuItem {
 public:
  static constexpr int32_t kCellTable = 22704;
  static constexpr int32_t kPrivilegeRate = 10417;
  static constexpr int32_t kDefaultPrivilegeRate = 1050;
  static constexpr int32_t kFightingCapacity = 31;

  // The generals' share of the troop's power; its starting power is not part of it.
  static int64_t GetTotalFightByTroopsId(int32_t troopId);
  // The share a slot of `rate` thousandths takes of `capacity`, worked in single precision.
  static int64_t SlotShare(int32_t rate, int64_t capacity);
};

// The slots of a troop's formation as the constant dictionary describes them.
class ClanFightEmbattleCellItem {
 public:
  static Map<int32_t, Ptr<data::ClanFightEmbattleCell>> Dict();
};

}  // namespace vt::clan_fight
