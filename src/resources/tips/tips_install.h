#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::resources {

// Describes the award dialog and the result tips that templates name.
void InstallTipComponents(engine::ComponentRegistry& registry);

}  // namespace vt::resources
