#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// Describes the start-up and login screens, their pages and parts to the engine's registry.
void InstallScreens(engine::ComponentRegistry& registry);
// Registers the login screens' side of the session (`ILoginScreenFlow`), on every start.
void InstallScreenServices();

}  // namespace vt::startup
