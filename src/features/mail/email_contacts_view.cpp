/*
 * Asks the server for one of the player's friend lists, fills rows from the answer and turns a tap
 * on a row into a chat event or an invitation. OpenSource decides which of the two a tap means and
 * whether the rows offer removal. A tab key leads to OnFunction, which just sends; the rows change
 * later, when an answer reaches _OnInit. A search leaves this screen for the player list, and its
 * request goes out from that screen's load callback.
 */
#include "features/mail/email_contacts_view.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/mail/email_contacts_panel.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::mail {
namespace {

using core::VTRefDataBaseExtension;
using messages::FriendResponse;
using ui::VTRefDataExtension;
constexpr int8_t kFriends = 0;
constexpr const char* kTooShortFallback = "Type at least two characters.";

}  // namespace

void EmailContactsView::_OnStart() {
  VTSceneViewer::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Removal belongs to the panel; here a friend is removed by the button of its row.
  if (table->Exist(RemovalButton)) VTRefDataBaseExtension::SetVisible(*table, RemovalButton, false);
  // The first tab's own key picks the opening list, so opening takes the same path as a tab key:
  // key 11 would ask for list 1. Without a trigger there, list 0 is asked for directly.
  Ref<ui::VTUIEventTrigger> tab =
      table->Exist(FirstTab) ? table->GetEngineElement<ui::VTUIEventTrigger>(FirstTab) : nullptr;
  if (tab) return _OnFunction(tab->key);
  OnFunction(kFriends);
}

void EmailContactsView::OnFunction(int listType) {
  // A load names no friends, so the id list is null; RemoveClick fills the same argument with one
  // id.
  net::RequestFactory::SendFriendsRequest(LoadList, app::VTUserInfo::GameUserId, protocol::String(),
                                          protocol::String(), static_cast<int8_t>(listType),
                                          nullptr);
}

void EmailContactsView::_OnInit() {
  const Ptr<messages::MyFriendsResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  // The answer to a removal is treated as a fresh list and refills the rows. Other answer types
  // leave the rows as they are.
  if (answer->RespType() != ListAnswer && answer->RespType() != AfterRemoval) return;
  const List<Ptr<FriendResponse>>& friends = answer->FriendList();
  VTRefDataBaseExtension::SetVisible(*table, NoFriendHint, !friends || friends.Empty());
  // Without a list there is nothing to hand to UpdateListRef, so rows left from an earlier answer
  // are hidden here. They stay in contactList for the next one.
  if (!friends) {
    for (const Ref<ContactsItem>& row : contactList) {
      if (row) row->Object().SetActive(false);
    }
    return;
  }
  const bool fromChat = OpenSource == FromPrivateChat;
  VTRefDataExtension::UpdateListRef<ContactsItem, Ptr<FriendResponse>>(
      *this, RowParent, RowTemplate, contactList, friends,
      [this, fromChat](ContactsItem& row, const Ptr<FriendResponse>& f) {
        row.Init(f);
        row.ItemClick = Bind(this, &EmailContactsView::ItemClick);
        row.RemoveClick = Bind(this, &EmailContactsView::RemoveClick);
        if (Ref<core::IVTRefData> parts = row.RefData();
            parts && parts->Exist(ContactsItem::RemoveButton)) {
          VTRefDataBaseExtension::SetVisible(*parts, ContactsItem::RemoveButton, fromChat);
        }
      },
      nullptr, nullptr, true);
}

void EmailContactsView::ItemClick(Ref<ContactsItem> item) {
  // A row without a friend does nothing and leaves the screen open; otherwise the screen closes
  // after the tap in both modes.
  if (!item || !item->Response) return;
  if (OpenSource == FromPrivateChat) {
    // The private chat opens on that friend.
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SELECT_PLAYER_SECRET,
                                                app::MakeInput(item->Response));
  } else {
    net::RequestFactory::Send_Ally_Request(InviteAlly, SendValue, item->Response->User_id(),
                                           protocol::String());
  }
  OnBack();
}

void EmailContactsView::RemoveClick(Ref<ContactsItem> item) {
  if (!item || !item->Response) return;
  const FriendResponse& f = *item->Response;
  // Sends the list type held by the friend, not the tab's, and a list of just that one id. The row
  // is not touched here: it goes when an answer of type AfterRemoval refills the list.
  net::RequestFactory::SendFriendsRequest(RemoveFriends, app::VTUserInfo::GameUserId,
                                          protocol::String(), protocol::String(), f.FriendType(),
                                          List<int32_t>{f.User_id()});
}

void EmailContactsView::OnInputSubmit() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIInput> input = table ? table->GetEngineElement<ui::UIInput>(SearchInput) : nullptr;
  if (!input || input->value().empty()) return;
  const std::string name = input->value();
  // The length is counted in UTF-16 units, not in bytes, so a single accented letter counts as 1
  // and is too short even though it fills two bytes in UTF-8.
  if (Utf16Length(name) < kLeastSearch) {
    const std::string text = app::ConstDict::Instance()->Get(kTooShortText);
    resources::DialogMgr::Instance()->OpenMessage(text.empty() ? kTooShortFallback : text, true,
                                                  resources::DialogMgr::kMessageDialog,
                                                  kMessagePriority);
    return;
  }
  // These are copied because OnBack below leaves this screen while the load may still be running.
  // The callback is unbound and must not touch this view's members.
  const int32_t dungeon = SendValue;
  const bool fromChat = OpenSource == FromPrivateChat;
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    // The player list shows the search's answer; it is asked for once that screen is there.
    screens->LoadAsync(
        app::SceneIds::kFindPlayer,
        Unbound<void(Ref<ui::IVTSceneViewer>)>([name, dungeon,
                                                fromChat](Ref<ui::IVTSceneViewer> list) {
          Ref<engine::SceneObject> screen = list ? list->GetSceneObject() : nullptr;
          Ref<core::IVTRefData> parts = screen ? screen->GetComponent<core::IVTRefData>() : nullptr;
          if (parts && parts->Exist(kPlayerListSearchInput)) {
            VTRefDataExtension::SetInputValue(*parts, kPlayerListSearchInput, name);
          }
          if (screen) screen->SendMessage(kSendValueMethod, dungeon);
          if (fromChat) {
            net::RequestFactory::SendFriendsRequest(Search, 0, protocol::String(name),
                                                    protocol::String(""), 0, nullptr);
          } else {
            net::RequestFactory::Send_Ally_Request(SearchAlly, dungeon, 0, protocol::String(name));
          }
        }));
  }
  OnBack();
}

void EmailContactsView::_OnFunction(int keyEvent) {
  // Keys 10 to 12 stand for list types 0 to 2, so key 12 asks for list 2. A key that matches none
  // of these cases is ignored.
  if (keyEvent >= TabBase && keyEvent <= LastTab) return OnFunction(keyEvent - TabBase);
  if (keyEvent == SearchKey) return OnInputSubmit();
  if (keyEvent == CloseKey) return OnBack();
}

}  // namespace vt::mail
