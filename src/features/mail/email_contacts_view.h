#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "protocol/session/friend.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::mail {

// The contacts screen (scene 6801903): one of the player's friend lists, by tab; a tap on a
// friend starts a private chat with them, and a friend can be removed or players searched by
// name.
class EmailContactsView : public ui::VTSceneViewer<messages::MyFriendsResponse> {
 public:
  static constexpr int kSceneId = 6801903;
  enum Element { SearchInput = 4, NoFriendHint = 100, FirstRow = 110 };
  enum RowPart { NameLabel = 3, OnlineLabel = 5, ChatButton = 7, RemoveButton = 8 };
  // Rows hand 200 + their place to open a chat and 300 + their place to remove the friend; tabs
  // hand 10 + their list type.
  enum Key { TabBase = 10, OpenBase = 200, RemoveBase = 300, SearchKey = 400, CloseKey = 900 };
  enum Request : int8_t { LoadList = 0, Search = 11, RemoveFriends = 12 };
  enum Answer : int8_t { ListAnswer = 0, AfterRemoval = 12 };
  static constexpr int kRows = 5;
  static constexpr int kOpenChatEvent = 6005505;
  static constexpr int kOnlineText = 6042;
  static constexpr int kOfflineText = 6040;
  static constexpr int kTooShortText = 6091;
  static constexpr int kLeastSearch = 2;

  // 1 when opened from the private chat.
  int32_t OpenSource = 1;

  void OnTab(int8_t listType);
  void OnInputSubmit();
  void _OnFunction(int keyEvent) override;
  const std::vector<Ptr<messages::FriendResponse>>& Rows() const { return rows_; }

 protected:
  void _OnStart() override;
  void _OnInit() override;

 private:
  std::vector<Ptr<messages::FriendResponse>> rows_;
};

}  // namespace vt::mail
