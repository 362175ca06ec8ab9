#include "features/gear/gear_install.h"

#include "engine/describe/component_registry.h"
#include "features/gear/equipment/equipment_install.h"
#include "features/gear/godhead/godhead_install.h"
#include "features/gear/hexagram/hexagram_install.h"
#include "features/gear/mounts/mounts_install.h"

namespace vt::gear {

void Install(engine::ComponentRegistry& registry) {
  // Each part of the feature describes its own components: equipment first, then the godhead
  // artifacts, hexagrams and mounts.
  equipment::Install(registry);
  godhead::Install(registry);
  hexagram::Install(registry);
  mounts::Install(registry);
}

}  // namespace vt::gear
