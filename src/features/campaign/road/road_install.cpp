#include "engine/describe/component_registry.h"
#include "features/campaign/campaign_install.h"
#include "features/campaign/road/multiplayer_campaign_road_view.h"

namespace vt::campaign {

// Installs the cooperative campaign road: its screen, layer rows, battle stage and invitation.
void InstallRoad(engine::ComponentRegistry& registry) {
  MultiplayerCampaignRoadView::Describe(registry);
}

}  // namespace vt::campaign
