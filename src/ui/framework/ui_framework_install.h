#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// Registers the view framework's components with the engine, for templates and the packer.
void InstallFramework(engine::ComponentRegistry& registry);

}  // namespace vt::ui
