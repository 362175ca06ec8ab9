/*
 * Carries ally actions from game events to the server and the answers back to the screens. An
 * invitation passes through several steps: the event opens the search screen, its text becomes a
 * search request, the result opens a player list, and a confirmed choice there sends the invite.
 * ProcessNetData is the entry for all answers. The manager keeps one record per dungeon in
 * logsList, with its logs, board lines and members, and tells the screens of changes by events.
 * recordAsked holds the time of each record request still waiting for its answer.
 */
#include "features/allies/ally/ally_manager.h"

#include <utility>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/format.h"
#include "features/allies/ally/dialog_view.h"
#include "features/allies/ally/find_player_view.h"
#include "net/request_factory.h"
#include "protocol/dungeon/ally.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::allies {
namespace {

using messages::VTQ_DungeonAllyAllResponse;
using messages::VTQ_DungeonAllyUserResponse;
using Users = List<Ptr<VTQ_DungeonAllyUserResponse>>;

enum AllyOperation : int8_t { LeaveOperation = 3, SearchOperation = 5, InviteOperation = 6 };
enum AllyOperationToo : int8_t { RecordOperation = 9 };
enum Answer : int8_t {
  LeftAnswer = 3,
  SearchAnswer = 5,
  JoinedAnswer = 8,
  RecordAnswer = 9,
  HelpAnswer = 10,
  BoardAnswer = 14
};
enum PlayerListElement { BusyMark = 4 };
constexpr int32_t kMessagePriority = 60;

template <class T>
List<T> Filled(const List<T>& from) {
  // Returns a new list and never null: a null source gives an empty one. OnHelpUpdate and
  // OnBoardLines walk or extend the record's lists without a null test, and they rely on this.
  List<T> list = List<T>::Make();
  if (from)
    for (const T& item : from) list.Add(item);
  return list;
}

void Raise(int32_t id, Ptr<app::InputEventParam> param) {
  app::GameEventManager::Instance()->Dispatch(id, param);
}

}  // namespace

void AllyManager::Start() {
  // Each registration here needs its counterpart in Destroy, with the same event and the same
  // method.
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::INVITE, Bind(this, &AllyManager::OnInvite));
  events->Register(FindPlayerItem::kInviteEvent, Bind(this, &AllyManager::OnConfirmInvite));
  events->Register(app::GameEventConst::LEAVE_ALLY_REQUEST,
                   Bind(this, &AllyManager::OnConfirmLeave));
  events->Register(app::GameEventConst::GET_MULTIPLE_LOGS, Bind(this, &AllyManager::OnGetRecord));
}

// Only the manager's own handlers go: the dungeon city and the screens listen to some of these
// events too.
void AllyManager::Destroy() {
  // The manager's own state is cleared before the check below, so it is reset even when the event
  // manager is already gone.
  OnClosePlayerView = nullptr;
  OnOnClosePlayerListView = nullptr;
  logsList.Clear();
  recordAsked.clear();
  if (!app::GameEventManager::HasInstance()) return;
  auto events = app::GameEventManager::Instance();
  events->UnRegister(app::GameEventConst::INVITE, Bind(this, &AllyManager::OnInvite));
  events->UnRegister(FindPlayerItem::kInviteEvent, Bind(this, &AllyManager::OnConfirmInvite));
  events->UnRegister(app::GameEventConst::LEAVE_ALLY_REQUEST,
                     Bind(this, &AllyManager::OnConfirmLeave));
  events->UnRegister(app::GameEventConst::GET_MULTIPLE_LOGS, Bind(this, &AllyManager::OnGetRecord));
}

// Gives null when no record of this dungeon has arrived yet; callers use that to ask for one or to
// ignore an update.
Ptr<AllyManager::LocalAllyLogAndMessage> AllyManager::RecordOf(int32_t dungeonId) const {
  for (const Ptr<LocalAllyLogAndMessage>& record : logsList) {
    if (record && record->DungeonId() == dungeonId) return record;
  }
  return nullptr;
}

// Events. ---------------------------------------------------------------------------------

Ptr<app::OutEventParam> AllyManager::OnInvite(const Ptr<app::InputEventParam>& param) {
  const int32_t dungeonId = param ? param->GetParam<int32_t>(0) : 0;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return nullptr;
  screens->LoadAsync(FindPlayerView::kSceneId,
                     Bind(this, [this, dungeonId](Ref<ui::IVTSceneViewer> screen) {
                       Ref<FindPlayerView> search = RefCast<FindPlayerView>(screen);
                       if (!search) return;
                       // The dungeon id is captured here, because the search is sent later, when
                       // the player has entered a name, and the screen passes back the name alone.
                       search->OnCallBack =
                           Unbound<void(const std::string&)>([dungeonId](const std::string& name) {
                             net::RequestFactory::Send_Ally_Request(SearchOperation, dungeonId, 0,
                                                                    protocol::String(name));
                           });
                       // Remembered so that OnSearchResult can close the search screen when the
                       // answer comes.
                       OnClosePlayerView = Bind(search, &FindPlayerView::OnBack);
                     }));
  return nullptr;
}

