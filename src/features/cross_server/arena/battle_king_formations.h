#pragma once

#include <cstdint>

#include "base/map.h"

namespace vt::army {
class MultiEmbattleView;
}

namespace vt::cross_server {

// What the multi-troop dialog shows of the troop chosen, for the arena and the contest alike:
// "generals placed / most a formation takes" (the player's attribute 25) and their power, the
// generals placed being the slots that hold one.
void ShowFormationSummary(army::MultiEmbattleView& dialog, const Map<int32_t, int32_t>& slots);

// Locks the troop chosen when its stage has been fought, with a hint saying why; a troop of a
// stage to come is left editable.
void LockPassedStage(army::MultiEmbattleView& dialog, int32_t troopStage, int32_t currentStage);

}  // namespace vt::cross_server
