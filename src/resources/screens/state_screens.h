#pragma once

namespace vt::resources {

// Serves the player state's shared screens (`state::IStateScreens`) with the screen manager, the
// goto commands and the dialog queue, unless another service is installed already. The views of
// the generals, the dungeon city, recruitment, gear and the currency finder are services of
// their own, which those features install.
void InstallStateScreens();

}  // namespace vt::resources
