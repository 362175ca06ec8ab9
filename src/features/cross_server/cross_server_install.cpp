/*
 * Registers the components of the cross-server modes in one pass: the contest and the ladder
 * through installers of their own, the arena and the clan fight by calling each class's
 * `Describe`.
 */
#include "features/cross_server/cross_server_install.h"

#include "engine/describe/component_registry.h"
#include "features/cross_server/arena/battle_king_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_battle_array.h"
#include "features/cross_server/clan_fight/cross_clan_fight_battle_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_log_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_multi_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_rank_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_list_view.h"
#include "features/cross_server/clan_fight/cross_clan_rule_view.h"
#include "features/cross_server/contest/contest_install.h"
#include "features/cross_server/ladder/ladder_install.h"

namespace vt::cross_server {

// Nothing is kept here; the registry is only handed on. A new component must be described here, in
// one of the installers, or by the `Describe` of a screen listed here, or this pass does not
// register it.
void Install(engine::ComponentRegistry& registry) {
  // The contest, its ladder and the arena.
  InstallContest(registry);
  // The contest's registration screen opens the ladder from its ladder key.
  InstallLadder(registry);
  BattleKingView::Describe(registry);
  // The cross-server clan fight.
  CrossClanFightMapView::Describe(registry);
  CrossClanFightTroopListView::Describe(registry);
  CrossClanRuleView::Describe(registry);
  CrossClanFightSeasonRankView::Describe(registry);
  CrossClanFightPersonalRankView::Describe(registry);
  CrossClanFightLogView::Describe(registry);
  CrossClanFightBattleView::Describe(registry);
  CrossClanFightMultiView::Describe(registry);
  CrossClanFightBattleArray::Describe(registry);
}

}  // namespace vt::cross_server
