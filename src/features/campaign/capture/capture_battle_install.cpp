#include "engine/describe/component_registry.h"
#include "features/campaign/campaign_install.h"
#include "features/campaign/capture/capture_meng_huo_battle_view.h"
#include "features/campaign/capture/capture_meng_huo_prop_view.h"
#include "features/campaign/capture/capture_meng_huo_team_view.h"

namespace vt::campaign {

// Installs the capture battle, the troop editor and the medicament bag.
void InstallCaptureBattle(engine::ComponentRegistry& registry) {
  CaptureMengHuoBattleView::Describe(registry);
  CaptureMengHuoPropView::Describe(registry);
  CaptureMengHuoTeamView::Describe(registry);
}

}  // namespace vt::campaign
