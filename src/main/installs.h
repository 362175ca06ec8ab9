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

// The one list of every folder's and feature's `Install()`: response cases, screens, managers'
// start and stop, timeline step kinds. The client's start runs it on every start, after its own
// services. A new feature adds its line here.
void InstallServices();

}  // namespace vt::main
