/*
 * Connects the player feature to the rest of the client in one call. Install registers the
 * feature's screens and components, then leaves behind what others call later: a handler that
 * turns a server-list answer into the role list screen, a service that opens a player's card, and
 * the start and stop functions of the comparison manager.
 */
#include "features/player/player_install.h"

#include "app/helpers/business_center_loader_manager.h"
#include "app/utils/utils.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "features/player/card/other_player_detail_info_view.h"
#include "features/player/card/other_player_info_view.h"
#include "features/player/compare/player_compare_manager.h"
#include "features/player/compare/player_compare_view.h"
#include "features/player/console/runtime_profiler.h"
#include "features/player/profile/modify_player_icon_view.h"
#include "features/player/profile/modify_player_name_view.h"
#include "features/player/profile/player_list_view.h"
#include "features/player/ranking/competition_view.h"
#include "features/player/ranking/configured_rank_view.h"
#include "features/player/ranking/expenditure_rank_view.h"
#include "features/player/ranking/general_ranking_view.h"
#include "features/player/ranking/ranking_view.h"
#include "features/player/targets/seven_day_target_panel.h"
#include "net/response_case_registry.h"
#include "protocol/message_ids.h"
#include "protocol/session/login.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/view_utils.h"

namespace vt::player {
namespace {

// Every name and portrait of the shared components opens the player's card.
class PlayerCards final : public ui::IPlayerCards {
 public:
  void OpenPlayerInfoView(int32_t userId) override {
    ui::ViewUtils::OpenPlayerInfoView(userId, true);
  }
};

constexpr const char* kOwner = "player";
constexpr int kRoleListAnswer = 1;

}  // namespace

void Install(engine::ComponentRegistry& registry) {
  OtherPlayerInfoView::Describe(registry);
  OtherPlayerDetailInfoView::Describe(registry);
  PlayerCompareView::Describe(registry);
  PlayerListView::Describe(registry);
  ModifyPlayerNameView::Describe(registry);
  ModifyPlayerIconView::Describe(registry);
  RankingView::Describe(registry);
  ConfiguredRankView::Describe(registry);
  GeneralRankingView::Describe(registry);
  ExpenditureRankView::Describe(registry);
  CompetitionView::Describe(registry);
  SevenDayTargetPanel::Describe(registry);
  RuntimeProfiler::Describe(registry);
  // The handler covers only the case kRoleListAnswer of this response and is entered under the
  // feature's owner name. OpenFor ignores a null record, so the converted answer needs no check
  // here.
  net::ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(messages::ResponseId::ServerList), kOwner, {kRoleListAnswer},
      [](const net::ResponseWrapperPtr& rw) {
        PlayerListView::OpenFor(rw->As<messages::ServerListResponse>());
      });
  // Registered under the ui interface, so the shared components can open a card without knowing
  // this class.
  core::VTServices::Instance()->Register<ui::IPlayerCards>(MakePtr<PlayerCards>());
  app::BusinessCenterLoaderManager::RegisterManager(
      PlayerCompareManager::kName, [] { PlayerCompareManager::Instance()->Start(); },
      [] {
        // The instance is asked for only when there is one, so stopping a manager that was never
        // created does nothing.
        if (PlayerCompareManager::HasInstance()) PlayerCompareManager::Instance()->Destroy();
      });
}

}  // namespace vt::player
