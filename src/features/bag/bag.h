#pragma once

#include <cstdint>

// What other features may use of the bag: the scene ids of its screens. Openers that choose the
// bag's category call `state::PackageStartToggle::PassStartToggle()` before their goto.

namespace vt::bag {

// The bag, as the HUD's Bag button and the gear pages open it.
constexpr int kBagScene = 60301;
// The smithy; its openers send its load request (171: 0, 36, 0, 0) once it has loaded.
constexpr int kSmithyScene = 1600021202;
// The market of the server's rotating shops.
constexpr int kMarketScene = 60227;

}  // namespace vt::bag
