/*
 * Lets the player search for others by name and choose one from the results. FindPlayerView hands
 * a valid name to its callback, while FindPlayerListView sends its own requests and shows the
 * answers as FindPlayerItem rows. SetResponse fills the list with ally finds and SetFrends with
 * friends; the latter also switches later searches to friend requests. A tap on a row raises an
 * event that carries the stored player, and a friend's row then closes the list.
 */
#include "features/allies/ally/find_player_view.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "features/dungeon_city/trade/ally_titles.h"
#include "net/request_factory.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/session/friend.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using messages::FriendResponse;
using messages::VTQ_DungeonAllyUserResponse;
using ui::VTRefDataExtension;

constexpr int32_t kMessagePriority = 60;

// Weak: null again once the list is destroyed.
Ref<FindPlayerListView> current;

void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

// A missing field and a null value both give an empty name, which LongEnough then refuses.
std::string NameIn(core::IVTRefData& table) {
  if (!table.Exist(NameInput)) return {};
  const std::string* text = VTRefDataExtension::GetInputValue(table, NameInput);
  return text ? *text : std::string();
}

// The length comes from Utf16Length rather than from the string's byte count, so a single letter
// stored in several bytes isn't taken for a long name. With a least length of 2, "a" is refused
// and "ab" passes.
bool LongEnough(const std::string& name) {
  return Utf16Length(name) >= kLeastNameLength;
}

void SayTooShort() {
  resources::DialogMgr::Instance()->OpenMessage(
      kNameTooShortText, true, resources::DialogMgr::kMessageDialog, kMessagePriority);
}

}  // namespace

// The search. ------------------------------------------------------------------------------

void FindPlayerView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // The mark follows isFinding, so a flag raised before the start shows at once, and by default
  // the mark is hidden.
  if (Ref<core::IVTRefData> table = RefData()) Visible(*table, BusyMark, isFinding);
}

void FindPlayerView::OnFunction(int keyEvent) {
  Ref<core::IVTRefData> table = RefData();
  switch (keyEvent) {
    case BackKey:
    case CloseKey: return OnBack();
    case SearchKey: {
      if (!table) return;
      const std::string name = NameIn(*table);
      // The length is checked before isFinding, so a name too short gets its message even while a
      // search is running.
      if (!LongEnough(name)) return SayTooShort();
      // One search at a time: the manager closes this screen when its answer comes.
      if (isFinding) return;
      // Raised before the callback runs, so a further press of the search key meets the check
      // above.
      isFinding = true;
      Visible(*table, BusyMark, true);
      if (OnCallBack) OnCallBack(name);
      return;
    }
    default: return;
  }
}

void FindPlayerView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FindPlayerView>(ui::DescribeScreen<FindPlayerView>);
}

// A row. -----------------------------------------------------------------------------------

void FindPlayerItem::SetResponse(Ptr<VTQ_DungeonAllyUserResponse> value) {
  // The value is kept even if the row has no table to show it in, because OnFunction sends it with
  // the invite event.
  response = std::move(value);
  Ref<core::IVTRefData> table = RefData();
  if (table && response) dungeon_city::SetTypedText(*table, NameLabel, response->User_name().Str());
}

void FindPlayerItem::SetFriendFound(Ptr<FriendResponse> value) {
  // This flag decides which event a tap raises, so it's set together with the friend that the
  // event carries.
  _isFriend = true;
  friendFound = std::move(value);
  Ref<core::IVTRefData> table = RefData();
  if (table && friendFound)
    dungeon_city::SetTypedText(*table, NameLabel, friendFound->UserName().Str());
}

void FindPlayerItem::OnFunction() {
  auto events = app::GameEventManager::Instance();
  if (_isFriend) {
    // The choice is dispatched before the parent closes, while this row still belongs to an open
    // list. An invite, below, leaves the list open so that more players can be tapped.
    events->Dispatch(app::GameEventConst::SELECT_PLAYER_SECRET, app::MakeInput(friendFound));
    if (OnCloseParentView) OnCloseParentView();
    return;
  }
  events->Dispatch(kInviteEvent, app::MakeInput(response));
}

