#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::gear::mounts {

// The mount page of a general and its place in the detail hub.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::gear::mounts
