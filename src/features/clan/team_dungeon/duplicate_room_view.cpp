/*
 * Shows one team-dungeon room, preparing or waiting, and applies the answers that change it. The
 * room view's Init picks a panel by the room's state, binds its callback and fills it. The
 * preparing panel only reports presses to the room view, while the waiting panel sends its own
 * requests and reports that the player acted. The cool-down for calling members lives in the
 * shared SecondUpdater, first under a temporary key and then under the room's id, so it outlasts a
 * single panel. The free functions at the end find the open room and fill, open or close it.
 */
#include "features/clan/team_dungeon/duplicate_room_view.h"

#include "app/config/const_dict.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/chat/mini_chat_helper.h"
#include "features/clan/team_dungeon/duplicate_main_view.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/view_utils.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightCopyInstance;
using messages::ClanFightPointLeader;
using ui::VTRefDataExtension;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// The key of a room's cool-down is its id in digits, 42 giving "42", so it cannot clash with
// kPendingTick, which is made of letters.
std::string InstanceTick(int32_t instanceId) {
  return std::to_string(instanceId);
}

Ptr<app::SecondUpdater> Ticks() {
  return app::SecondUpdater::Instance();
}

}  // namespace

// ---- The preparing panel ----

void DuplicatePrepearePanel::Init(int32_t count) {
  // Kept because OnFunction hands it back with the pressed code, and the room view's OnPrepare
  // decides by it.
  _count = count;
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(AttemptsLabel)) {
    VTRefDataExtension::SetText(*table, AttemptsLabel, Format(Text(kAttemptsText), count));
  }
}

void DuplicatePrepearePanel::OnFunction(int code) {
  if (OptCallBack) OptCallBack(code, _count);
}

// ---- The waiting panel ----

void DuplicateWaitPanel::_OnAwake() {
  core::VTRefBehaviour::_OnAwake();
  // What the preparing room began of the call's cool-down carries on here.
  time = Ticks()->GetGlobalTick(kPendingTick);
  // Taken over once and removed, so a panel woken later for another room does not inherit this
  // cool-down.
  Ticks()->RemoveGlobalTick(kPendingTick);
}

// Fills the panel and may run again for the same room. The leader fields are set before the member
// grid because Decorate reads them for each cell.
void DuplicateWaitPanel::Init(const Ptr<ClanFightCopyInstance>& instance) {
  Ref<core::IVTRefData> table = RefData();
  if (!instance || !table) return;
  // The fill below appends to `mapping`. Without clearing, a second fill would count members twice
  // and ShowFreePlaces would show too few places.
  mapping.clear();
  instanceId = instance->InstanceId();
  leaderName = instance->LeaderName().Str();
  isLeader = IsOwnUser(instance->User_id());
  for (int button : {CallButton, FightButton}) {
    if (table->Exist(button)) VTRefDataBaseExtension::SetVisible(*table, button, isLeader);
  }
  if (table->Exist(LeaveButton)) VTRefDataBaseExtension::SetVisible(*table, LeaveButton, !isLeader);
  VTRefDataExtension::UpdateListRef<ui::PlayerPotoItem, Ptr<ClanFightPointLeader>>(
      *table, MemberGrid, MemberTemplate, players, instance->AttackLeaderList(),
      [this](ui::PlayerPotoItem& cell, const Ptr<ClanFightPointLeader>& member) {
        if (!member) return;
        cell.BindClickExtend(Bind(this, &DuplicateWaitPanel::OnCellClick));
        cell.Init(member->HeadIcon(), member->PlayerName().Str(), true, "", "", false);
        // Comes after cell.Init, because Decorate recognises the leader by the text of the cell's
        // name label.
        if (Ref<core::IVTRefData> parts = cell.RefData()) Decorate(*parts);
        mapping.emplace_back(Ref<ui::PlayerPotoItem>(&cell), member);
      },
      nullptr, nullptr, true);
  // An unset size counts as 0, which leaves no free places to show.
  places = instance->__isset.max_num ? instance->Max_num() : 0;
  ShowFreePlaces();
  // Only the leader sees the call button, so other members need no countdown.
  if (!isLeader) return;
  const std::string tick = InstanceTick(instanceId);
  // A time of 1 or more was taken over from the preparing room or is still counting here, and is
  // stored under the room's id. Otherwise the stored value is read. So 57 seconds taken over for
  // room 42 go in under "42", and a panel opened later for that room carries on from what is left
  // there.
  if (time < 1) {
    time = Ticks()->GetGlobalTick(tick);
  } else {
    Ticks()->AddGlobalTick(tick, time);
  }
  SetCallButton(time < 1);
  // Without this a second fill would leave two timers running, and the countdown would go at
  // double speed.
  CancelInvoke(kTickMethod);
  InvokeRepeating(kTickMethod, 0, 1);
}

