#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::recruitment {

// Puts the recruitment feature into the client: the components its templates name.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::recruitment
