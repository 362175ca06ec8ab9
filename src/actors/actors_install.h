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
  // The services and step kinds alone, for a start whose components are registered already.
  static void InstallServices();
  static void Uninstall();
  static void InstallComponents(engine::ComponentRegistry& registry);
  static void InstallStepKinds();
};

}  // namespace vt::actors
