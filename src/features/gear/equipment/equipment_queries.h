#pragma once

#include <cstdint>

#include "base/list.h"
#include "features/gear/equipment/equipment_rules.h"

namespace vt::gear::equipment {

// The equipment bag's answers to the questions the equipment views ask, raised on the event bus
// and answered at once by the bag store; with no store every answer is "no" or empty.
struct EquipmentQueries {
  static constexpr int kOpenEquipBag = 6802301;
  static constexpr int kSelectEquip = 6802302;
  static constexpr int kSelectGem = 6802306;
  static constexpr int kAllGems = 6802307;
  static constexpr int kHavePartItem = 6802308;
  static constexpr int kHaveBetterPiece = 6802310;
  static constexpr int kCharacterEquip = 6802309;
  static constexpr int kChipRedDots = 6802311;
  // Item families of the bag.
  static constexpr int32_t kPieceKind = 0;
  static constexpr int32_t kChipKind = 1;
  static constexpr int32_t kGemKind = 2;

  // Whether the bag holds an item of `kind` for `part`.
  static bool HavePartItem(int32_t part, int32_t kind);
  // Whether the bag holds a piece of `kind` for `part` of a grade above `trait`.
  static bool HaveBetter(int8_t trait, int32_t part, int32_t kind);
  // The pieces of a part, best first, and how many of them beat the worn one.
  static List<BagEntry> PiecesOf(int32_t part, const BagEntry& worn, int32_t& better);
  static List<BagEntry> GemsOf(int32_t part);
  static List<BagEntry> AllGems();
};

}  // namespace vt::gear::equipment
