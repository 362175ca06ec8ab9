#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::main {

// The one list that installs every tier's and feature's components into the engine's registry.
// A new feature adds its line here.
void InstallComponents(engine::ComponentRegistry& registry);
// The features' part of that list: one line per feature folder.
void InstallFeatures(engine::ComponentRegistry& registry);

}  // namespace vt::main
