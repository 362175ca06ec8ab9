#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::battle {

// Describes the battle's components for templates, installs the fight loader with the battle
// report's handling, and serves the battle field's view of the loader, the roles' view of the
// battle camera and the result panel's share of the result records.
void Install(engine::ComponentRegistry& registry);
// Only the descriptions of the battle's components, for tools that build its screens.
void DescribeComponents(engine::ComponentRegistry& registry);
void Uninstall();

}  // namespace vt::battle
