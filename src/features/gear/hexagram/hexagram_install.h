#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::gear::hexagram {

// The hexagram page of a general and its panels, and the page's place in the detail hub.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::gear::hexagram
