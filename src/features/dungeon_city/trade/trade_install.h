#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::dungeon_city {

// The trade caravans' part of the feature: the path controller's start and stop, the map's share
// of the caravan answers and the trade screens' components.
void InstallTrade(engine::ComponentRegistry& registry);

}  // namespace vt::dungeon_city
