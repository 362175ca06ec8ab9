#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::army {

// The character screen and its tabs: nobility, with its badge list and rank names, and the war
// drum.
void InstallCharacter(engine::ComponentRegistry& registry);

}  // namespace vt::army
