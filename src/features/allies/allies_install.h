#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::allies {

// Puts the ally activities into the client: the components its templates name and its response
// cases.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::allies
