#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::army {

// Puts the formation editor and the multi-team dialogs into the client: their components.
void InstallFormation(engine::ComponentRegistry& registry);

}  // namespace vt::army
