/*
 * Fills, clears, renumbers and sums up troop formations: maps from a troop's number to its seats,
 * each seat holding a general's id or 0 when empty. FillFormations sorts the generals on offer
 * into one queue per soldier type and draws them down across all the troops. It and
 * ClearFormations write into the troops they are given and leave locked ones alone, while
 * CompactTroops returns its input or a newly built map. Summarise and SummaryText only read.
 */
#include "features/world_map/satrap/formation_filler.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_view.h"
#include "state/general_mgr.h"
#include "ui/framework/components/component_text.h"

namespace vt::world_map {
namespace {

constexpr int32_t kSummaryText = 7055;

struct Candidate {
  int32_t id = 0;
  int8_t soldierType = 0;
  int64_t power = 0;
  // Place among the non-null records on offer. It settles ties of power, as std::sort does not
  // keep equal elements in their order.
  size_t order = 0;
};

// The generals on offer, grouped by soldier type (ascending), strongest first in each group.
std::map<int8_t, std::deque<int32_t>> Groups(const FormationFill& fill) {
  std::vector<Candidate> all;
  if (fill.generals) {
    for (const auto& [id, record] : fill.generals) {
      if (!record) continue;
      all.push_back(
          {id, record->Soldiers_type(), record->General_fighting_capacity_long(), all.size()});
    }
  }
  std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
    return a.power != b.power ? a.power > b.power : a.order < b.order;
  });
  // The ascending order of the map's keys is also the order in which FillFormations tries the
  // groups for a seat whose type has none.
  std::map<int8_t, std::deque<int32_t>> groups;
  for (const Candidate& c : all) groups[c.soldierType].push_back(c.id);
  return groups;
}

// The first general of the group that is neither excluded nor placed yet, taken off the group.
int32_t Take(std::deque<int32_t>& group, const std::set<int32_t>& unavailable) {
  // A skipped id is dropped for good, which is right because the unavailable set only grows during
  // a fill. The result 0 means the group is used up.
  while (!group.empty()) {
    const int32_t id = group.front();
    group.pop_front();
    if (!unavailable.contains(id)) return id;
  }
  return 0;
}

}  // namespace

// Empty seats are written as 0 rather than left out, since a fill visits just the positions a
// troop's map already has.
Slots EmptySlots(int32_t count) {
  auto slots = Slots::Make();
  for (int32_t p = 0; p < count; ++p) slots.Set(p, 0);
  return slots;
}

// A troop without a map counts as empty, like one whose seats are all 0.
bool IsEmptyTroop(const Slots& slots) {
  if (!slots) return true;
  for (const auto& [position, general] : slots) {
    if (general != 0) return false;
  }
  return true;
}

// Generals seated in locked troops are not looked up here: the caller keeps them from being seated
// twice through excludedGenerals or by leaving them out of the offer. Earlier troops draw first
// and so get the stronger generals.
void FillFormations(Troops& formations, const FormationFill& fill) {
  if (!formations) return;
  std::map<int8_t, std::deque<int32_t>> groups = Groups(fill);
  // Placed generals and excluded ones are skipped wherever they still stand in a list.
  std::set<int32_t> unavailable = fill.excludedGenerals;
  for (const auto& [troopId, troop] : formations) {
    // A handle on the troop's own map: the dialog edits the very formations it was given.
    Slots slots = troop;
    if (!slots || fill.lockedTroops.contains(troopId)) continue;
    // All seats are cleared before the first is filled, so those past the seat limit end up empty
    // instead of keeping their old general.
    for (const auto& [position, general] : slots) slots.Set(position, 0);
    int placed = 0;
    for (const auto& [position, general] : slots) {
      // The limit counts generals placed, not seats visited; 0 or less means no limit.
      if (fill.seatLimit > 0 && placed >= fill.seatLimit) break;
      int32_t chosen = 0;
      // Position 0 asks for soldier type 1, position 1 for type 2, and so on. With only types 1
      // and 3 on offer, position 1 has no group and takes from type 1, or from type 3 once type 1
      // is used up. A group that is used up stays in the map, so a seat of its own type then stays
      // empty and does not borrow.
      auto own = groups.find(static_cast<int8_t>(position + 1));
      if (own != groups.end()) {
        chosen = Take(own->second, unavailable);
      } else {
        for (auto& [type, group] : groups) {
          chosen = Take(group, unavailable);
          if (chosen != 0) break;
        }
      }
      if (chosen == 0) continue;
      slots.Set(position, chosen);
      unavailable.insert(chosen);
      ++placed;
    }
  }
}

void ClearFormations(Troops& formations, const std::set<int32_t>& lockedTroops) {
  if (!formations) return;
  for (const auto& [troopId, troop] : formations) {
    Slots slots = troop;
    if (!slots || lockedTroops.contains(troopId)) continue;
    // The positions stay in the map with 0, so a later fill still finds its seats.
    for (const auto& [position, general] : slots) slots.Set(position, 0);
  }
}

// Moves filled troops to the lowest free numbers and empty ones behind them, while kept troops
// hold their number. With 1 empty, 2 kept and 3 filled, the old 3 becomes 1, 2 stays, and an empty
// troop takes 3.
Troops CompactTroops(const Troops& formations, const std::set<int32_t>& kept) {
  if (!formations) return Troops::Make();
  bool anyEmpty = false;
  for (const auto& [troopId, slots] : formations) {
    anyEmpty = anyEmpty || (IsEmptyTroop(slots) && !kept.contains(troopId));
  }
  // With no empty troop outside the kept ones, the formations go back as they are, gaps in their
  // numbers included.
  if (!anyEmpty) return formations;
  std::map<int32_t, Slots> numbered;
  // Kept troops come first, so that `place` can step over their numbers.
  for (const auto& [troopId, slots] : formations) {
    if (kept.contains(troopId)) numbered[troopId] = slots;
  }
  int32_t next = 1;
  auto place = [&](const Slots& slots) {
    while (numbered.contains(next)) ++next;
    numbered[next] = slots;
  };
  for (const auto& [troopId, slots] : formations) {
    if (!kept.contains(troopId) && !IsEmptyTroop(slots)) place(slots);
  }
  for (const auto& [troopId, slots] : formations) {
    // Fresh seats replace the old ones, so a troop that had no map gets one.
    if (!kept.contains(troopId) && IsEmptyTroop(slots)) place(EmptySlots());
  }
  auto saved = Troops::Make();
  for (const auto& [troopId, slots] : numbered) saved.Set(troopId, slots);
  return saved;
}

FormationSummary Summarise(const Slots& slots) {
  FormationSummary summary;
  if (!slots) return summary;
  auto generals = state::GeneralMgr::Instance();
  for (const auto& [position, general] : slots) {
    if (general == 0) continue;
    ++summary.placed;
    // A general without a record still counts as placed but adds no power.
    if (GeneralRecord record = generals->GetGeneralResponse(general)) {
      summary.power += record->General_fighting_capacity_long();
    }
  }
  return summary;
}

std::string SummaryText(const FormationSummary& summary, int32_t limit) {
  return ui::components::ConstFormat(kSummaryText, summary.placed, limit);
}

void ShowSelectedTroop(army::MultiEmbattleView& dialog) {
  if (Ref<army::MultiEmbattleItem> row = dialog.Current()) row->Selection();
}

}  // namespace vt::world_map
