/*
 * Runs a panel with two faces, the conversation list and the open conversation, and switches
 * between them with MutexShow. Answers of the friends' request reach _OnInit, which rebuilds the
 * list, refreshes rows or adds a notice to the talk. Events pick the partner, name one to open
 * with the next list, or bring a new line. _current is the partner the conversation keys act on,
 * and _friendId waits for the next list. Views are pooled, rows in cacheItems and lines in
 * uItemCache. InitPanelData must run first, because it finds both faces.
 */
#include "features/chat/secret_chat_panel.h"

#include <algorithm>
#include <cmath>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "features/chat/chat_handle_manager.h"
#include "features/chat/new_chat_item.h"
#include "features/chat/secret_chat_verify_view.h"
#include "net/request_factory.h"
#include "protocol/message_ids.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using messages::ChatResponse;
using messages::FriendResponse;
using ui::VTRefDataExtension;

// The id under which the panel registers in _OnAwake and unregisters in _OnDestroy; both have to
// use the same one.
constexpr auto kFriendsAnswer = static_cast<int16_t>(messages::ResponseId::MyFriends);

// A partner without a last line counts as time 0 and so sorts behind those with a positive time.
int64_t LastTime(const FriendResponse& f) {
  return f.ChatInfo() ? f.ChatInfo()->ChatTime() : 0;
}

// Newest conversation first; equal times keep the server's order.
void SortByTime(std::vector<Ptr<FriendResponse>>& list) {
  // std::sort does not keep the order of equal elements, so the original index travels along as
  // the tie-breaker. With times 5, 9, 5 at indexes 0, 1, 2 the result is 1, 0, 2.
  std::vector<std::pair<Ptr<FriendResponse>, std::size_t>> keyed;
  keyed.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) keyed.emplace_back(list[i], i);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    const int64_t ta = LastTime(*a.first);
    const int64_t tb = LastTime(*b.first);
    return ta != tb ? ta > tb : a.second < b.second;
  });
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].first;
}

// Lays the table out at once and also sets its own reposition flag. A missing table or element is
// passed over, so callers need no check.
void RepositionNow(core::IVTRefData* table, int id) {
  if (!table || !table->Exist(id)) return;
  if (Ref<ui::UITable> rows = table->GetEngineElement<ui::UITable>(id)) {
    rows->SetRepositionNow(true);
    rows->Reposition();
  }
}

// Moves element `id` of `table` under element `to` of `target`.
void MoveUnder(core::IVTRefData* table, int id, core::IVTRefData* target, int to) {
  if (!table || !target || !table->Exist(id) || !target->Exist(to)) return;
  engine::Transform* part = table->GetEngineElementTransform(id);
  engine::Transform* parent = target->GetEngineElementTransform(to);
  // Nothing moves while the panel is being taken down.
  if (!part || !parent || part->Object().IsDestroyed() || parent->Object().IsDestroyed()) return;
  // False keeps the local position, rotation and scale, so the part takes its place relative to
  // the new parent instead of staying where it was in the world.
  part->SetParent(parent, false);
}

}  // namespace

// The faces. -------------------------------------------------------------------------------

namespace {

// A face's button finds the face first; the panel above it answers.
void PassToPanel(engine::SceneObject& face, int keyEvent) {
  // The search starts at the face's parent and climbs from there. A face without a parent, or with
  // no panel above it, drops the key.
  engine::Transform* parent = face.GetTransform().Parent();
  if (!parent) return;
  if (Ref<SecretChatPanel> panel = parent->Object().GetComponentInParent<SecretChatPanel>())
    panel->_OnFunction(keyEvent);
}

}  // namespace

void SecretChatSubPanel::_OnFunction(int keyEvent) {
  PassToPanel(Object(), keyEvent);
}

void SecretChatConversationPanel::_OnFunction(int keyEvent) {
  PassToPanel(Object(), keyEvent);
}

