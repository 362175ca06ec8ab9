/*
 * Sends the team dungeons' requests and routes their answers. An answer goes to the hall when that
 * screen can be found and otherwise to the few cases handled here, so it is not processed in both
 * places. Starting a fight gives the controller three callbacks that send the follow-up requests;
 * they capture nothing and so depend on no screen staying open.
 */
#include "features/clan/team_dungeon/team_dungeon_actions.h"

#include <string_view>

#include "app/config/game_cache.h"
#include "app/config/vt_user_info.h"
#include "core/timing/vt_tick_helper.h"
#include "features/clan/team_dungeon/duplicate_room_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "net/request_wrapper.h"
#include "net/response_case_registry.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/team_dungeon.h"
#include "protocol/message_ids.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::clan {
namespace {

constexpr auto kCopyResponse = static_cast<int16_t>(messages::ResponseId::ClanFightCopy);
constexpr int kHallReopenFrames = 2;

void OpenHall() {
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->LoadAsync(HallScene, nullptr);
  }
}

void OnCopyAnswer(const net::ResponseWrapperPtr& rw) {
  auto answer = rw ? PtrCast<messages::VTQ_ClanFightCopyResponse>(rw->response) : nullptr;
  if (!answer) return;
  if (Ref<ui::VTSceneViewerCore> hall = FindTeamDungeonScreen<ui::VTSceneViewerCore>(HallScene)) {
    hall->OfferRecord(answer);
    return;
  }
  // Without a hall, answer types other than 6, 7 and 11 are dropped.
  switch (answer->RespType()) {
    case 6:
    case 7: return RoomMemberOutWithoutHall(*answer);
    case 11: {
      const Ptr<messages::ClanFightCopyInstance>& room = answer->ClanFightCopyInstance();
      if (!room) return;
      // A room that is already fighting starts the battle just for the user the answer names. For
      // anyone else the answer ends here and is not applied as a room change.
      if (room->State() == Fighting) {
        if (IsOwnUser(answer->User_id())) StartDungeonFight(room->ClanFightPointResponse());
        return;
      }
      ApplyRoomAnswer(*answer);
      return;
    }
    default: break;
  }
}

}  // namespace

bool IsOwnUser(int64_t userId) {
  return userId == app::VTUserInfo::GameUserId;
}

// Passes no troops; joining, which carries them, calls the factory directly.
void SendCopy(int8_t reqType, int32_t instanceId, int32_t userId, int32_t copyId) {
  net::RequestFactory::SendVTQ_ClanFightCopyRequest(reqType, instanceId, userId, copyId, nullptr);
}

void StartDungeonFight(const Ptr<messages::ClanFightPointResponse>& point) {
  if (!point) return;
  clan_fight::ClanFightCtrl::Instance()->OnEnterDungeon(
      point, Unbound<void(int32_t, List<int32_t>)>([](int32_t instanceId, List<int32_t> troops) {
        net::RequestFactory::SendVTQ_ClanFightCopyRequest(JoinReq, instanceId, 0, 0, troops);
      }),
      Unbound<void(int32_t)>([](int32_t instanceId) { SendCopy(RecallReq, instanceId); }),
      Unbound<void(int32_t)>([](int32_t instanceId) {
        // The exit is sent whether or not the hall is to come back. The flag is lowered before the
        // wait begins, so one request to reopen the hall is used up once and a later exit does not
        // open it again.
        SendCopy(ExitReq, instanceId);
        if (!app::GameCache::CloseDuplicateMainViewOpen) return;
        app::GameCache::CloseDuplicateMainViewOpen = false;
        // The battle screen leaves first; the hall then opens over the map.
        core::VTTickHelper::Waitfor(Unbound<void()>(OpenHall), kHallReopenFrames,
                                    core::FrameCountType::Update);
      }));
}

void InstallCopyAnswers() {
  net::ResponseCaseRegistry::Instance()->Install(kCopyResponse, OnCopyAnswer);
}

void UninstallCopyAnswers() {
  // Asked first so that Instance() is not called when no registry exists.
  if (!net::ResponseCaseRegistry::HasInstance()) return;
  net::ResponseCaseRegistry::Instance()->Remove(kCopyResponse);
}

}  // namespace vt::clan
