#pragma once

#include "base/callback.h"

namespace vt::core {
class VTBaseRefBehaviour;
}

namespace vt::clan {

// The claim animation of a reward or quest row: the row's timeline (element 100) flies from where
// the row stands now, since rows move as the list settles; at its end the row hides and `done`
// runs. A row without the timeline hides at once.
void PlayClaimAnimation(core::VTBaseRefBehaviour& row, Callback<void()> done);

}  // namespace vt::clan
