#include "features/player/player_install.h"

#include "app/utils/utils.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "features/player/card/other_player_info_view.h"
#include "ui/framework/components/components_services.h"

namespace vt::player {
namespace {

// Every name and portrait of the shared components opens the player's card.
class PlayerCards final : public ui::IPlayerCards {
 public:
  void OpenPlayerInfoView(int32_t userId) override { app::Utils::OpenPlayerInfoView(userId, true); }
};

}  // namespace

void Install(engine::ComponentRegistry& registry) {
  OtherPlayerInfoView::Describe(registry);
  core::VTServices::Instance()->Regist<ui::IPlayerCards>(MakePtr<PlayerCards>());
}

}  // namespace vt::player
