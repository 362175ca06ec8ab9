#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/chat.h"
#include "protocol/session/friend.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::chat {

// The private chat panel of the chat screen: the conversation list (pinned first, newest first)
// and, once one is opened, the lines exchanged with that player, read from the private records
// and extended as lines arrive. The two faces are never shown together.
class SecretChatPanel : public core::VTRefBehaviour {
 public:
  enum Element { ListFace = 1, ConversationFace = 2, FirstEntry = 321, FirstLine = 331 };
  enum Request : int8_t { SendLine = 7, ConversationList = 13, PeerState = 16 };
  enum Answer : int8_t { ListAnswer = 13 };
  enum Key { ContactsKey = 100 };
  static constexpr int kSelectPlayerEvent = 6005505;
  static constexpr int kContactsScene = 6801903;
  static constexpr int kEntries = 6;
  static constexpr int kLines = 8;

  void InitPanelData();
  void OnFriends(const Ptr<messages::MyFriendsResponse>& answer);
  void OpenConversation(const Ptr<messages::FriendResponse>& peer);
  const Ptr<messages::FriendResponse>& CurrentTarget() const { return _current; }
  const std::vector<Ptr<messages::FriendResponse>>& Entries() const { return entries_; }
  const std::vector<Ptr<messages::ChatResponse>>& Lines() const { return lines_; }
  // Sends a line to the open conversation; false when none is open.
  bool Send(const std::string& text);
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> SecretChatAdd(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> SelectPlayerSecret(const Ptr<app::InputEventParam>& param);
  void MutexShow(bool showList);
  void ShowEntries();
  void ShowLines();

  Ptr<messages::FriendResponse> _current;
  std::vector<Ptr<messages::FriendResponse>> entries_;
  std::vector<Ptr<messages::ChatResponse>> lines_;
};

}  // namespace vt::chat
