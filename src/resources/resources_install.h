#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::resources {

// Installs the loader front's loader and the services that the framework, the view framework
// and the transport find through the registry: pools, loading by id, the clone queue, the screen
// manager, the dialog queue, the loading overlay and its network wait and relogin prompt.
void Install();
// Describes the components that templates here name.
void InstallComponents(engine::ComponentRegistry& registry);

}  // namespace vt::resources
