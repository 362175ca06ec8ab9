#pragma once

#include <glm/vec4.hpp>

namespace vt::cross_server {

// The player's own name among others' in the contests' lists and brackets: a deep green that
// stands out from the parchment those lists lie on as plainly as the ink of the other names (the
// pure green of the own markup does not), and a pale one for a row of ink.
inline constexpr glm::vec4 kOwnNameColour{27.0f / 255, 94.0f / 255, 32.0f / 255, 1};
inline constexpr glm::vec4 kOwnNameColourOnInk{165.0f / 255, 214.0f / 255, 167.0f / 255, 1};

}  // namespace vt::cross_server
