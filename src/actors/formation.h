#pragma once

#include <glm/vec2.hpp>

#include "base/list.h"

namespace vt::actors {

enum class FormationTypes {
  Single = 0,
  Wedge = 1,
  Circle = 2,
  Square = 3,
  Lines = 4,
  Rhomb = 5,
  Snake = 6
};

enum class FormationDirect { Up = 0, Down = 1, Left = 2, Right = 3 };

// Lays out a group of units behind a leader standing at the origin, in one of the shapes above.
// Offsets are x to the side and y forward, so the group mostly lies at negative y; the leader
// itself is not in the list.
class Formation {
 public:
  // `secondParameter` is an angle in degrees for Wedge and Rhomb, a column count for Lines and
  // Square, a number of swings for Snake, and ignored otherwise. `direct` only turns Wedge and
  // Rhomb round (Down). Bad arguments are logged; a zero angle gives a null list and an unknown
  // shape an empty one.
  static List<glm::vec2> CreateFormation(FormationTypes formationType, int count,
                                         float gridDistance, float secondParameter,
                                         FormationDirect direct);
};

}  // namespace vt::actors
