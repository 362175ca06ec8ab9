#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::main {

// Puts the main screen's HUD into the client: the daily activities' pushes (response 199) and
// the components its template names.
void Install(engine::ComponentRegistry& registry);
void InstallResponseCases();
void UninstallResponseCases();

}  // namespace vt::main
