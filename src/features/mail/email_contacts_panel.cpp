/*
 * Shows one friend list at a time and turns taps on its rows into an immediate pick, a pick to
 * confirm, or marks for removal. A tab key sends a request; _OnInit reads the answer, fills the
 * pooled rows and hooks their taps to OnItemClick. What a tap does depends on isDelete first, then
 * CallBack, then OnConfirom. deleteList holds the marked rows themselves, not their records, so it
 * is emptied before another list is requested.
 */
#include "features/mail/email_contacts_panel.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/mail/mail_loads.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::mail {
namespace {

using core::VTRefDataBaseExtension;
using messages::FriendResponse;
using ui::VTRefDataExtension;

// Friend list types whose friends can be removed here.
constexpr int8_t kFriends = 0;
constexpr int8_t kFoundPlayers = 2;

// An element missing from the template is skipped, so callers need no check of their own.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

}  // namespace

// A row. -----------------------------------------------------------------------------------

void ContactsItem::Init(const Ptr<FriendResponse>& response) {
  // Stored before the early return, so a null record also replaces the old one, and the removal
  // request then skips this row.
  Response = response;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response) return;
  Visible(*table, CheckBox, false);
  Visible(*table, Tick, false);
  VTRefDataExtension::SetText(*table, NameLabel, response->UserName().Str());
  if (table->Exist(Portrait)) {
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, response->Icon(), true, false);
  }
  VTRefDataExtension::SetText(
      *table, OnlineLabel,
      app::ConstDict::Instance()->Get(response->IsOnLine() ? kOnlineText : kOfflineText));
}

// Showing the box leaves the tick as it is; hiding it clears the tick, so the next removal mode
// starts unmarked.
void ContactsItem::CheckBoxState(bool show) {
  if (Ref<core::IVTRefData> table = RefData()) {
    Visible(*table, CheckBox, show);
    if (!show) Visible(*table, Tick, false);
  }
}

// The tick object's own active flag is the only record of the row's state.
bool ContactsItem::Ticked() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> tick =
      table && table->Exist(Tick) ? table->GetEngineElementSceneObject(Tick) : nullptr;
  return tick && tick->ActiveSelf();
}

void ContactsItem::OnFunction() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> box =
      table && table->Exist(CheckBox) ? table->GetEngineElementSceneObject(CheckBox) : nullptr;
  // In the removal mode the tap also flips the tick.
  if (box && box->ActiveSelf()) Visible(*table, Tick, !Ticked());
  // Runs after the flip: in removal mode the first tap ticks the row and the panel adds it to
  // deleteList, the second undoes both.
  if (ItemClick) ItemClick(Ref<ContactsItem>(this));
}

void ContactsItem::OnRemove() {
  if (RemoveClick) RemoveClick(Ref<ContactsItem>(this));
}

void ContactsItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case TapKey: return OnFunction();
    case RemoveKey: return OnRemove();
    default: break;
  }
}

// The panel. -------------------------------------------------------------------------------

void EmailContactsPanel::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  _OnRegisterResponseHandler(kFriendsResponse);
  if (Ref<core::IVTRefData> table = RefData()) {
    // The confirm button waits, greyed, for a friend to confirm.
    VTRefDataExtension::SetButtonState(*table, ConfirmPickButton,
                                       ui::VTUITriggerState::ShowButDisable);
    Visible(*table, ConfirmPickButton, false);
  }
}

void EmailContactsPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kFriendsResponse);
  // Confirming a pick does not go through Hide, so its CloseCallBack comes from here. A panel
  // hidden first and destroyed later runs it twice, which the callback must bear.
  if (CloseCallBack) CloseCallBack();
  VTRefThriftComponentView::_OnDestroy();
}

void EmailContactsPanel::Open() {
  Object().SetActive(true);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  PlayThen(*table, OpenAnimation, nullptr);
  // The first tab's own button says which list it shows.
  if (Ref<ui::VTUIEventTrigger> tab = table->Exist(FirstTab)
                                          ? table->GetEngineElement<ui::VTUIEventTrigger>(FirstTab)
                                          : nullptr) {
    // Goes the way of a real tab press: a key of 11, for example, asks for list type 1.
    return _OnFunction(tab->key);
  }
  OnFunction(kFriends);
}

// Leaves the rows untouched: callers that keep the current list follow with ShowRows, while a tab
// change relies on the answer to redraw them.
void EmailContactsPanel::LeaveRemoval() {
  isDelete = false;
  deleteList.clear();
  if (Ref<core::IVTRefData> table = RefData()) {
    for (int id : {int(RemovalButton), int(RemovalControls), int(ConfirmRemovalButton)})
      Visible(*table, id, false);
  }
}

void EmailContactsPanel::OnFunction(int listType) {
  LeaveRemoval();
  net::RequestFactory::SendFriendsRequest(LoadList, app::VTUserInfo::GameUserId, protocol::String(),
                                          protocol::String(), static_cast<int8_t>(listType),
                                          nullptr);
}

