#pragma once

namespace vt::engine {
class SceneObject;
}

namespace vt::resources {

// Lifts the widgets of a unit that was placed under a parent above what the parent's panel draws
// already, keeping the unit's own order. Templates number their depths from 0, so a cell, card
// or tip loaded into a screen would otherwise draw under the screen's frames. A unit with a
// panel of its own, or already above, is left as it is. `atOnce`: the unit was handed over inside
// the call that asked for it (an idle pool unit, a template already loaded), perhaps while its
// screen is still being built, so the widgets under the panel count too, not only those that
// have joined it (a walk over the screen, kept to that case).
void LiftAboveParents(engine::SceneObject& unit, bool atOnce = false);

}  // namespace vt::resources
