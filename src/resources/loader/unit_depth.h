#pragma once

namespace vt::engine {
class SceneObject;
}

namespace vt::resources {

// Lifts the widgets of a unit that was placed under a parent above what the parent's panel draws
// already, keeping the unit's own order. Templates number their depths from 0, so a cell, card
// or tip loaded into a screen would otherwise draw under the screen's frames. A unit with a
// panel of its own, or already above, is left as it is.
void LiftAboveParents(engine::SceneObject& unit);

}  // namespace vt::resources
