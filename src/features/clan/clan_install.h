#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// Puts the clans and the country into the client: the components its templates name and its
// response cases.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::clan
