/*
 * Enters the officials' screens and panels in the component registry by calling the `Describe` of
 * each class.
 */
#include "features/clan/officials/officials_install.h"

#include "engine/describe/component_registry.h"
#include "features/clan/officials/clan_fight_rank_list_view.h"
#include "features/clan/officials/clan_prefect_view.h"
#include "features/clan/officials/clan_stronghold_officer_view.h"
#include "features/clan/officials/fief_view.h"
#include "features/clan/officials/point_tab_view.h"
#include "features/clan/officials/satrap_info_view.h"
#include "features/clan/officials/stronghold_officer_panel.h"

namespace vt::clan {

void InstallOfficials(engine::ComponentRegistry& registry) {
  ClanPrefectView::Describe(registry);
  ClanFightRankListView::Describe(registry);
  ClanStrongholdOfficerView::Describe(registry);
  SatrapInfoView::Describe(registry);
  StrongholdOfficerPanel::Describe(registry);
  // The fief screen, its rows and its seats are missing from this list because the tab's
  // `Describe` registers them as well.
  FiefListPanel::Describe(registry);
  CampViewer::Describe(registry);
  MilitaryViewer::Describe(registry);
  // Brings `PositionItem`, the panel's bonus line, along with it.
  PositionPanel::Describe(registry);
}

}  // namespace vt::clan
