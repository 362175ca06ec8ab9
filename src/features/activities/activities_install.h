#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::activities {

// Puts the activities feature into the client: the components its templates name.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::activities