void DuplicateWaitPanel::Decorate(core::IVTRefData& cell) {
  const std::string* name = VTRefDataExtension::GetText(cell, ui::PlayerPotoItem::NameLabel);
  const bool leader = name && *name == leaderName;
  // The kick button shows only to the leader and not on the leader's own cell.
  if (cell.Exist(KickButton))
    VTRefDataBaseExtension::SetVisible(cell, KickButton, isLeader && !leader);
  if (cell.Exist(LeaderMark)) VTRefDataBaseExtension::SetVisible(cell, LeaderMark, leader);
}

// Finds the clicked cell's member through `mapping`. A kick only sends the request here; the cell
// stays until an answer reaches KickPlayer.
void DuplicateWaitPanel::OnCellClick(int32_t opt, Ref<ui::PlayerPotoItem> cell) {
  for (const auto& [item, member] : mapping) {
    if (item != cell || !member) continue;
    if (opt == KickOpt) return SendCopy(KickReq, instanceId, member->UserId());
    if (opt == InfoOpt) return ui::ViewUtils::OpenPlayerInfoView(member->UserId(), true);
    return;
  }
}

void DuplicateWaitPanel::ShowFreePlaces() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(MemberGrid)) return;
  // The comparison comes before the subtraction because the sizes are unsigned. 5 places and 3
  // members leave 2; 3 places and 4 members give 0, where subtracting would wrap round to a huge
  // number.
  const size_t free =
      places > static_cast<int32_t>(mapping.size()) ? places - mapping.size() : size_t{0};
  engine::Transform* grid = table->GetEngineElementTransform(MemberGrid);
  while (freePlaces.size() < free && table->Exist(FreePlaceTemplate)) {
    Ref<engine::SceneObject> place =
        VTRefDataBaseExtension::Instantiate(*table, grid, FreePlaceTemplate);
    // Without this exit a failed instantiation would keep the loop going for ever, as the list
    // would not grow.
    if (!place) break;
    freePlaces.push_back(place);
  }
  // The free places stay after the members, also after a member joins in a later fill.
  for (size_t i = 0; i < freePlaces.size(); ++i) {
    if (!freePlaces[i]) continue;
    // Places beyond the free count are hidden, not destroyed, and serve again when a member
    // leaves. Moving each one to the end in turn also keeps their own order.
    freePlaces[i]->SetActive(i < free);
    freePlaces[i]->GetTransform().SetAsLastSibling();
  }
  VTRefDataExtension::Reposition(*table, MemberGrid, true, true);
}

void DuplicateWaitPanel::SetCallButton(bool ready) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(CallButton)) return;
  VTRefDataExtension::SetButtonState(
      *table, CallButton,
      ready ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

// Shows the time, then takes one off. From 60 the ticks show 60, 59 and so on down to 1; the tick
// at 0 shows the ready text, enables the button and stops the timer. That last tick leaves `time`
// at -1, which is why the tests ask for less than 1 and not for 0.
void DuplicateWaitPanel::CoolDownTick() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(CallButton)) {
    VTRefDataExtension::SetButtonText(
        *table, CallButton, time < 1 ? Text(kReadyText) : Format(Text(kCoolingText), time));
  }
  if (time < 1) {
    SetCallButton(true);
    CancelInvoke(kTickMethod);
  }
  --time;
}

void DuplicateWaitPanel::OnFunction(int code) {
  switch (code) {
    case LeaveCode:
      // This reaches the room view's OnWait, which gives the mini chat back and notes that the
      // player has acted.
      if (OnAction) OnAction(true);
      return SendCopy(LeaveReq, instanceId);
    case FightCode:
      if (OnAction) OnAction(true);
      return SendCopy(FightReq, instanceId);
    case CallCode:
      // The cool-down starts with the press, not with the answer, so the button is already
      // disabled when the request goes out. Storing it under the room's id lets a later panel
      // resume it.
      time = kCoolDown;
      Ticks()->AddGlobalTick(InstanceTick(instanceId), kCoolDown);
      SetCallButton(false);
      CancelInvoke(kTickMethod);
      InvokeRepeating(kTickMethod, 0, 1);
      if (OnAction) OnAction(true);
      return SendCopy(OpenRoomReq, instanceId);
    default: break;
  }
}

