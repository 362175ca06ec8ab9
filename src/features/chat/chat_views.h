#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/chat/chat_mgr.h"
#include "protocol/activity/red_packets.h"
#include "protocol/session/chat.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::chat {

class RedenvelopePanel;

void DescribeChatViews(engine::ComponentRegistry& registry);

// One channel of the chat screen's channel list, shared with the mini chat.
struct ChannelType {
  int8_t Type = 0;
  std::string ChannelName;
  glm::vec4 ChannelColor{0, 0, 0, 0};
};

// The view of one chat line: its text with emoji, the sender, the time and the channel tag. What
// another player wrote is shown as written: its markup is not read, so it never becomes a link,
// a colour or a command.
class NewChatItem : public core::VTRefBehaviour {
 public:
  enum Element { TextLabel = 1, ChannelTag = 2, NameLabel = 3, SystemMark = 5, TimeLabel = 8 };
  static constexpr int32_t kSystemSender = -999;
  static constexpr int kElapsedText = 7020;

  void SetResponse(Ptr<messages::ChatResponse> line);
  const Ptr<messages::ChatResponse>& Response() const { return response_; }
  void SetChannelType(const ChannelType* channel);
  void Modification() { Init(); }

 private:
  void Init();
  Ptr<messages::ChatResponse> response_;
};

// The chat screen (scene 60055): the channels as buttons, the newest lines of the chosen
// channel, the input with its send button, the emoji picker and the red-envelope grab. It follows
// the chat store and sends lines to the server; the grab's answer opens the envelope.
class NewChatViewer : public ui::VTSceneViewer<messages::VTQ_RedPacketsResponse>,
                      public IChatUpdateListener {
 public:
  static constexpr int kSceneId = 60055;
  enum Element {
    LineArea = 1,
    RedEnvelopeMark = 17,
    FirstChannelButton = 30,
    ChatInput = 40,
    FirstLineRow = 200,
    EmojiPicker = 500,
    EnvelopePanel = 501,
  };
  enum Key {
    FirstChannelKey = 5,
    EmojiKey = 6,
    EnvelopesKey = 7,
    GrabKey = 8,
    SendKey = 9,
    CloseKey = 900
  };
  static constexpr int kChannelButtons = 4;
  static constexpr int kLineRows = 6;
  static constexpr int kMaxLength = 50;
  static constexpr int kChannelKeyBase = 30;

  // The channel list, built from the configuration when the main screen wakes.
  static void InitChannelData();
  static const ChannelType* ChannelTypeGet(int type);
  static void SelectChanel(int type);
  static void ResetSelectDefault() { selectIndex = 1; }
  static const std::vector<ChannelType>& Channels();
  static int SelectIndex() { return selectIndex; }
  static bool IsSecretChannel(int type);
  static bool IsAllyChannel(int type);

  int GetCurrentChannel() const { return curChannel_; }
  void OnSubmit();
  void _OnFunction(int keyEvent) override;
  void SelectChannelAt(int index);

  // The chat store.
  int GetHashKey() override;
  bool UpdateChat(const Ptr<messages::ChatResponse>& line) override;
  void UpdateChatList(const List<Ptr<messages::ChatResponse>>& lines) override;
  void UpdateNewChatSum(int) override {}

  const std::vector<Ptr<messages::ChatResponse>>& Lines() const { return lines_; }

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void ShowLines();
  Ref<RedenvelopePanel> Envelopes();
  void Refuse(int textId);
  Ptr<app::OutEventParam> OnLineChanged(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnSelectChannel(const Ptr<app::InputEventParam>& param);
  void AddEmoji(const std::string& text);

  static inline std::vector<ChannelType> ChinnelList;
  static inline int selectIndex = 1;

  int curChannel_ = -1;
  int curIndex_ = -1;
  std::vector<Ptr<messages::ChatResponse>> lines_;
};

// The opened red envelope (scene 60013): what this player got, the title and the sender's words.
// Closing it takes the chat screen to the envelope's channel.
class OpenRedenvelopeView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60013;
  enum Element { AwardLabel = 1, AwardIcon = 2, TitleLabel = 3, DescLabel = 4 };
  enum Key { RankingKey = 1, GrabAgainKey = 2, CloseKey = 900 };
  static constexpr int kDefaultTitle = 6350;
  static constexpr int kSelectChannelEvent = 6005501;

  void Init(Ptr<messages::RedPacketsReceive> result);
  const Ptr<messages::RedPacketsReceive>& Reponse() const { return result_; }
  void _OnFunction(int keyEvent) override;
  void OnClose() override;

 private:
  Ptr<messages::RedPacketsReceive> result_;
};

}  // namespace vt::chat
