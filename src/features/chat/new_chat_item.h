#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "base/map.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/chat.h"
#include "protocol/session/friend.h"

namespace vt::chat {

// One channel of the chat screen's channel list, shared with the mini chat.
struct ChannelType {
  int8_t Type = 0;
  std::string ChannelName;
  glm::vec4 ChannelColor{0, 0, 0, 0};
};

// A channel's name as its tag shows it: cut before a "\n" written in the configuration text.
std::string ShortChannelName(const std::string& name);

// The view of one chat line in the chat screen and the private conversation, or of one
// conversation in the private chat's list: the text with emoji, the sender, the portrait, the
// titles, the time and the channel tag; a line with a goto command gets a tap area that runs it.
// What another player wrote is shown as written: its markup is not read, so it never becomes a
// link, a colour or a command. Only lines of the system sender keep their markup.
class NewChatItem : public core::VTRefBehaviour {
 public:
  enum Element {
    TextLabel = 1,
    ChannelTag = 2,
    NameLabel = 3,
    Portrait = 4,
    SystemMark = 5,
    StateSprite = 6,
    StateLabel = 7,
    TimeLabel = 8,
    TitleLabel = 10,
    UnreadMark = 222,
    FirstTitle = 400,
  };
  // A click on the sender's name opens the sender's card.
  enum Key { NameKey = 3, OpenConversationKey = 100 };
  static constexpr int32_t kSystemSender = -999;
  static constexpr int kElapsedText = 7020;
  static constexpr int kClaimedText = 6132;
  static constexpr int kClaimText = 6133;
  static constexpr int kClaimedSprite = 1140010;
  static constexpr int kClaimSprite = 1140030;
  static constexpr int8_t kStateLine = 2;
  static constexpr int32_t kClaimedState = 4;
  static constexpr int32_t kTappedState = 5;
  static constexpr const char* kColliderName = "Collider";
  static constexpr int8_t kOpenConversationRequest = 16;

  // How long ago `line` was said (constant text 7020), or the empty text when it carries no
  // time: a line restored from a log always has its time set, to 0 when it came without one.
  static std::string AgeOf(const messages::ChatResponse* line);

  void SetResponse(Ptr<messages::ChatResponse> line);
  const Ptr<messages::ChatResponse>& Response() const { return response; }
  void SetFriendResponse(Ptr<messages::FriendResponse> record);
  const Ptr<messages::FriendResponse>& FriendResponse() const { return friendRecord; }
  void SetChannelType(const ChannelType* channel);
  const ChannelType* GetChannelType() const { return channelType ? &*channelType : nullptr; }
  void Modification() { Init(); }
  // Narrows the line to `width` units at most: its words give up what the line is too wide by,
  // down to a sliver, and the parts after them (the time, a state) move up to them. A line that
  // fits already is left as it is.
  void FitWidth(int width);
  void ClickUText();
  // The portrait: the sender's (or the conversation partner's) information.
  void OnFunction();
  void _OnFunction(int keyEvent) override;

 private:
  void Init();
  void Init1();
  void ShowTitles(const Map<int32_t, int32_t>& titleMap, int32_t firstTitleSprite,
                  int32_t secondTitleSprite, int32_t thirdTitleSprite);
  void ShowElapsed(const messages::ChatResponse* line);
  void ShowLineState();
  void MakeTapArea();

  Ptr<messages::ChatResponse> response;
  Ptr<messages::FriendResponse> friendRecord;
  std::optional<ChannelType> channelType;
};

}  // namespace vt::chat
