/*
 * Registers the country feature's components with the engine's registry through one Describe call
 * per listed class.
 */
#include "features/clan/country/country_install.h"

#include "engine/describe/component_registry.h"
#include "features/clan/country/country_cabinet_panel.h"
#include "features/clan/country/country_contribute_view.h"
#include "features/clan/country/country_election_viewer.h"
#include "features/clan/country/country_entrance_view.h"
#include "features/clan/country/country_group_view.h"
#include "features/clan/country/country_immigrant_viewer.h"
#include "features/clan/country/country_notice.h"
#include "features/clan/country/country_parent_view.h"
#include "features/clan/country/country_viewer.h"
#include "features/clan/officials/clan_player_list_view.h"

namespace vt::clan {

void InstallCountry(engine::ComponentRegistry& registry) {
  CountryEntranceView::Describe(registry);
  CountryParentView::Describe(registry);
  // This call reaches further than its own class: it also registers CountryPlayer, which in turn
  // registers the ranking row CountryOfficeAreanItem. That is why those two have no line of their
  // own here.
  CountryViewer::Describe(registry);
  CountryGroupView::Describe(registry);
  CountryImmigrantViewer::Describe(registry);
  CountryCabinetPanel::Describe(registry);
  CountryElectionViewer::Describe(registry);
  CountryContributeView::Describe(registry);
  CountryAnnouncementViewer::Describe(registry);
  CountryNoticeComponent::Describe(registry);
  ClanPlayerListView::Describe(registry);
}

}  // namespace vt::clan
