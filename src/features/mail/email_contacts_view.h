#pragma once

#include <cstdint>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/ref.h"
#include "protocol/session/friend.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::mail {

class ContactsItem;

// The contacts screen (scene 6801903): one of the player's friend lists, by tab. Opened from the
// private chat, a tap on a friend starts a chat with them and a friend can be removed; opened to
// invite allies into a dungeon city, a tap invites the friend. Players are searched by name.
class EmailContactsView : public ui::VTSceneViewer<messages::MyFriendsResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kMailContacts;
  enum Element {
    FirstTab = 1,
    SearchInput = 4,
    RowParent = 10,
    RowTemplate = 11,
    RemovalButton = 20,
    NoFriendHint = 100
  };
  // The player list screen's search input.
  static constexpr int kPlayerListSearchInput = 3;
  static constexpr const char* kSendValueMethod = "SetSendValue";
  // Tabs hand 10 + their list type.
  enum Key { TabBase = 10, LastTab = 12, SearchKey = 400, CloseKey = 900 };
  enum Request : int8_t { LoadList = 0, Search = 11, RemoveFriends = 12 };
  enum Answer : int8_t { ListAnswer = 0, AfterRemoval = 12 };
  enum AllyRequest : int8_t { SearchAlly = 5, InviteAlly = 6 };
  enum Source : int32_t { FromPrivateChat = 1 };
  static constexpr int kTooShortText = 6091;
  static constexpr int kLeastSearch = 2;
  static constexpr int kMessagePriority = 60;

  // The dungeon city allies are invited to.
  int32_t SendValue = 0;
  int32_t OpenSource = FromPrivateChat;
  std::vector<Ref<ContactsItem>> contactList;

  void OnFunction(int listType);
  void OnInputSubmit();
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnStart() override;
  void _OnInit() override;

 private:
  void ItemClick(Ref<ContactsItem> item);
  void RemoveClick(Ref<ContactsItem> item);
};

}  // namespace vt::mail
