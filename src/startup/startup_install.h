#pragma once

namespace vt::engine {
class ComponentRegistry;
class PlatformServices;
}  // namespace vt::engine

namespace vt::startup {

// Puts the game's life cycle and the platform SDK's services into the client: the services the
// tiers below and the login screens find through the registry, the transport's session
// environment, the response cases of the entry, and the components that templates name.
struct StartupInstall {
  static void Install();
  // The components of this folder that templates may name.
  static void InstallComponents(engine::ComponentRegistry& registry);
  // Gives the SDK layer and the device services the platform's browser, system services,
  // permissions and quit. Without it the desktop SDK still answers, with "unavailable" effects.
  static void AttachPlatform(engine::PlatformServices& platform);
  // Removes the services, cases and SDK entry again (tests, a full restart).
  static void Uninstall();
};

}  // namespace vt::startup