// The list. --------------------------------------------------------------------------------

void FindPlayerListView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  // Set on awake so that code outside the screen can reach the list through Current(). A later
  // list that awakes takes the place of an earlier one.
  current = Ref<FindPlayerListView>(this);
}

Ref<FindPlayerListView> FindPlayerListView::Current() {
  return current;
}

void FindPlayerListView::SetResponse(List<Ptr<VTQ_DungeonAllyUserResponse>> value) {
  response = std::move(value);
  // Both kinds of answer fill the same findPlayers rows under PlayerList; only the row's setter
  // differs.
  VTRefDataExtension::UpdateListRef<FindPlayerItem, Ptr<VTQ_DungeonAllyUserResponse>>(
      *this, PlayerList, PlayerRow, findPlayers, response,
      [](FindPlayerItem& row, const Ptr<VTQ_DungeonAllyUserResponse>& player) {
        row.SetResponse(player);
      });
  Filled();
}

void FindPlayerListView::SetFrends(List<Ptr<FriendResponse>> value) {
  // From here on the search key sends a friend query instead of an ally search.
  _isFrend = true;
  frends = std::move(value);
  VTRefDataExtension::UpdateListRef<FindPlayerItem, Ptr<FriendResponse>>(
      *this, PlayerList, PlayerRow, findPlayers, frends,
      [this](FindPlayerItem& row, const Ptr<FriendResponse>& player) {
        // The row can't close the screen itself, so it gets the list's OnBack to call after a
        // friend is picked.
        row.OnCloseParentView = Bind(this, &FindPlayerListView::OnBack);
        row.SetFriendFound(player);
      });
  Filled();
}

// The common end of both setters: the busy mark raised by the search key goes off, and the layout
// is redone now that the rows have changed.
void FindPlayerListView::Filled() {
  ShowBusy(false);
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(PlayerList))
    VTRefDataExtension::Reposition(*table, PlayerList, true);
}

void FindPlayerListView::ShowBusy(bool busy) {
  if (Ref<core::IVTRefData> table = RefData()) Visible(*table, BusyMark, busy);
}

void FindPlayerListView::SetSendValueByName(const engine::Value& value) {
  // A value of another kind is ignored and SendValue keeps what it had.
  if (value.Kind() == engine::ValueKind::Int) SendValue = static_cast<int32_t>(value.AsInt());
}

void FindPlayerListView::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case BackKey:
    case CloseKey: return OnBack();
    case SearchKey: {
      Ref<core::IVTRefData> table = RefData();
      if (!table) return;
      const std::string name = NameIn(*table);
      if (!LongEnough(name)) return SayTooShort();
      // Shown before the request goes out; Filled takes the mark away when an answer is set.
      ShowBusy(true);
      if (_isFrend) {
        net::RequestFactory::SendFriendsRequest(FriendSearch, 0, protocol::String(name),
                                                protocol::String(""), 0, nullptr);
      } else {
        // SendValue goes along with an ally search, and 0 is sent if it was never set. The friend
        // query above doesn't use it.
        net::RequestFactory::Send_Ally_Request(AllySearch, SendValue.value_or(0), 0,
                                               protocol::String(name));
      }
      return;
    }
    default: return;
  }
}

void FindPlayerListView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FindPlayerListView>([](engine::ComponentDescriber<FindPlayerListView>& d) {
    ui::DescribeScreen(d);
    // Registered under a name so that the method can be called by name with an engine value, which
    // is why the setter checks the kind itself.
    d.Method(kSendValueMethod, &FindPlayerListView::SetSendValueByName);
  });
  registry.Register<FindPlayerItem>([](engine::ComponentDescriber<FindPlayerItem>&) {});
}

}  // namespace vt::allies