// Showing the face lays out its rows by itself; OnConversationList relies on this when it switches
// from the conversation to the list.
void SecretChatSubPanel::_OnEable() {
  VTRefBehaviour::_OnEable();
  Reposition();
}

// Works in two passes: the spacer joins the rows for a first layout, and after kSettleFrames
// frames Settle takes it out and lays the rows out again. The rows have their final places only
// after that second pass.
void SecretChatSubPanel::Reposition() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  MoveUnder(table.Get(), Spacer, table.Get(), EntryTable);
  RepositionNow(table.Get(), EntryTable);
  core::VTTickHelper::Waitfor(Bind(this, &SecretChatSubPanel::Settle), kSettleFrames,
                              core::FrameCountType::EndOfFrame, this);
}

// Runs some frames after Reposition, so it fetches the table afresh; MoveUnder and RepositionNow
// both accept a null one.
void SecretChatSubPanel::Settle() {
  Ref<core::IVTRefData> table = RefData();
  MoveUnder(table.Get(), Spacer, table.Get(), Holder);
  RepositionNow(table.Get(), EntryTable);
}

// The pinned header waits in the holder while the list is hidden. OnConversationList moves it back
// among the rows when there are pinned conversations.
void SecretChatSubPanel::_OnDisable() {
  Ref<core::IVTRefData> table = RefData();
  MoveUnder(table.Get(), PinnedHeader, table.Get(), Holder);
  if (OnHide) OnHide();
  VTRefBehaviour::_OnDisable();
}

void SecretChatConversationPanel::_OnEable() {
  VTRefBehaviour::_OnEable();
  // Tells listeners that the conversation is now on screen. SelectPlayerSecret adds the known
  // lines before it shows this face, so they are already in place by then.
  app::GameEventManager::Instance()->Dispatch(kConversationShownEvent, app::MakeInput());
}

void SecretChatConversationPanel::_OnDisable() {
  // InitPanelData binds this hook to PushToPool, so hiding the face is what returns the shown
  // lines to their pool.
  if (OnHide) OnHide();
  VTRefBehaviour::_OnDisable();
}

// The panel. -------------------------------------------------------------------------------

void SecretChatPanel::Ask(int8_t request, int32_t peer, const std::string& name) {
  net::RequestFactory::SendFriendsRequest(request, peer, protocol::String(name), protocol::String(),
                                          0, nullptr);
}

// Takes up the friends' answers and three game events. Whatever is registered here needs its
// counterpart in _OnDestroy, or the handler would stay registered after the panel is gone.
void SecretChatPanel::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  _OnRegisterResponseHandler(kFriendsAnswer);
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::SECRET_CHAT_ADD,
                   Bind(this, &SecretChatPanel::SecretChatAdd));
  events->Register(app::GameEventConst::SELECT_PLAYER_SECRET,
                   Bind(this, &SecretChatPanel::SelectPlayerSecret));
  events->Register(SecretChatVerifyView::kPreselectPlayerEvent,
                   Bind(this, &SecretChatPanel::SecretChatPlyaerID));
}

void SecretChatPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kFriendsAnswer);
  // The event manager may already have been taken down before this panel, so it is asked for only
  // while it exists.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::SECRET_CHAT_ADD,
                       Bind(this, &SecretChatPanel::SecretChatAdd));
    events->UnRegister(app::GameEventConst::SELECT_PLAYER_SECRET,
                       Bind(this, &SecretChatPanel::SelectPlayerSecret));
    events->UnRegister(SecretChatVerifyView::kPreselectPlayerEvent,
                       Bind(this, &SecretChatPanel::SecretChatPlyaerID));
  }
  VTRefThriftComponentView::_OnDestroy();
}

Ref<core::IVTRefData> SecretChatPanel::ListTable() const {
  return _searchPanel ? _searchPanel->RefData() : nullptr;
}

Ref<core::IVTRefData> SecretChatPanel::ConversationTable() const {
  return _chatPanel ? _chatPanel->RefData() : nullptr;
}

