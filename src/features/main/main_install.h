#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::main {

// Puts the main screen's HUD into the client: the components its template names.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::main
