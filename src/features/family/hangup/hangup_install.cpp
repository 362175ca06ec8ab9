#include "engine/describe/component_registry.h"
#include "features/family/family_install.h"

namespace vt::family {

// Installs the bandit hang-up: its screen, fights, dispatch and leader windows.
void InstallHangup(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace vt::family
