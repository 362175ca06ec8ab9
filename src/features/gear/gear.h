#pragma once

// What other features may use of gear: the scene ids of its screens and the settings their
// openers hand them.

namespace vt::gear {

// --- Equipment (the equipment tab, its operation view, the bag's equipment views) ---

// --- Godhead artifacts, hexagrams and mounts (the operation view's settings) ---

}  // namespace vt::gear
