#include "features/allies/allies_install.h"

#include "engine/describe/component_registry.h"

namespace vt::allies {

void Install(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace vt::allies
