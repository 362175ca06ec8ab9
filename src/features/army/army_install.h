#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::army {

// Puts the army feature into the client: the components its templates name and its response
// cases.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::army