void EmailContactsPanel::_OnInit() {
  const Ptr<messages::MyFriendsResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  // Other answers leave the rows and the removal button as they are.
  if (answer->RespType() != ListAnswer && answer->RespType() != AfterRemoval) return;
  const List<Ptr<FriendResponse>>& friends = answer->FriendList();
  Visible(*table, NoFriendHint, !friends || friends.Empty());
  if (friends) {
    VTRefDataExtension::UpdateListPoolUnitRef<ContactsItem, Ptr<FriendResponse>>(
        *this, RowParent, kRowComponent, kUIComponent, contactList, friends,
        [this](ContactsItem& row, const Ptr<FriendResponse>& f) {
          row.Init(f);
          row.ItemClick = Bind(this, &EmailContactsPanel::OnItemClick);
          // Must follow Init, which hides the box; in the other order a row refilled during
          // removal mode would lose it.
          row.CheckBoxState(isDelete);
          // Removal here is by marks, not by a row's own button.
          if (Ref<core::IVTRefData> parts = row.RefData()) {
            Visible(*parts, ContactsItem::RemoveButton, false);
          }
        });
  } else {
    // With no list at all the pool update is not run, so rows of the previous list are hidden
    // here.
    for (const Ref<ContactsItem>& row : contactList) {
      if (row) row->Object().SetActive(false);
    }
  }
  // OnConfirom has to be set before the answer arrives, as it is read here. Without it, list types
  // 0 and 2 show the removal button and type 1 hides it.
  if (answer->__isset.friendType) {
    const int8_t type = answer->FriendType();
    // Picking to confirm never removes.
    Visible(*table, RemovalButton,
            friends && (type == kFriends || type == kFoundPlayers) && !OnConfirom);
  }
}

void EmailContactsPanel::OnItemClick(Ref<ContactsItem> item) {
  if (!item) return;
  // Kept for ConfirmPickKey, which hands over the row tapped last.
  currentItem = item;
  Ref<core::IVTRefData> table = RefData();
  if (isDelete) {
    auto marked = std::find(deleteList.begin(), deleteList.end(), item);
    if (marked == deleteList.end()) {
      deleteList.push_back(item);
    } else {
      deleteList.erase(marked);
    }
    if (table) Visible(*table, ConfirmRemovalButton, !deleteList.empty());
    return;
  }
  // CallBack wins when both callbacks are set: the pick is delivered at once and the panel closes.
  if (CallBack) {
    CallBack(item);
    return Hide();
  }
  // Here the tap only enables the button; OnConfirom itself waits for ConfirmPickKey.
  if (OnConfirom && table) {
    VTRefDataExtension::SetButtonState(*table, ConfirmPickButton, ui::VTUITriggerState::Normal);
  }
}

void EmailContactsPanel::ShowRows() {
  for (const Ref<ContactsItem>& row : contactList) {
    if (row) row->CheckBoxState(isDelete);
  }
}

void EmailContactsPanel::OnControl(int code) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  switch (code) {
    case EnterRemovalKey:
      // Set before ShowRows, which reads it to decide whether the boxes appear.
      isDelete = true;
      Visible(*table, RemovalButton, false);
      Visible(*table, RemovalControls, true);
      return ShowRows();
    case LeaveRemovalKey:
      LeaveRemoval();
      Visible(*table, RemovalButton, true);
      return ShowRows();
    case ConfirmRemovalKey: {
      List<int32_t> ids = List<int32_t>::Make();
      int8_t type = 0;
      for (const Ref<ContactsItem>& row : deleteList) {
        if (!row || !row->Response) continue;
        ids.Add(row->Response->User_id());
        // The request carries a single type for all ids, that of the last marked row with a
        // record.
        type = row->Response->FriendType();
      }
      net::RequestFactory::SendFriendsRequest(RemoveFriends, app::VTUserInfo::GameUserId,
                                              protocol::String(), protocol::String(), type, ids);
      // Comes after the ids are collected, because it empties deleteList.
      LeaveRemoval();
      return ShowRows();
    }
    case ConfirmPickKey:
      if (!OnConfirom) return;
      // Called before the close animation starts, while the panel and the picked row still exist;
      // the panel is destroyed, not just hidden, when the animation ends.
      OnConfirom(currentItem);
      PlayThen(*table, CloseAnimation, Bind(this, [this] {
        Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
      }));
      return;
    default: break;
  }
}

void EmailContactsPanel::ConfiromButton(bool show) {
  if (Ref<core::IVTRefData> table = RefData()) {
    // Greyed on each call, even with show true, so a friend must be tapped before it can be
    // pressed.
    VTRefDataExtension::SetButtonState(*table, ConfirmPickButton,
                                       ui::VTUITriggerState::ShowButDisable);
    Visible(*table, ConfirmPickButton, show);
  }
}

void EmailContactsPanel::Hide() {
  if (CloseCallBack) CloseCallBack();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The object is only deactivated, so Open can show the same panel again.
  PlayThen(*table, CloseAnimation, Bind(this, [this] { Object().SetActive(false); }));
}

void EmailContactsPanel::_OnFunction(int keyEvent) {
  // Keys 10 to 12 become list types 0 to 2.
  if (keyEvent >= TabBase && keyEvent <= LastTab) return OnFunction(keyEvent - TabBase);
  if (keyEvent >= ConfirmRemovalKey && keyEvent <= ConfirmPickKey) return OnControl(keyEvent);
  if (keyEvent == CloseKey) return Hide();
}

}  // namespace vt::mail
