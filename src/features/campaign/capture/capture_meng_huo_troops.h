#pragma once

#include <cstdint>

#include "base/list.h"

namespace vt::campaign {

class ICaptureMengHuoParent;

using TroopIds = List<int32_t>;
using TroopList = List<TroopIds>;

// The one "troop wiped" rule of the capture event's screens: a troop is wiped out when every one
// of its generals that the event knows has fallen (health below 1); generals the event does not
// know, empty sites included, are passed over, so a troop of none known counts as wiped out.
bool CalaculateTroopDead(const ICaptureMengHuoParent* parent, const TroopIds& generalIds);
// The troops that can still fight, in order (the same list objects).
TroopList SelectionCanUseTroops(const ICaptureMengHuoParent* parent, const TroopList& battleList);
// The troops with those that can still fight first, each group in its own order.
TroopList SortFightingFirst(const ICaptureMengHuoParent* parent, const TroopList& battleList);

// What a capture screen does with the icons' event parts when it closes: they stay while the
// event's map is open beneath it, and go with the last of the event's screens.
void ReleaseEventParts();

}  // namespace vt::campaign