Ptr<app::OutEventParam> AllyManager::OnConfirmInvite(const Ptr<app::InputEventParam>& param) {
  Ptr<VTQ_DungeonAllyUserResponse> player =
      param ? param->GetParam<Ptr<VTQ_DungeonAllyUserResponse>>(0) : nullptr;
  if (!player) return nullptr;
  const std::string text =
      Format(app::ConstDict::Instance()->Get(kInviteText), player->User_name().Str());
  // Nothing is sent until the player confirms; the callback holds on to the chosen player until
  // then.
  OpenDialogView(DialogView::Confirm, text, Bind(this, [this, player] {
                   if (OnOnClosePlayerListView) {
                     // The member is emptied before the call, so the callback runs once and
                     // closing the list cannot find it still set.
                     Callback<void()> close = std::exchange(OnOnClosePlayerListView, nullptr);
                     close();
                   }
                   net::RequestFactory::Send_Ally_Request(InviteOperation, player->Dungeon_id(),
                                                          player->User_id(), protocol::String());
                 }));
  return nullptr;
}

Ptr<app::OutEventParam> AllyManager::OnConfirmLeave(const Ptr<app::InputEventParam>& param) {
  const int32_t dungeonId = param ? param->GetParam<int32_t>(0) : 0;
  OpenDialogView(DialogView::Confirm, app::ConstDict::Instance()->Get(kLeaveText),
                 Unbound<void()>([dungeonId] {
                   // Leaving uses the invitation's request form with the player's own user id,
                   // read at the moment of confirming.
                   net::RequestFactory::Send_Ally_Request(
                       LeaveOperation, dungeonId, app::VTUserInfo::GameUserId, protocol::String());
                 }));
  return nullptr;
}

Ptr<app::OutEventParam> AllyManager::OnGetRecord(const Ptr<app::InputEventParam>& param) {
  const int32_t dungeonId = param ? param->GetParam<int32_t>(0) : 0;
  Ptr<LocalAllyLogAndMessage> record = RecordOf(dungeonId);
  // The caller gets null now and the record later: OnRecord raises MULTIPLE_CITY_LOGS once the
  // answer is in. A kept record is returned without a new request.
  if (!record) AskRecord(dungeonId);
  return app::MakeOutput(record, true);
}

// Every board that opens asks; one request stands for them all until its answer comes.
void AllyManager::AskRecord(int32_t dungeonId) {
  const auto now = std::chrono::steady_clock::now();
  auto asked = recordAsked.find(dungeonId);
  // Holds back repeats for kRecordAskWait. A second ask within that time sends nothing; after it,
  // the request goes out again and the wait starts anew, so a lost answer does not block a dungeon
  // for good. The steady clock keeps this free of changes to the system time.
  if (asked != recordAsked.end() && now - asked->second < kRecordAskWait) return;
  recordAsked[dungeonId] = now;
  net::RequestFactory::Send_Ally_Request(RecordOperation, dungeonId, 0, protocol::String());
}

// Answers. --------------------------------------------------------------------------------

void AllyManager::ProcessNetData(const Ptr<protocol::TBase>& data) {
  Ptr<Reply> reply = PtrCast<Reply>(data);
  if (!reply) return;
  // A match can come with any answer type, so it is handled in addition to the switch and before
  // it.
  if (reply->__isset.matchingResponse) OnMatch(reply);
  switch (reply->RespType()) {
    case LeftAnswer:
    case JoinedAnswer: return OnMembers(*reply);
    case SearchAnswer: return OnSearchResult(*reply);
    case RecordAnswer: return OnRecord(*reply);
    case HelpAnswer: return OnHelpUpdate(*reply);
    case BoardAnswer: return OnBoardLines(*reply);
    default: return;
  }
}

void AllyManager::AskRecordOfFirst(const Reply& reply) {
  const Users& users = reply.UserListResponse();
  // The first member's dungeon stands for the whole list. With the waiting entry left in place,
  // AskRecord could return early and the outdated record would stay.
  if (!users || users.Empty() || !users[0]) return;
  // The members' change makes the kept record old: it is asked for again.
  recordAsked.erase(users[0]->Dungeon_id());
  AskRecord(users[0]->Dungeon_id());
}

void AllyManager::OnMatch(const Ptr<Reply>& answer) {
  const Reply& reply = *answer;
  auto item = MakePtr<resources::VTDialogItem>();
  item->componentId = kMatchDialog;
  item->priority = kMatchDialogPriority;
  item->data = answer;
  // The dialog is queued even if the answer has no member list; just the event and the new record
  // request depend on that list.
  resources::DialogMgr::Instance()->Append(item);
  if (!reply.UserListResponse()) return;
  // This event has a second parameter, while OnMembers raises the same event with the list alone.
  // A listener must cope with both forms.
  Raise(app::GameEventConst::JOIN_ALLY_RESPONSE,
        app::MakeInput(reply.UserListResponse(), reply.IsOneAlly()));
  AskRecordOfFirst(reply);
}

