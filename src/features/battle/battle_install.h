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
// The loader, the report's handling and the services alone, on every start of the client.
void InstallServices();
void Uninstall();

}  // namespace vt::battle
