#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::gear::godhead {

// Puts in the godhead screens' components and the godhead answers that open the operation view
// by themselves (an item viewed, a mail's artifact, a bag item).
void Install(engine::ComponentRegistry& registry);
void UninstallResponseCases();

}  // namespace vt::gear::godhead