void AllyManager::OnMembers(const Reply& reply) {
  // A null list ends here, but an empty one still raises the event; AskRecordOfFirst then finds no
  // member and asks for nothing.
  if (!reply.UserListResponse()) return;
  Raise(reply.RespType() == LeftAnswer ? app::GameEventConst::LEAVE_ALLY_RESPONSE
                                       : app::GameEventConst::JOIN_ALLY_RESPONSE,
        app::MakeInput(reply.UserListResponse()));
  AskRecordOfFirst(reply);
}

void AllyManager::OnSearchResult(const Reply& reply) {
  // The search screen closes whatever the result, also when nobody was found.
  if (OnClosePlayerView) {
    Callback<void()> close = std::exchange(OnClosePlayerView, nullptr);
    close();
  }
  Ref<FindPlayerListView> list = FindPlayerListView::Current();
  const Users& users = reply.UserListResponse();
  if (!users || users.Empty()) {
    resources::DialogMgr::Instance()->OpenMessage(
        kNobodyFoundText, true, resources::DialogMgr::kMessageDialog, kMessagePriority);
    // An open list keeps its former players and just stops showing that it is busy.
    if (list) list->ShowBusy(false);
    return;
  }
  // An open list is refilled in place; a second one is not loaded on top of it.
  if (list) return list->SetResponse(users);
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(FindPlayerListView::kSceneId,
                     Bind(this, [this, users](Ref<ui::IVTSceneViewer> screen) {
                       Ref<FindPlayerListView> opened = RefCast<FindPlayerListView>(screen);
                       if (!opened) return;
                       opened->SetResponse(users);
                       // OnConfirmInvite uses this to close the list once an invitation is
                       // confirmed.
                       OnOnClosePlayerListView = Bind(opened, &FindPlayerListView::OnBack);
                     }));
}

void AllyManager::OnRecord(const Reply& reply) {
  // The wait ends with the answer, so the next request for this dungeon is not held back.
  recordAsked.erase(reply.Dungeon_id());
  Ptr<LocalAllyLogAndMessage> record = RecordOf(reply.Dungeon_id());
  // Added once per dungeon. Later answers fill the same record again, which keeps RecordOf from
  // meeting two with one id.
  if (!record) {
    record = MakePtr<LocalAllyLogAndMessage>();
    record->SetDungeonId(reply.Dungeon_id());
    logsList.Add(record);
  }
  record->SetDungeonAllyLogList(Filled(reply.DungeonAllyLogList()));
  record->SetAllyChatList(Filled(reply.AllyChatList()));
  record->SetUserList(Filled(reply.UserListResponse()));
  Raise(app::GameEventConst::MULTIPLE_CITY_LOGS, app::MakeInput(record));
}

void AllyManager::OnHelpUpdate(const Reply& reply) {
  Ptr<LocalAllyLogAndMessage> record = RecordOf(reply.Dungeon_id());
  // With no record kept there is nothing to update; the next board that opens asks for a full one.
  if (!record) return;
  const Users& users = reply.UserListResponse();
  if (users && !users.Empty() && users[0]) {
    const Ptr<VTQ_DungeonAllyUserResponse>& changed = users[0];
    for (const Ptr<VTQ_DungeonAllyUserResponse>& kept : record->UserList()) {
      // Both ids must match, the user's and the dungeon's. The kept member then takes over the
      // help count and the thanks, and its other fields stay.
      if (!kept || kept->User_id() != changed->User_id() ||
          kept->Dungeon_id() != changed->Dungeon_id())
        continue;
      kept->SetHelp_times(changed->Help_times());
      kept->SetThank(changed->Thank());
      break;
    }
  }
  if (reply.DungeonAllyLogResponse()) {
    List<Ptr<messages::VTQ_DungeonAllyLogResponse>> logs = record->DungeonAllyLogList();
    logs.Add(reply.DungeonAllyLogResponse());
  }
  // Carries the dungeon id, not the record, and is raised for a changed member, a new log line or
  // neither.
  Raise(app::GameEventConst::MULTIPLE_CITY_LOGS_ADD, app::MakeInput(record->DungeonId()));
}

void AllyManager::OnBoardLines(const Reply& reply) {
  Ptr<LocalAllyLogAndMessage> record = RecordOf(reply.Dungeon_id());
  const List<Ptr<messages::AllyChatResponse>>& lines = reply.AllyChatList();
  // Lines for a dungeon without a kept record are dropped, and an empty answer raises no event.
  if (!record || !lines || lines.Empty()) return;
  List<Ptr<messages::AllyChatResponse>> kept = record->AllyChatList();
  for (const Ptr<messages::AllyChatResponse>& line : lines) kept.Add(line);
  Raise(app::GameEventConst::MULTIPLE_CITY_MESSAGE_ADD, app::MakeInput(record->DungeonId()));
}

}  // namespace vt::allies
