#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::gear::equipment {

// Describes the equipment tab, its operation view, panels and cells, the choice lists and the
// gem combination screen.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::gear::equipment
