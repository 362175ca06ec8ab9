#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::player {

// Puts the player feature into the client: the components its templates name.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::player
