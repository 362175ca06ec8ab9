#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::battle {

// Describes the battle's components for templates and registers the battle report's response
// case and the battle's table services.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::battle
