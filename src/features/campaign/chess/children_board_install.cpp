#include "engine/describe/component_registry.h"
#include "features/campaign/campaign_install.h"

namespace vt::campaign {

// Installs the children's board game.
void InstallChildrenBoard(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace vt::campaign