// Tests the face's own active flag, so the answer does not depend on whether the panel around it
// is visible.
bool SecretChatPanel::ListShown() const {
  return _searchPanel && _searchPanel->Object().ActiveSelf();
}

bool SecretChatPanel::ConversationShown() const {
  return _chatPanel && _chatPanel->Object().ActiveSelf();
}

// Looks up each face once and keeps it, then hides both. The hook is bound before the conversation
// is hidden, so lines already in use go to the pool. A later call finds the faces kept and just
// hides them again.
void SecretChatPanel::InitPanelData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!_searchPanel && table->Exist(ListFace)) {
    _searchPanel = table->GetEngineElement<SecretChatSubPanel>(ListFace);
  }
  if (!_chatPanel && table->Exist(ConversationFace)) {
    _chatPanel = table->GetEngineElement<SecretChatConversationPanel>(ConversationFace);
    if (_chatPanel) _chatPanel->OnHide = Bind(this, &SecretChatPanel::PushToPool);
  }
  if (_searchPanel) _searchPanel->Object().SetActive(false);
  if (_chatPanel) _chatPanel->Object().SetActive(false);
}

// Shows one face and hides the other. Hiding the conversation also empties usingList through
// OnHide, while showing the list starts its layout through _OnEable.
void SecretChatPanel::MutexShow(bool showList) {
  if (_searchPanel) _searchPanel->Object().SetActive(showList);
  if (_chatPanel) _chatPanel->Object().SetActive(!showList);
}

// Where views out of use wait; none while the panel is being taken down.
engine::Transform* SecretChatPanel::ParkingPlace() {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parked =
      table && table->Exist(Parked) ? table->GetEngineElementTransform(Parked) : nullptr;
  return parked && !parked->Object().IsDestroyed() ? parked : nullptr;
}

// Returns the rows of both groups to cacheItems, pinned ones first. AddSessionItems takes views
// from the front, so they are reused in the order they were put in.
void SecretChatPanel::ResetSessionUItem() {
  engine::Transform* parked = ParkingPlace();
  for (auto* views : {&toppingItems, &notToppingItems}) {
    for (const Ref<NewChatItem>& view : *views) {
      if (!view) continue;
      // Drops the old conversation from the view, so FindEntryView cannot match a parked row by
      // its former partner.
      view->SetFriendResponse(nullptr);
      if (parked && !view->Object().IsDestroyed()) view->GetTransform().SetParent(parked, false);
      cacheItems.push_back(view);
    }
    views->clear();
  }
}

// Files each line view under the template it was made from, because AddChatItem may reuse it only
// for a line of the same kind. The views are kept in the pool even when there is no parking place
// to move them to.
void SecretChatPanel::PushToPool() {
  engine::Transform* parked = ParkingPlace();
  for (const WarpChatItem& used : usingList) {
    if (!used.ChatItem) continue;
    uItemCache[used.NodeId].push_back(used.ChatItem);
    if (parked && !used.ChatItem->Object().IsDestroyed()) {
      used.ChatItem->GetTransform().SetParent(parked, false);
    }
  }
  usingList.clear();
}

// Answers of the friends' request. ---------------------------------------------------------

