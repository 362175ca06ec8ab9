#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::bag {

// Puts the bag feature into the client: the components its templates name.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::bag
