#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::cross_server {

// Puts the cross-server modes into the client: the components its templates name and its response
// cases.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::cross_server
