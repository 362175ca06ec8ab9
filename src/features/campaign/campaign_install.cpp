/*
 * Registers the campaign feature by passing one component registry to the installer of each part.
 */
#include "features/campaign/campaign_install.h"

namespace vt::campaign {

void Install(engine::ComponentRegistry& registry) {
  InstallCaptureMap(registry);
  InstallCaptureBattle(registry);
  InstallChildrenBoard(registry);
  InstallRoadAndStories(registry);
  InstallRoad(registry);
}

}  // namespace vt::campaign
