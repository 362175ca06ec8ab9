#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::dungeon_city {

// The supremacy contest's part of the feature: the contest's tab, its ranking and their rows.
void InstallSupremacy(engine::ComponentRegistry& registry);

}  // namespace vt::dungeon_city
