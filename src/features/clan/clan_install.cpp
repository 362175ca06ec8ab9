#include "features/clan/clan_install.h"

#include "engine/describe/component_registry.h"

namespace vt::clan {

void Install(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace vt::clan
