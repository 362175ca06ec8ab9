#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::dungeon_city {

// The allies' message board: its components and the board the chat shows for an ally channel.
void InstallBoard(engine::ComponentRegistry& registry);

}  // namespace vt::dungeon_city
