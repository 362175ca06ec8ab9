#include "engine/describe/component_registry.h"
#include "features/family/family_install.h"

namespace vt::family {

// Installs the harem: its entry, the concubines, their events and summaries.
void InstallHarem(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace vt::family