void SecretChatPanel::_OnInit() {
  const Ptr<messages::MyFriendsResponse>& answer = VTThriftData();
  if (!answer) return;
  const List<Ptr<FriendResponse>>& list = answer->FriendList();
  switch (answer->RespType()) {
    case ListAnswer: return OnConversationList(answer);
    case PeerActionDone:
    case OtherPeerActionDone:
      // The partner's state may have changed, so the list is asked for again. With _current
      // cleared, the answer marks no conversation as read unless _friendId names one.
      Ask(ConversationList);
      _current = nullptr;
      return;
    case PeerStateAnswer:
      if (list && list.Count() > 0 && list[0] && _current) {
        // The state goes into _current first, because GenerateSystemInfo reads it from the partner
        // it is given. Without an open conversation the answer is ignored.
        _current->SetTarAddFriendType(list[0]->TarAddFriendType());
        GenerateSystemInfo(_current);
      }
      return;
    case ChangedEntries: {
      if (!list) return;
      bool missing = false;
      for (const Ptr<FriendResponse>& entry : list) {
        if (!entry) continue;
        // Entries that have a visible row are replaced in place, with no new sorting. One entry
        // without a row is enough to ask for the whole list, though only while the list is
        // showing.
        if (Ref<NewChatItem> view = FindEntryView(entry->User_id())) {
          view->SetFriendResponse(entry);
        } else {
          missing = true;
        }
      }
      if (missing && ListShown()) Ask(ConversationList);
      return;
    }
    case RelationChanged:
      // With no conversation open the whole list is refreshed. Otherwise only the entry of the
      // current partner counts, and it adds a notice to the talk.
      if (!_current) return Ask(ConversationList);
      if (!list) return;
      for (const Ptr<FriendResponse>& entry : list) {
        if (entry && entry->User_id() == _current->User_id()) return GenerateSystemInfo(entry);
      }
      return;
    default: break;
  }
}

Ref<NewChatItem> SecretChatPanel::FindEntryView(int32_t userId) const {
  for (const auto* views : {&toppingItems, &notToppingItems}) {
    for (const Ref<NewChatItem>& view : *views) {
      // A row must be active together with its parents to be found, so rows hidden by the name
      // filter, or by the list face being hidden, count as absent.
      if (view && view->Object().ActiveInHierarchy() && view->FriendResponse() &&
          view->FriendResponse()->User_id() == userId) {
        return view;
      }
    }
  }
  return nullptr;
}

// Rebuilds the list from a full answer: shows the list face, parks the old rows, splits the
// entries into pinned and others, sorts each group and adds them, pinned first. If a partner was
// named beforehand, that conversation is opened at the end.
void SecretChatPanel::OnConversationList(const Ptr<messages::MyFriendsResponse>& answer) {
  // The conversation just left, or the one about to open, is shown as read; -1 stands for none. A
  // waiting _friendId takes precedence over _current.
  int32_t markRead = -1;
  if (_friendId) {
    markRead = *_friendId;
  } else if (_current) {
    markRead = _current->User_id();
    _current = nullptr;
  }
  // Has to be read before MutexShow. A list that was hidden is laid out by _OnEable when it is
  // shown, but one already showing gets no such call and needs the explicit Reposition at the end.
  const bool listWasShown = ListShown();
  MutexShow(true);
  ResetSessionUItem();
  Ref<core::IVTRefData> listTable = ListTable();
  if (answer->FriendList()) {
    friendResponses = answer->FriendList();
    std::vector<Ptr<FriendResponse>> pinned;
    std::vector<Ptr<FriendResponse>> others;
    Ptr<FriendResponse> preselected;
    for (const Ptr<FriendResponse>& entry : friendResponses) {
      if (!entry) continue;
      (entry->Topping() > 0 ? pinned : others).push_back(entry);
      // The first match wins, so a partner listed twice is opened once.
      if (_friendId && entry->User_id() == *_friendId && !preselected) preselected = entry;
    }
    // The wish holds for one list: it is dropped here even when the partner was not in it, so a
    // later refresh does not open a conversation unasked.
    _friendId.reset();
    SortByTime(pinned);
    SortByTime(others);
    AddSessionItems(pinned, toppingItems, markRead);
    if (listTable && listTable->Exist(SecretChatSubPanel::PinnedHeader)) {
      if (!toppingItems.empty()) {
        // The header comes back from the holder behind the pinned rows: it leads them again.
        MoveUnder(listTable.Get(), SecretChatSubPanel::PinnedHeader, listTable.Get(),
                  SecretChatSubPanel::EntryTable);
        if (engine::Transform* header =
                listTable->GetEngineElementTransform(SecretChatSubPanel::PinnedHeader)) {
          header->SetAsFirstSibling();
        }
      }
      VTRefDataBaseExtension::SetVisible(*listTable, SecretChatSubPanel::PinnedHeader,
                                         !toppingItems.empty());
    }
    AddSessionItems(others, notToppingItems, markRead);
    if (preselected) {
      for (const auto* views : {&toppingItems, &notToppingItems}) {
        for (const Ref<NewChatItem>& view : *views) {
          if (view && view->FriendResponse() == preselected) {
            // Opens the conversation through the row's own key, the way a tap on it would.
            // Clearing preselected afterwards keeps the key from being sent a second time.
            view->_OnFunction(NewChatItem::OpenConversationKey);
            preselected = nullptr;
            break;
          }
        }
      }
    }
  }
  if (listWasShown) RepositionSearchPanel();
}

