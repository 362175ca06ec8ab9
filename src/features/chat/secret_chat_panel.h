#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/chat.h"
#include "protocol/session/friend.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class Transform;
}

namespace vt::chat {

class NewChatItem;

// The conversation list's face of the private chat panel: its table is laid out again a moment
// after it shows, and it parks the pinned group's header when it hides.
class SecretChatSubPanel : public core::VTRefBehaviour {
 public:
  enum Element { FilterInput = 1, PinnedHeader = 5, Spacer = 6, EntryTable = 300, Holder = 998 };
  static constexpr int kSettleFrames = 2;
  Callback<void()> OnHide;
  // Lays the entries out with the spacer, then again without it once the table has settled.
  void Reposition();
  // The face's buttons (requests, contacts, refresh) are the panel's.
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnEable() override;
  void _OnDisable() override;

 private:
  void Settle();
};

// The open conversation's face: showing it puts the chat screen's input in focus.
class SecretChatConversationPanel : public core::VTRefBehaviour {
 public:
  enum Element { PinButton = 1, UnpinButton = 2, PeerLabel = 3, LineTable = 301, LineScroll = 302 };
  // The face's title: whom the player is talking with.
  static constexpr int kPeerTitleText = 6297;
  static constexpr int kConversationShownEvent = 6005507;
  Callback<void()> OnHide;
  // The face's buttons (pin, unpin, all talks) are the panel's.
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnEable() override;
  void _OnDisable() override;
};

// The private chat panel of the chat screen: the conversation list (pinned first, newest first,
// filtered by name) and, once one is opened, the lines exchanged with that player, read from the
// private records and extended as lines arrive. The two faces are never shown together; views
// are parked and reused.
class SecretChatPanel : public ui::VTRefThriftComponentView<messages::MyFriendsResponse> {
 public:
  enum Element {
    ListFace = 1,
    ConversationFace = 2,
    EntryTemplate = 10,
    OwnLineTemplate = 11,
    PeerLineTemplate = 12,
    SystemLineTemplate = 13,
    Parked = 999
  };
  enum Key {
    RequestsKey = 99,
    ContactsKey = 100,
    PeerActionKey = 200,
    OtherPeerActionKey = 201,
    PinKey = 202,
    UnpinKey = 203,
    RefreshKey = 204
  };
  enum Request : int8_t {
    FirstPeerAction = 4,
    SendLine = 7,
    ConversationList = 13,
    TogglePin = 14,
    SecondPeerAction = 15,
    PeerState = 16,
    PendingRequests = 18
  };
  enum Answer : int8_t {
    PeerActionDone = 4,
    ListAnswer = 13,
    OtherPeerActionDone = 15,
    PeerStateAnswer = 16,
    ChangedEntries = 17,
    RelationChanged = 100
  };
  static constexpr int kFriendsNow = 6293;
  static constexpr int kRequestRefused = 6294;
  static constexpr int8_t kNoticeLine = 4;
  static constexpr int kSettleFrames = 3;

  struct WarpChatItem {
    int NodeId = 0;
    Ref<NewChatItem> ChatItem;
  };

  void InitPanelData();
  void ResetSessionUItem();
  void PushToPool();
  void AddChatItem(const Ptr<messages::ChatResponse>& line);
  void ShowKnownLines(const Ptr<messages::FriendResponse>& peer);
  void GenerateSystemInfo(const Ptr<messages::FriendResponse>& peer);
  void MutexShow(bool showList);
  void CheckTopping();
  void ShowPeerTitle();
  void RepositionScrollView();
  void RepositionSearchPanel();
  void OnInputValueChange();
  void _OnFunction(int keyEvent) override;

  const Ptr<messages::FriendResponse>& CurrentTarget() const { return _current; }
  const std::vector<Ref<NewChatItem>>& ToppingItems() const { return toppingItems; }
  const std::vector<Ref<NewChatItem>>& NotToppingItems() const { return notToppingItems; }
  const std::vector<WarpChatItem>& UsingList() const { return usingList; }

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void OnConversationList(const Ptr<messages::MyFriendsResponse>& answer);
  void AddSessionItems(const std::vector<Ptr<messages::FriendResponse>>& list,
                       std::vector<Ref<NewChatItem>>& views, int32_t oldUserId);
  Ref<NewChatItem> FindEntryView(int32_t userId) const;
  Ptr<app::OutEventParam> SecretChatAdd(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> SelectPlayerSecret(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> SecretChatPlyaerID(const Ptr<app::InputEventParam>& param);
  void SettleConversation();
  engine::Transform* ParkingPlace();
  bool ListShown() const;
  bool ConversationShown() const;
  Ref<core::IVTRefData> ListTable() const;
  Ref<core::IVTRefData> ConversationTable() const;
  static void Ask(int8_t request, int32_t peer = 0, const std::string& name = {});

  std::optional<int32_t> _friendId;
  Ptr<messages::FriendResponse> _current;
  std::map<int, std::vector<Ref<NewChatItem>>> uItemCache;
  std::vector<WarpChatItem> usingList;
  Ref<SecretChatSubPanel> _searchPanel;
  Ref<SecretChatConversationPanel> _chatPanel;
  List<Ptr<messages::FriendResponse>> friendResponses;
  std::vector<Ref<NewChatItem>> toppingItems;
  std::vector<Ref<NewChatItem>> notToppingItems;
  std::vector<Ref<NewChatItem>> cacheItems;
};

}  // namespace vt::chat
