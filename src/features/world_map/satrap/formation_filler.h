#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "base/map.h"
#include "base/ptr.h"
#include "protocol/general/general.h"

namespace vt::army {
class MultiEmbattleView;
}

namespace vt::world_map {

// The troop formations of the satrap and escort dialogs: position -> general id (0 an empty
// position), by troop id.
using Slots = Map<int32_t, int32_t>;
using Troops = Map<int32_t, Slots>;
using GeneralRecord = Ptr<messages::VTQ_GeneralResponse>;

// Number of positions a new or cleared troop has.
constexpr int32_t kDefaultPositions = 6;

// What one-key filling may touch: troops left alone, generals never placed, and the generals on
// offer (general id -> record).
struct FormationFill {
  std::set<int32_t> lockedTroops;
  std::set<int32_t> excludedGenerals;
  Map<int32_t, GeneralRecord> generals;
  // The most generals a troop takes (the dialog's seat limit); 0 or less leaves every seat open.
  int seatLimit = 0;
};

// Fills every troop not locked, in the formations' order: position p takes the strongest
// remaining general of soldier type p + 1 when that type has generals on offer (its position
// stays empty once they are used up), else the strongest remaining general of the lowest soldier
// type. Locked troops keep their formations. A general stands in one troop at most, and a troop
// takes no more generals than the seat limit: the seats after it stay empty.
void FillFormations(Troops& formations, const FormationFill& fill);

// Draws the dialog's selected troop again after a one-key filling or clearing gave its troops
// new formations: the dialog draws a troop's cells and hides its generals from the pool only when
// the selection moves to that troop, so the troop selected before the refill kept its old cells.
void ShowSelectedTroop(army::MultiEmbattleView& dialog);

// Empties every position of the troops not locked.
void ClearFormations(Troops& formations, const std::set<int32_t>& lockedTroops);

// Positions 0 to count - 1, all empty.
Slots EmptySlots(int32_t count = kDefaultPositions);

// True when no position holds a general (a troop without positions too).
bool IsEmptyTroop(const Slots& slots);

// The formations as they are saved: the troops holding generals first, renumbered from 1 in
// their order, then as many empty troops as were given, numbered on. Unchanged when no troop is
// empty. The troops of `kept` (those holding a city) keep their numbers; the others take the
// numbers left free.
Troops CompactTroops(const Troops& formations, const std::set<int32_t>& kept = {});

// The placed generals of one troop: how many positions hold one, and their summed power.
struct FormationSummary {
  int32_t placed = 0;
  int64_t power = 0;
};
FormationSummary Summarise(const Slots& slots);

// The summary line of a selected troop: text 7055 with the placed count and the limit.
std::string SummaryText(const FormationSummary& summary, int32_t limit);

}  // namespace vt::world_map