// Takes one member off the panel without a new fill. An id that is not in `mapping` changes
// nothing.
void DuplicateWaitPanel::KickPlayer(int64_t userId) {
  for (auto entry = mapping.begin(); entry != mapping.end(); ++entry) {
    if (!entry->second || entry->second->UserId() != userId) continue;
    // The cell is copied out first because erasing invalidates `entry`, and the return below
    // leaves the loop before that iterator is used again. Erasing precedes ShowFreePlaces, which
    // counts `mapping`: in a full room of 3, one member out gives one free place.
    Ref<ui::PlayerPotoItem> cell = entry->first;
    mapping.erase(entry);
    if (cell) cell->Object().SetActive(false);
    ShowFreePlaces();
    return;
  }
}

void DuplicateWaitPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DuplicateWaitPanel>([](engine::ComponentDescriber<DuplicateWaitPanel>& d) {
    // InvokeRepeating is given only the name in kTickMethod; this registration connects it to
    // CoolDownTick.
    d.Method(kTickMethod, &DuplicateWaitPanel::CoolDownTick);
  });
}

// ---- The room ----

void DuplicateRoomView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData()) {
    // Both panels stay hidden until Init knows the room's state.
    for (int panel : {PreparePanel, WaitPanel}) {
      if (table->Exist(panel)) VTRefDataBaseExtension::SetVisible(*table, panel, false);
    }
  }
}

void DuplicateRoomView::PrepareDestroy() {
  ReturnMiniChat();
  VTSceneViewerNoneResponse::PrepareDestroy();
}

// `chatHere` matches each push with one pop, so the several callers may overlap without popping a
// parent node that this room did not push.
void DuplicateRoomView::ReturnMiniChat() {
  if (!chatHere) return;
  chatHere = false;
  chat::MiniChatHelper::PopParentNode();
}

void DuplicateRoomView::Init(const Ptr<ClanFightCopyInstance>& instance, int32_t count) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A later fill with the chat already here does not push twice. After an action has sent the chat
  // away, the next fill brings it back.
  if (table->Exist(MiniChatParent) && !chatHere) {
    chat::MiniChatHelper::PushParentNode(
        Ref<engine::Transform>(table->GetEngineElementTransform(MiniChatParent)));
    chatHere = true;
  }
  if (!instance) return;
  Response = instance;
  const ClanFightCopyInstance& room = *instance;
  if (room.__isset.copyName && table->Exist(CopyNameLabel)) {
    VTRefDataExtension::SetText(*table, CopyNameLabel, room.CopyName().Str());
  }
  if (table->Exist(EmblemSprite)) {
    // The emblem follows the player's own clan attribute, not anything in the room's record.
    const int32_t clan =
        state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan);
    VTRefDataExtension::SetSpriteName(
        *table, EmblemSprite, app::ConstDict::Instance()->GetI32DictValue(kEmblemDict, clan, 0));
  }
  // Both numbers are needed for the ratio. 2 of 4 gives 0.5; the cast keeps the division in
  // floating point.
  if (room.__isset.num && room.__isset.max_num) {
    // A room of no size shows an empty bar.
    const float fill = room.Max_num() > 0 ? static_cast<float>(room.Num()) / room.Max_num() : 0.0f;
    if (table->Exist(FillSlider)) VTRefDataExtension::SetSliderValue(*table, FillSlider, fill);
    if (table->Exist(FillLabel)) {
      VTRefDataExtension::SetText(*table, FillLabel,
                                  Format(Text(kFillText), room.Num(), room.Max_num()));
    }
  }
  // A room in any other state hides both panels and fills neither.
  const bool preparing = room.State() == Preparing;
  const bool waiting = room.State() == Waiting;
  if (table->Exist(PreparePanel))
    VTRefDataBaseExtension::SetVisible(*table, PreparePanel, preparing);
  if (table->Exist(WaitPanel)) VTRefDataBaseExtension::SetVisible(*table, WaitPanel, waiting);
  if (preparing && table->Exist(PreparePanel)) {
    if (auto panel = table->GetEngineElement<DuplicatePrepearePanel>(PreparePanel)) {
      panel->OptCallBack = Bind(this, &DuplicateRoomView::OnPrepare);
      panel->Init(count);
    }
  } else if (waiting && table->Exist(WaitPanel)) {
    if (auto panel = table->GetEngineElement<DuplicateWaitPanel>(WaitPanel)) {
      panel->OnAction = Bind(this, &DuplicateRoomView::OnWait);
      panel->Init(instance);
    }
  }
}

