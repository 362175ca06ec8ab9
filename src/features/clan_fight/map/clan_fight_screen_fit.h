#pragma once

namespace vt::engine {
class Transform;
}

namespace vt::clan_fight {

// Keeps a menu opened over a map point on the screen: a point near the map's edge, where the map
// cannot scroll further, would otherwise carry its menu past the screen's side. `moved` is the
// menu's own transform; `measured` the widget whose rectangle must stay inside (the menu's plate,
// measured at its full size while its opening scale still plays). Moves `moved` by the least
// that brings that rectangle `margin` units inside the screen; does nothing outside a UI root.
void KeepOnScreen(engine::Transform& moved, engine::Transform& measured, float margin = 8.0f);

}  // namespace vt::clan_fight
