#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

// Puts the generals feature into the client: the components its templates name.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::generals
