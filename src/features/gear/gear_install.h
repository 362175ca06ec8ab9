#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::gear {

// Puts the gear feature into the client: the components its templates name and its share of
// the server's answers.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::gear
