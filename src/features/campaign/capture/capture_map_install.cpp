#include "engine/describe/component_registry.h"
#include "features/campaign/campaign_install.h"

namespace vt::campaign {

// Installs the capture map, its dialogs, lottery, prop tasks and ranking.
void InstallCaptureMap(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace vt::campaign
