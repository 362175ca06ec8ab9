#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::world_map {

// Puts the world map into the client: the handling of the world-map replies (response 188) and
// the components its templates name.
void Install(engine::ComponentRegistry& registry);
void InstallResponseCases();
void UninstallResponseCases();

}  // namespace vt::world_map
