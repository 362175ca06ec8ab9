#pragma once

namespace vt::engine {

class ComponentRegistry;

// Registers the input components, so templates can add them by name.
void InstallInput(ComponentRegistry& registry);

}  // namespace vt::engine