// Gives each entry a view, taken from cacheItems or else made from the template, and appends it to
// the rows. The order of the list and of the calls is the order on screen, hence pinned before
// others.
void SecretChatPanel::AddSessionItems(const std::vector<Ptr<FriendResponse>>& list,
                                      std::vector<Ref<NewChatItem>>& views, int32_t oldUserId) {
  Ref<core::IVTRefData> table = RefData();
  Ref<core::IVTRefData> listTable = ListTable();
  engine::Transform* rows =
      listTable && listTable->Exist(SecretChatSubPanel::EntryTable)
          ? listTable->GetEngineElementTransform(SecretChatSubPanel::EntryTable)
          : nullptr;
  if (!table || !rows) return;
  for (const Ptr<FriendResponse>& entry : list) {
    Ref<NewChatItem> view;
    // Empty references in the pool are thrown away until a usable view turns up or the pool runs
    // out.
    while (!view && !cacheItems.empty()) {
      view = cacheItems.front();
      cacheItems.erase(cacheItems.begin());
    }
    if (!view && table->Exist(EntryTemplate)) {
      view = VTRefDataBaseExtension::Instantiate<NewChatItem>(*table, rows, EntryTemplate);
    }
    // Pool and template both failed, and the remaining entries would fare no better, so the rest
    // is left out.
    if (!view) return;
    // Comes before SetFriendResponse, so the row receives the entry with its unread count already
    // cleared. The entry is shared with friendResponses, which therefore sees the change too.
    if (oldUserId != -1 && oldUserId == entry->User_id()) entry->SetUnread(0);
    view->SetFriendResponse(entry);
    view->GetTransform().SetParent(rows, false);
    view->Object().SetActive(true);
    views.push_back(view);
  }
}

// The open conversation. -------------------------------------------------------------------

Ptr<app::OutEventParam> SecretChatPanel::SelectPlayerSecret(
    const Ptr<app::InputEventParam>& param) {
  auto peer = param ? param->GetParam<Ptr<FriendResponse>>(0) : nullptr;
  // Choosing the partner already open only scrolls; the lines are not added again. The test
  // compares the object, not the user id.
  if (peer && peer == _current) {
    RepositionScrollView();
    return nullptr;
  }
  _current = peer;
  if (_current) {
    // Known lines are added while the face is still hidden, and thus before _OnEable announces it.
    // Once it is showing, this step is skipped.
    if (_current->FriendType() == 0 && !ConversationShown()) ShowKnownLines(_current);
    MutexShow(false);
    CheckTopping();
    ShowPeerTitle();
  }
  RepositionScrollView();
  return nullptr;
}

namespace {

// Two nonzero ids decide alone, even if the texts are equal. If either id is 0, time and text must
// both match: id 0 and id 57 with the same time and text count as one line.
bool SameLine(const ChatResponse& a, const ChatResponse& b) {
  if (a.Id() != 0 && b.Id() != 0) return a.Id() == b.Id();
  return a.ChatTime() == b.ChatTime() && a.Content().Str() == b.Content().Str();
}

}  // namespace

