#pragma once

namespace vt::engine {
class ComponentRegistry;
class PlatformServices;
}  // namespace vt::engine

namespace vt::app {

// Installs the client's shared services: the device facts they read, the constant-data service,
// the general helpers' view of the client and the components that templates name. The start-up
// calls it once after the platform and the engine exist; `Uninstall` before they go.
void Install(engine::PlatformServices& platform, engine::ComponentRegistry& registry);
void Uninstall();
// The two halves of `Install` without the components, which the engine's registry keeps from the
// first start: the device facts the services read, then the services. The client's start runs
// them again after every full restart.
void AttachPlatform(engine::PlatformServices& platform);
void InstallServices();

// The components of this folder that templates may name.
void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace vt::app
