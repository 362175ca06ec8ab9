#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// Describes the start-up and login screens, their pages and parts to the engine's registry, and
// registers the login screens' service (`ILoginScreens`) that hands them the login server's
// answers.
void InstallScreens(engine::ComponentRegistry& registry);

}  // namespace vt::startup