// The partner's stored lines, then the list's last line of the conversation when the store lacks
// it (said on another device, or before this client kept its records), which the store then
// keeps. A last line that names no sender is the partner's, as the list shows it under the
// partner.
void SecretChatPanel::ShowKnownLines(const Ptr<FriendResponse>& peer) {
  List<Ptr<ChatResponse>> stored;
  if (Ptr<messages::ChatAllResponse> record =
          ChatHandleManager::Instance()->GetChatRecordById(peer->User_id())) {
    if (record->ChatResponseList()) stored = record->ChatResponseList().Copy();
  }
  if (stored) {
    for (const Ptr<ChatResponse>& line : stored) AddChatItem(line);
  }
  const Ptr<ChatResponse>& last = peer->ChatInfo();
  if (!last || last->Content().Str().empty()) return;
  if (stored) {
    for (const Ptr<ChatResponse>& line : stored) {
      if (line && SameLine(*line, *last)) return;
    }
  }
  // The missing fields are filled in on a copy, so the list entry keeps its line as it was
  // received.
  auto shown = MakePtr<ChatResponse>(*last);
  if (shown->User_id() == 0) {
    shown->SetUser_id(peer->User_id());
    // AddChatItem chooses the template by the addressee, so without this the partner's line would
    // appear as the player's own.
    shown->SetTo_user_id(app::VTUserInfo::GameUserId);
    shown->SetUser_name(peer->UserName());
    shown->SetIcon(peer->Icon());
  }
  AddChatItem(shown);
  // Kept with the conversation's lines, it stays when the talk is opened from a list that does
  // not carry it (the contacts), and before the lines said after it.
  ChatHandleManager::Instance()->Keep(shown);
}

Ptr<app::OutEventParam> SecretChatPanel::SecretChatPlyaerID(
    const Ptr<app::InputEventParam>& param) {
  // Only remembers the partner; the conversation opens when the next list arrives, in
  // OnConversationList.
  if (param) _friendId = param->GetParam<int32_t>(0);
  return nullptr;
}

Ptr<app::OutEventParam> SecretChatPanel::SecretChatAdd(const Ptr<app::InputEventParam>& param) {
  auto line = param ? param->GetParam<Ptr<ChatResponse>>(0) : nullptr;
  if (!line || !ConversationShown()) return nullptr;
  const bool mine = line->User_id() == app::VTUserInfo::GameUserId;
  // Lines of other conversations stay in their own records.
  if (!mine && (!_current || line->User_id() != _current->User_id())) return nullptr;
  // Lines with a positive state are added to the talk here; for the others this handler just asks
  // for the partner's state. Its answer comes back to _OnInit as PeerStateAnswer and may add a
  // notice.
  if (line->Add_friend_state() > 0) {
    AddChatItem(line);
    RepositionScrollView();
  }
  if (_current) Ask(PeerState, _current->User_id());
  return nullptr;
}

// Picks the template, takes a pooled view made from it or creates one, and records it in usingList
// so that PushToPool can return it later.
void SecretChatPanel::AddChatItem(const Ptr<ChatResponse>& line) {
  Ref<core::IVTRefData> table = RefData();
  Ref<core::IVTRefData> talk = ConversationTable();
  engine::Transform* rows =
      talk && talk->Exist(SecretChatConversationPanel::LineTable)
          ? talk->GetEngineElementTransform(SecretChatConversationPanel::LineTable)
          : nullptr;
  if (!line || !table || !rows) return;
  // The line kind is tested first, so a notice gets the system template whoever it is addressed
  // to. Otherwise a line addressed to this player is the partner's, and the rest are the player's
  // own.
  const int node = line->Msg_type() == kNoticeLine                     ? SystemLineTemplate
                   : line->To_user_id() == app::VTUserInfo::GameUserId ? PeerLineTemplate
                                                                       : OwnLineTemplate;
  Ref<NewChatItem> view;
  std::vector<Ref<NewChatItem>>& parked = uItemCache[node];
  while (!view && !parked.empty()) {
    view = parked.front();
    parked.erase(parked.begin());
  }
  if (view) {
    view->GetTransform().SetParent(rows, false);
    view->Object().SetActive(true);
  } else if (table->Exist(node)) {
    view = VTRefDataBaseExtension::Instantiate<NewChatItem>(*table, rows, node);
  }
  if (!view) return;
  // The line is set before the table is laid out, so the layout can go by the new content.
  view->SetResponse(line);
  usingList.push_back({node, view});
  RepositionNow(talk.Get(), SecretChatConversationPanel::LineTable);
}

