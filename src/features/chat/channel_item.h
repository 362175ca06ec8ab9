#pragma once

#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/chat/new_chat_item.h"
#include "protocol/session/friend.h"

namespace vt::ui {
class UIToggle;
}

namespace vt::chat {

class NewChatViewer;

// One button of the chat screen's channel row: a channel of the list, or a conversation with one
// friend (with a mark while that friend's new lines are unseen and a delete button). Switching
// its toggle on selects it.
class ChannelItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, ChannelToggle = 2, NewMark = 3, ChosenMark = 4 };
  enum Key { DeleteKey = 1 };

  Ref<NewChatViewer> mParent;
  Callback<void(Ref<ChannelItem>)> OnDelSelect;

  void SetName(std::string name);
  const std::string& Name() const { return channelName; }
  void SetFriendResponse(Ptr<messages::FriendResponse> record);
  const Ptr<messages::FriendResponse>& FriendResponse() const { return friendResponse; }
  void SetChannelType(const ChannelType* type);
  const ChannelType* GetChannelType() const { return channelType ? &*channelType : nullptr; }
  void SetIsNewChat(bool value);
  bool IsNewChat() const { return isNewChat; }
  Ref<ui::UIToggle> Toggle();
  // Switches the button's toggle on, which selects it.
  void Select();

  void OnChange();
  void OnDelete();
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnAwake() override;

 private:
  Ptr<messages::FriendResponse> friendResponse;
  std::optional<ChannelType> channelType;
  std::string channelName;
  bool isNewChat = false;
};

}  // namespace vt::chat
