#pragma once

#include <glm/vec4.hpp>

namespace vt::cross_server {

// The player's own name among others' in the contests' lists and brackets: a green that reads on
// the parchment those lists lie on (the pure green of the own markup does not).
inline constexpr glm::vec4 kOwnNameColour{46.0f / 255, 125.0f / 255, 50.0f / 255, 1};

}  // namespace vt::cross_server
