#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/friend.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::mail {

// One friend among the contacts: name, portrait, whether online, and the check box of the
// removal mode. Its tap and its second button go to whoever shows it.
class ContactsItem : public core::VTRefBehaviour {
 public:
  enum Element {
    CheckBox = 1,
    Tick = 2,
    NameLabel = 3,
    Portrait = 4,
    OnlineLabel = 5,
    RemoveButton = 7
  };
  enum Key { TapKey = 1, RemoveKey = 7 };
  static constexpr int kOnlineText = 6042;
  static constexpr int kOfflineText = 6040;

  Ptr<messages::FriendResponse> Response;
  Callback<void(Ref<ContactsItem>)> ItemClick;
  Callback<void(Ref<ContactsItem>)> RemoveClick;

  void Init(const Ptr<messages::FriendResponse>& response);
  // Shows or hides the check box (and with it the tick) of the removal mode.
  void CheckBoxState(bool show);
  bool Ticked();
  void OnFunction();
  void OnRemove();
  void _OnFunction(int keyEvent) override;
};

// The contacts panel (component 6801903): a friend picker loaded by the write panel and other
// screens, one friend list at a time by tab. A tap picks a friend (`CallBack`), or marks it for a
// confirm button (`OnConfirom`); friends of the lists that allow it can be removed.
class EmailContactsPanel : public ui::VTRefThriftComponentView<messages::MyFriendsResponse> {
 public:
  static constexpr int kComponentId = 6801903;
  static constexpr int kRowComponent = 680190301;
  static constexpr int kFriendsResponse = 154;
  enum Element {
    FirstTab = 1,
    RowParent = 10,
    RemovalButton = 20,
    RemovalControls = 21,
    ConfirmRemovalButton = 22,
    ConfirmPickButton = 23,
    LeaveRemovalButton = 24,
    NoFriendHint = 100,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
  };
  // Tabs hand 10 + their list type; the removal and pick controls their code.
  enum Key {
    TabBase = 10,
    LastTab = 12,
    ConfirmRemovalKey = 100,
    EnterRemovalKey = 101,
    LeaveRemovalKey = 102,
    ConfirmPickKey = 103,
    CloseKey = 900,
  };
  enum Request : int8_t { LoadList = 0, RemoveFriends = 12 };
  enum Answer : int8_t { ListAnswer = 0, AfterRemoval = 12 };

  std::vector<Ref<ContactsItem>> contactList;
  bool isDelete = false;
  std::vector<Ref<ContactsItem>> deleteList;
  Callback<void(Ref<ContactsItem>)> CallBack;
  Callback<void(Ref<ContactsItem>)> OnConfirom;
  Callback<void()> CloseCallBack;
  Ref<ContactsItem> currentItem;

  void Open();
  void OnFunction(int listType);
  void OnControl(int code);
  void ConfiromButton(bool show);
  void Hide();
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void OnItemClick(Ref<ContactsItem> item);
  void LeaveRemoval();
  void ShowRows();
};

}  // namespace vt::mail
