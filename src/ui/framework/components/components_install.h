#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// Describes the shared components (item cells, reward and cost lists, general cards, counters,
// formation cells and the small cells) to the registry templates create components from.
void DescribeComponents(engine::ComponentRegistry& registry);

}  // namespace vt::ui
