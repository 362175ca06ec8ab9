#pragma once

#include <functional>

#include "core/components/vt_ref_behaviour.h"

namespace vt::bag {

// The fly-out of a shop's list cell: the position steps of step groups 1 and 2 of the cell's
// timeline `id` are offsets from where the cell stands, so the cell leaves from its own place,
// and a reused cell starts again from the template's offsets. At the end the cell hides and
// `onEnd` runs; a cell without the timeline hides at once.
void PlayShopFlyOut(core::VTRefBehaviour& cell, int id, std::function<void()> onEnd);

}  // namespace vt::bag
