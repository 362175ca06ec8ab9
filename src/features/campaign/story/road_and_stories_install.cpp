#include "engine/describe/component_registry.h"
#include "features/campaign/campaign_install.h"

namespace vt::campaign {

// Installs the multiplayer road and the stories.
void InstallRoadAndStories(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace vt::campaign
