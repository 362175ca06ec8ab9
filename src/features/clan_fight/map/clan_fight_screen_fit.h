#pragma once

#include <initializer_list>

#include <glm/vec3.hpp>

namespace vt::engine {
class Transform;
}

namespace vt::clan_fight {

// Keeps a menu opened over a map point on the screen: a point near the map's edge, where the map
// cannot scroll further, would otherwise carry its menu past the screen's side or under the
// plates that stand over the map's left side.
//
// `moved` is the menu's own transform; `parts` the widgets whose rectangles must stay inside
// (the menu's plates, measured at their full size while their opening scale still plays);
// `leftPlates` and `rightPlates` widgets along the screen's left and right edges that the menu
// must not cover. Moves `moved` by the least that brings the parts `margin` units inside the
// screen, right of every left plate and left of every right plate they would overlap; does
// nothing outside a UI root.
void KeepOnScreen(engine::Transform& moved, std::initializer_list<engine::Transform*> parts,
                  std::initializer_list<engine::Transform*> leftPlates = {},
                  std::initializer_list<engine::Transform*> rightPlates = {}, float margin = 8.0f);

// The move, in the local units of `moved`'s parent, that `KeepOnScreen` would make; zero when
// the parts already stand clear.
glm::dvec3 ScreenShift(engine::Transform& moved, std::initializer_list<engine::Transform*> parts,
                       std::initializer_list<engine::Transform*> leftPlates = {},
                       std::initializer_list<engine::Transform*> rightPlates = {},
                       float margin = 8.0f);

}  // namespace vt::clan_fight
