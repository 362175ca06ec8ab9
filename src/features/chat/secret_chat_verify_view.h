#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/chat.h"
#include "protocol/session/friend.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::chat {

// One pending friend request: the line its sender wrote, with accept and refuse while it waits
// and its outcome once answered.
class SecretChatVerifyItem : public core::VTRefBehaviour {
 public:
  enum Element {
    ContentLabel = 1,
    TitleLabel = 2,
    NameLabel = 3,
    Portrait = 4,
    TimeLabel = 5,
    AcceptButton = 6,
    RefuseButton = 7,
    OutcomeLabel = 8
  };
  enum Key { SenderKey = 99, AcceptKey = 100, RefuseKey = 101 };
  enum Request : int8_t { Accept = 1, Refuse = 19 };
  static constexpr int kAcceptedText = 6291;
  static constexpr int kRefusedText = 6292;

  const Ptr<messages::ChatResponse>& ChatResponse() const { return line_; }
  void Init(const Ptr<messages::ChatResponse>& line);
  // The server's answer to this request: 1 accepted, 19 refused.
  void UpdateData(int state);
  void _OnFunction(int keyEvent) override;

 private:
  void Draw();
  Ptr<messages::ChatResponse> line_;
};

// The friend requests (scene 6005502): the players who wrote without being friends, accepted or
// refused one by one. Accepting the last one closes the view and opens that conversation.
class SecretChatVerifyView : public ui::VTSceneViewer<messages::MyFriendsResponse> {
 public:
  static constexpr int kSceneId = 6005502;
  enum Element { RequestList = 10, RequestTemplate = 11 };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { Accepted = 1, Pending = 18, Refused = 19 };
  static constexpr int kPreselectPlayerEvent = 6005509;

  const std::vector<Ref<SecretChatVerifyItem>>& Items() const { return secretChatVerifyItems; }
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;

 private:
  std::vector<Ref<SecretChatVerifyItem>> secretChatVerifyItems;
};

}  // namespace vt::chat
