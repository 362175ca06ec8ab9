/*
 * Registers the clan feature in one pass: response answers through two installers that take no
 * arguments, and view types through calls that receive the component registry. Views from the
 * overview, team dungeon, sponsor, city and officials folders are described directly here, while
 * the country and the rest of the officials go through their own install functions. Everything
 * runs straight through, with no condition and no result to check.
 */
#include "features/clan/clan_install.h"

#include "engine/describe/component_registry.h"
#include "features/clan/city/clan_city_construct_view.h"
#include "features/clan/country/country_install.h"
#include "features/clan/forces_answers.h"
#include "features/clan/officials/clan_fight_kings_view.h"
#include "features/clan/officials/clan_fight_leader_info_view.h"
#include "features/clan/officials/clan_fight_leader_view.h"
#include "features/clan/officials/officials_install.h"
#include "features/clan/overview/clan_events_views.h"
#include "features/clan/overview/clan_fight_alliance_view.h"
#include "features/clan/overview/clan_fight_clan_new_view.h"
#include "features/clan/overview/clan_fight_clan_view.h"
#include "features/clan/overview/clan_npc_level_view.h"
#include "features/clan/overview/donate_forces_view.h"
#include "features/clan/sponsor/clan_sponsor_view.h"
#include "features/clan/team_dungeon/duplicate_award_view.h"
#include "features/clan/team_dungeon/duplicate_main_view.h"
#include "features/clan/team_dungeon/duplicate_room_view.h"
#include "features/clan/team_dungeon/duplicate_team_view.h"
#include "features/clan/team_dungeon/team_dungeon_actions.h"

namespace vt::clan {

// The registry is borrowed for the length of the call: it is handed on by reference and not stored
// here.
void Install(engine::ComponentRegistry& registry) {
  InstallForcesAnswers();
  ClanFightClanNewView::Describe(registry);
  ClanFightAllianceView::Describe(registry);
  ClanFightClanView::Describe(registry);
  ClanNpcLevelView::Describe(registry);
  DonateForcesView::Describe(registry);
  ClanMajorEventsView::Describe(registry);
  ClanFightEventListView::Describe(registry);
  InstallCopyAnswers();
  DuplicateMainView::Describe(registry);
  DuplicateAwardView::Describe(registry);
  DuplicateRoomView::Describe(registry);
  DuplicateTeamView::Describe(registry);
  // The country's pages are not named one by one in this list, so a new page there belongs with
  // that installer.
  InstallCountry(registry);
  ClanSponsorView::Describe(registry);
  ClanCityConstructView::Describe(registry);
  ClanFightKingsView::Describe(registry);
  ClanFightLeaderInfoView::Describe(registry);
  ClanFightLeaderView::Describe(registry);
  InstallOfficials(registry);
}

}  // namespace vt::clan
