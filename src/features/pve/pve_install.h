#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::pve {

// Puts the challenge modes into the client: the components its templates name and its response
// cases.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::pve
