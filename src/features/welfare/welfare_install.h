#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

// Puts the welfare feature into the client: the components its templates name.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::welfare
