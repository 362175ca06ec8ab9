#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::dungeon_city {

// Puts the dungeon city feature into the client: the components its templates name.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::dungeon_city