// Builds a notice line on the client from the partner's state. A state of 0 or less means there is
// nothing to tell and adds no line.
void SecretChatPanel::GenerateSystemInfo(const Ptr<FriendResponse>& peer) {
  if (!peer || peer->TarAddFriendType() <= 0) return;
  auto notice = MakePtr<ChatResponse>();
  notice->SetMsg_type(kNoticeLine);
  const int8_t state = peer->TarAddFriendType();
  notice->SetContent(state == 1   ? app::ConstDict::Instance()->Get(kFriendsNow)
                     : state == 2 ? app::ConstDict::Instance()->Get(kRequestRefused)
                                  : std::string());
  AddChatItem(notice);
}

void SecretChatPanel::ShowPeerTitle() {
  Ref<core::IVTRefData> talk = ConversationTable();
  if (!talk || !_current || !talk->Exist(SecretChatConversationPanel::PeerLabel)) return;
  VTRefDataExtension::SetText(
      *talk, SecretChatConversationPanel::PeerLabel,
      Format(app::ConstDict::Instance()->Get(SecretChatConversationPanel::kPeerTitleText),
             _current->UserName().Str()));
}

// Looks the partner up by user id in the last list received and shows either the pin or the unpin
// button. A partner not in that list, or no list at all, counts as not pinned.
void SecretChatPanel::CheckTopping() {
  Ref<core::IVTRefData> talk = ConversationTable();
  if (!talk || !_current) return;
  bool pinned = false;
  if (friendResponses) {
    for (const Ptr<FriendResponse>& entry : friendResponses) {
      if (entry && entry->User_id() == _current->User_id()) {
        pinned = entry->Topping() > 0;
        break;
      }
    }
  }
  if (talk->Exist(SecretChatConversationPanel::UnpinButton)) {
    VTRefDataBaseExtension::SetVisible(*talk, SecretChatConversationPanel::UnpinButton, pinned);
  }
  if (talk->Exist(SecretChatConversationPanel::PinButton)) {
    VTRefDataBaseExtension::SetVisible(*talk, SecretChatConversationPanel::PinButton, !pinned);
  }
}

// Lays out whichever face is showing. The conversation is scrolled some frames later, because
// SettleConversation measures the last line and needs its final position.
void SecretChatPanel::RepositionScrollView() {
  if (ListShown()) RepositionSearchPanel();
  if (!ConversationShown()) return;
  RepositionNow(ConversationTable().Get(), SecretChatConversationPanel::LineTable);
  core::VTTickHelper::Waitfor(Bind(this, &SecretChatPanel::SettleConversation), kSettleFrames,
                              core::FrameCountType::EndOfFrame, this);
}

// Once the lines have settled the view shows the newest, or starts at the top when they fit.
void SecretChatPanel::SettleConversation() {
  Ref<core::IVTRefData> talk = ConversationTable();
  if (!talk || !talk->Exist(SecretChatConversationPanel::LineScroll)) return;
  Ref<ui::UIScrollView> view =
      talk->GetEngineElement<ui::UIScrollView>(SecretChatConversationPanel::LineScroll);
  Ref<NewChatItem> last;
  // Walks backwards to the newest line that still has a view.
  for (auto it = usingList.rbegin(); it != usingList.rend() && !last; ++it) last = it->ChatItem;
  if (!view || !view->panel() || !last) return;
  Ref<core::IVTRefData> parts = last->RefData();
  const float half =
      parts && parts->Exist(NewChatItem::TextLabel)
          ? static_cast<float>(VTRefDataExtension::GetHeight(*parts, NewChatItem::TextLabel)) / 2
          : 0.0f;
  // The distance from the table's origin to the lower edge of the last line. At y -380 with a text
  // height of 40 the reach is 400: a clip height of 400 or less scrolls to the end, while 500 goes
  // back to the top.
  const double reach = std::abs(last->GetTransform().LocalPosition().y) + half;
  if (view->panel()->finalClipRegion().w <= reach) {
    view->SetDragAmount(1, 1, false);
  } else {
    view->ResetPosition();
  }
}

