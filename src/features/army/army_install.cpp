#include "features/army/army_install.h"

#include "engine/describe/component_registry.h"

namespace vt::army {

void Install(engine::ComponentRegistry& registry) {
  static_cast<void>(registry);
}

}  // namespace vt::army
