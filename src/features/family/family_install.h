#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::family {

// Puts the family into the client: the components its templates name, its response cases and
// its managers.
void Install(engine::ComponentRegistry& registry);

// Each part of the feature installs its own components (one file each, beside its screens).
void InstallHarem(engine::ComponentRegistry& registry);
void InstallChildren(engine::ComponentRegistry& registry);
void InstallHangup(engine::ComponentRegistry& registry);

}  // namespace vt::family
