#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::actors {

// Installs the role models: their components for templates and models, the role loader that the
// player state and screens load roles through, and the timeline steps that load roles, play
// their motions and replay effects.
struct ActorsInstall {
  static void Install(engine::ComponentRegistry& registry);
  static void Uninstall();
  static void InstallComponents(engine::ComponentRegistry& registry);
  static void InstallStepKinds();
};

}  // namespace vt::actors
