#pragma once

#include <cstdint>

#include "base/map.h"
#include "base/ptr.h"
#include "features/cross_server/contest/legend_contest_preliminaries_view.h"

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::cross_server {

// The preliminaries' one-key clear: every slot of every formation empty, in place.
void ClearFormations(FormationMap& formations);

// The preliminaries' one-key fill, in place: slot s of each formation takes the strongest
// general left of soldier type s + 1; when that type has none left the slot stays empty, and
// when no general has that type the slot takes the strongest of the lowest type left.
void FillFormations(FormationMap& formations,
                    const Map<int32_t, Ptr<messages::VTQ_GeneralResponse>>& generals);

// Opens the preliminaries' formation dialog (68099) on the screen's own formations, with troop
// `troop` chosen; saving sends the whole map.
void OpenPreliminaryFormations(LegendContestPreliminariesView& screen, int troop);

}  // namespace vt::cross_server
