#include "features/pve/pve_install.h"

#include "engine/describe/component_registry.h"

namespace vt::pve {

void Install(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace vt::pve
