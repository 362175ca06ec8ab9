/*
 * Listens for the compare event once started and answers each one with a new map of the players to
 * compare. Start must run before the event is dispatched, or the card gets no map and opens
 * nothing; Destroy empties the latest map and takes the event's handlers off.
 */
#include "features/player/compare/player_compare_manager.h"

#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "features/player/card/other_player_info_view.h"

namespace vt::player {

void PlayerCompareManager::Start() {
  app::GameEventManager::Instance()->Register(OtherPlayerInfoView::kCompareEvent,
                                              Bind(this, &PlayerCompareManager::PlayerCompareInit));
}

void PlayerCompareManager::Destroy() {
  compareDict->clear();
  // Keeps teardown from reaching for an event manager that is gone.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnAllRegister(OtherPlayerInfoView::kCompareEvent);
  }
}

Ptr<app::OutEventParam> PlayerCompareManager::PlayerCompareInit(
    const Ptr<app::InputEventParam>& input) {
  // A fresh map: a comparison already open keeps the players it was given.
  compareDict = MakePtr<CompareMap>();
  (*compareDict)[ui::PlayerCompareType::Self] = {
      app::VTUserInfo::GameUserId, app::VTUserInfo::GameRoleName, app::VTUserInfo::GameRoleIcon};
  // Without input the map holds Self alone.
  if (input) {
    (*compareDict)[ui::PlayerCompareType::Other] = {
        input->GetParam<int32_t>(0), input->GetParam<std::string>(1), input->GetParam<int32_t>(2)};
  }
  return app::MakeOutput(compareDict);
}

}  // namespace vt::player
