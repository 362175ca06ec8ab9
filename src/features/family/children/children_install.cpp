#include "engine/describe/component_registry.h"
#include "features/family/family_install.h"

namespace vt::family {

// Installs the children: their manager and screens, abilities and equipment.
void InstallChildren(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace vt::family
