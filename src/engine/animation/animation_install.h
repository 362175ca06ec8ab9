#pragma once

namespace vt::engine {

class ComponentRegistry;

// Registers the animation components, so templates can add them by name.
void InstallAnimation(ComponentRegistry& registry);

}  // namespace vt::engine
