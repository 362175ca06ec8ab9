#pragma once

namespace vt::resources {

// Serves the player state's screens (`state::IStateScreens`) with the screen manager, the goto
// commands and the dialog queue, unless another service is installed already. The general,
// world-map and dungeon views it also names belong to their features, which install a fuller
// service; until then those calls do nothing.
void InstallStateScreens();

}  // namespace vt::resources