void SecretChatPanel::RepositionSearchPanel() {
  if (_searchPanel) _searchPanel->Reposition();
}

// Hides the conversations whose partner's name lacks the typed text; an empty text shows all.
void SecretChatPanel::OnInputValueChange() {
  Ref<core::IVTRefData> listTable = ListTable();
  if (!listTable || !listTable->Exist(SecretChatSubPanel::FilterInput)) return;
  Ref<ui::UIInput> filter =
      listTable->GetEngineElement<ui::UIInput>(SecretChatSubPanel::FilterInput);
  if (!filter) return;
  const std::string text = filter->value();
  bool pinnedShown = false;
  for (const auto* views : {&toppingItems, &notToppingItems}) {
    for (const Ref<NewChatItem>& view : *views) {
      if (!view || !view->FriendResponse()) continue;
      if (text.empty()) {
        view->Object().SetActive(true);
      } else if (view->FriendResponse()->UserName().Str().find(text) == std::string::npos) {
        view->Object().SetActive(false);
      }
      // The header stays visible only while at least one pinned row does, so it never stands over
      // an empty group.
      if (views == &toppingItems && view->Object().ActiveSelf()) pinnedShown = true;
    }
  }
  if (listTable->Exist(SecretChatSubPanel::PinnedHeader)) {
    VTRefDataBaseExtension::SetVisible(*listTable, SecretChatSubPanel::PinnedHeader, pinnedShown);
  }
  RepositionNow(listTable.Get(), SecretChatSubPanel::EntryTable);
}

void SecretChatPanel::_OnFunction(int keyEvent) {
  auto screens = ui::Service<ui::IScreenManager>();
  switch (keyEvent) {
    // These three keys work without an open conversation; the ones after the _current check act on
    // its partner.
    case RequestsKey:
      if (screens) {
        // The pending requests are asked for once the screen has loaded, so it is there when the
        // answer comes.
        screens->LoadAsync(SecretChatVerifyView::kSceneId,
                           Unbound<void(Ref<ui::IVTSceneViewer>)>(
                               [](Ref<ui::IVTSceneViewer>) { Ask(PendingRequests); }));
      }
      return;
    case ContactsKey:
      if (screens) screens->LoadAsync(app::SceneIds::kMailContacts, nullptr);
      return;
    case RefreshKey: return Ask(ConversationList);
    default: break;
  }
  if (!_current) return;
  switch (keyEvent) {
    case PeerActionKey:
      return Ask(FirstPeerAction, _current->User_id(), _current->UserName().Str());
    case OtherPeerActionKey:
      return Ask(SecondPeerAction, _current->User_id(), _current->UserName().Str());
    case PinKey:
    case UnpinKey: {
      // The pin state flips here, 0 to 1 and anything else to 0, and the buttons follow at once
      // without waiting for the server's answer to TogglePin.
      _current->SetTopping(_current->Topping() == 0 ? 1 : 0);
      const bool pinned = _current->Topping() > 0;
      if (Ref<core::IVTRefData> talk = ConversationTable()) {
        if (talk->Exist(SecretChatConversationPanel::UnpinButton))
          VTRefDataBaseExtension::SetVisible(*talk, SecretChatConversationPanel::UnpinButton,
                                             pinned);
        if (talk->Exist(SecretChatConversationPanel::PinButton))
          VTRefDataBaseExtension::SetVisible(*talk, SecretChatConversationPanel::PinButton,
                                             !pinned);
      }
      return Ask(TogglePin, _current->User_id(), _current->UserName().Str());
    }
    default: break;
  }
}

}  // namespace vt::chat
