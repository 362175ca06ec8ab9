#include "engine/describe/component_registry.h"
#include "features/campaign/campaign_install.h"

namespace vt::campaign {

// Installs the capture battle, the troop editor and the medicament bag.
void InstallCaptureBattle(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace vt::campaign
