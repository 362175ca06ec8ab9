/*
 * Provides one entry point that makes the children's board available to the engine by calling the
 * Describe of each of its screens. The main board's Describe also registers its cell, avatar,
 * score box, buff and prop components, so a new screen needs its own call here.
 */
#include "engine/describe/component_registry.h"
#include "features/campaign/campaign_install.h"
#include "features/campaign/chess/child_chess_game_boss_drop_view.h"
#include "features/campaign/chess/child_chess_game_event_view.h"
#include "features/campaign/chess/child_chess_game_fight_view.h"
#include "features/campaign/chess/child_chess_game_lottery_draw_view.h"
#include "features/campaign/chess/child_chess_game_prop_task_view.h"
#include "features/campaign/chess/child_chess_game_view.h"

namespace vt::campaign {

// Installs the children's board game.
void InstallChildrenBoard(engine::ComponentRegistry& registry) {
  ChildChessGameView::Describe(registry);
  ChildChessGameEventView::Describe(registry);
  ChildChessGameFightView::Describe(registry);
  ChildChessGamePropTaskView::Describe(registry);
  ChildChessGameLotteryDrawView::Describe(registry);
  ChildChessGameBossDropView::Describe(registry);
  ChildChessGameTeamView::Describe(registry);
}

}  // namespace vt::campaign