// Takes the code and the count that the preparing panel reports. The first press with attempts
// left gives the mini chat back and marks the player as having acted.
void DuplicateRoomView::OnPrepare(int key, int count) {
  if (count > 0 && !_isAction) {
    ReturnMiniChat();
    _isAction = true;
  }
  if (!Response) return;
  if (key == DuplicatePrepearePanel::OpenRoomCode) {
    // The request names the copy and passes 0 as the room's id, so the cool-down waits under
    // kPendingTick until the waiting panel takes it over and stores it under the real id.
    SendCopy(OpenRoomReq, 0, 0, Response->CopyId());
    Ticks()->AddGlobalTick(DuplicateWaitPanel::kPendingTick, DuplicateWaitPanel::kCoolDown);
  } else if (key == DuplicatePrepearePanel::StartAloneCode) {
    SendCopy(StartReq, 0, 0, Response->CopyId());
  }
}

// Every wait action counts as acting; the chat goes home only once for this filling.
void DuplicateRoomView::OnWait(bool acted) {
  ReturnMiniChat();
  _isAction = acted;
}

void DuplicateRoomView::KickPlayer(int64_t userId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(WaitPanel)) return;
  if (auto panel = table->GetEngineElement<DuplicateWaitPanel>(WaitPanel))
    panel->KickPlayer(userId);
}

void DuplicateRoomView::OnClose() {
  _isTapClose = true;
  // After an action the chat is normally back already; if a later fill has borrowed it again,
  // PrepareDestroy returns it.
  if (!_isAction) ReturnMiniChat();
  OnBack();
}

void DuplicateRoomView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnClose();
    default: break;
  }
}

void DuplicateRoomView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DuplicatePrepearePanel>();
  DuplicateWaitPanel::Describe(registry);
  registry.Register<DuplicateRoomView>(ui::DescribeScreen<DuplicateRoomView>);
}

// ---- Room answers ----

void RoomMemberOut(const messages::VTQ_ClanFightCopyResponse& answer) {
  Ref<DuplicateRoomView> room = FindTeamDungeonScreen<DuplicateRoomView>(RoomScene);
  if (!room) return;
  // An answer about the player that names another room is dropped here, without touching the
  // member cells.
  if (IsOwnUser(answer.User_id())) {
    if (room->Response && room->Response->InstanceId() == answer.InstanceId()) room->OnBack();
    return;
  }
  room->KickPlayer(answer.User_id());
}

void RoomMemberOutWithoutHall(const messages::VTQ_ClanFightCopyResponse& answer) {
  Ref<DuplicateRoomView> room = FindTeamDungeonScreen<DuplicateRoomView>(RoomScene);
  if (!room) return;
  const bool own = IsOwnUser(answer.User_id());
  const bool named = room->Response && room->Response->InstanceId() == answer.InstanceId();
  // For the player, a leaving answer closes the room even if it names room 9 while room 7 is open;
  // a closed-room answer naming 9 does not. It goes on to KickPlayer instead, unlike in
  // RoomMemberOut, which returns.
  const bool closes = answer.RespType() == DuplicateMainView::LeftAnswer ? own : own && named;
  if (closes) return room->OnBack();
  room->KickPlayer(answer.User_id());
}

bool ApplyRoomAnswer(const messages::VTQ_ClanFightCopyResponse& answer) {
  const Ptr<ClanFightCopyInstance>& instance = answer.ClanFightCopyInstance();
  if (!instance) return false;
  Ref<DuplicateRoomView> room = FindTeamDungeonScreen<DuplicateRoomView>(RoomScene);
  const bool applies =
      room ? room->Response && room->Response->InstanceId() == instance->InstanceId()
           : IsOwnUser(answer.User_id());
  if (!applies) return false;
  // The answer was meant for this room or player, so the result is true although nothing is drawn;
  // acting on a fighting room is left to the caller.
  if (instance->State() != Preparing && instance->State() != Waiting) return true;
  const int32_t times = answer.Times();
  if (room) {
    room->Init(instance, times);
    return true;
  }
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    // The instance and the count are captured by value because `answer` is only a reference and
    // may be gone once the screen has loaded.
    screens->LoadAsync(RoomScene, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                      [instance, times](Ref<ui::IVTSceneViewer> screen) {
                                        if (auto opened = RefCast<DuplicateRoomView>(screen)) {
                                          opened->Init(instance, times);
                                        }
                                      }));
  }
  return true;
}

}  // namespace vt::clan
