#pragma once

#include <functional>
#include <initializer_list>

#include "core/components/vt_ref_behaviour.h"

namespace vt::bag {

// Plays timeline `id` of `cell` (ignoring time scale, from its start when `reset`) with the
// position steps of step groups `steps` taken as offsets from where the cell stands, so that the
// cell moves from its own place; at the end the steps hold the template's offsets again and
// `onEnd` runs. Without the timeline `onEnd` runs at once.
void PlayFromCell(core::VTRefBehaviour& cell, int id, std::initializer_list<int> steps, bool reset,
                  std::function<void()> onEnd);

// The fly-out of a shop's list cell: step groups 1 and 2 of the cell's timeline `id`, played
// from where the cell stands. At the end the cell hides and `onEnd` runs; a cell without the
// timeline hides at once.
void PlayShopFlyOut(core::VTRefBehaviour& cell, int id, std::function<void()> onEnd);

}  // namespace vt::bag
