#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "features/chat/channel_item.h"
#include "features/chat/chat_mgr.h"
#include "features/chat/new_chat_item.h"
#include "protocol/session/chat.h"
#include "protocol/session/friend.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::chat {

class RedenvelopePanel;
class SecretChatPanel;
}  // namespace vt::chat
namespace vt::ui {
class VTPlayerAttributeItem;
}  // namespace vt::ui
namespace vt::chat {

// The chat screen (scene 60055): the channels as a row of buttons, the lines of the chosen
// channel in a scrolled table, the input with emoji and send, the red envelopes, and for the
// private channel the private chat panel in place of the lines. It follows the chat store and
// sends lines to the server. It also holds the channel list that the mini chat and other screens
// use to name, colour and preselect channels.
class NewChatViewer : public ui::VTSceneViewerNoneResponse, public IChatUpdateListener {
 public:
  static constexpr int kSceneId = 60055;
  enum Element {
    LineArea = 1,
    AllyLineArea = 2,
    PrivateMount = 3,
    LineTable = 10,
    OwnLine = 11,
    OtherLine = 12,
    SystemLine = 13,
    OtherStateLine = 14,
    OwnStateLine = 15,
    QuietLine = 16,
    RedEnvelopeMark = 17,
    EnvelopeCounter = 18,
    AllyLineTable = 20,
    MessageBoard = 21,
    ChannelGrid = 30,
    ChannelButton = 31,
    ChatInput = 40,
    CloseTween = 50,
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
  static constexpr int kMaxLength = 50;
  // The width of an ally channel's lines: the lines' place (900, the table 16 in) less the
  // allies' board (240) on its right and a gap of 12 before it.
  static constexpr int kAllyLineWidth = 632;
  static constexpr int kPrivatePanel = 6005501;
  static constexpr int kAllyChannelOpenedEvent = 1018;
  static constexpr int kGuideAnchorBase = 60055000;

  // The channel list, built from the configuration when the main screen wakes.
  static void InitChannelData();
  static const std::vector<ChannelType>& Channels() { return ChinnelList; }
  static const ChannelType* ChannelTypeGet(int type);
  // The last entry of that name, or of that type.
  static const ChannelType* GetChannelType(const std::string& name);
  static const ChannelType* GetChannelType(int type);
  static void SelectChannelOfType(int type);
  static void ResetSelectDefault() { selectIndex = 1; }
  // Preselects the ally channel of a dungeon, or the default channel when none has it.
  static void SelectChannel(int32_t dungeonId);
  static int SelectIndex() { return selectIndex; }
  static bool IsSecretChannel(int type);
  static bool IsAllyChannel(int type);
  static bool IsSelf(int64_t userId);

  int GetCurrentChannel() const;
  void OnSubmit();
  void Back();
  void OnBack() override { Back(); }
  void _OnFunction(int keyEvent) override;

  // The chat store.
  int GetHashKey() override;
  bool UpdateChat(const Ptr<messages::ChatResponse>& line) override;
  void UpdateChatList(const List<Ptr<messages::ChatResponse>>& lines) override;
  void UpdateNewChatSum(int) override {}

  // Buttons of conversations with friends.
  void DeleteUserChannelItem(const Ref<ChannelItem>& button);
  void AddFriendToChannel(const Ptr<messages::FriendResponse>& friendRecord, bool isNew,
                          bool isOpen);

  const std::vector<Ref<ChannelItem>>& ChannelButtons() const { return channelButtons_; }
  const Ref<ChannelItem>& CurrentChannelButton() const { return curChannel; }
  // The line views of the current table, oldest first.
  std::vector<Ref<NewChatItem>> LineItems();
  const Ref<SecretChatPanel>& PrivatePanel() const { return _secretChatPanel; }

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void OnDelSelect(Ref<ChannelItem> button);
  Ref<ChannelItem> MakeChannelButton();
  void OpenPrivatePanel();
  void AddLine(const Ptr<messages::ChatResponse>& line);
  void ClearLines();
  void ScrollToNewest();
  void SettleScroll();
  int CurrentTable() const;
  Ref<RedenvelopePanel> Envelopes();
  void Refuse(int textId, uint8_t place);
  Ptr<app::OutEventParam> OnLineChanged(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnSelectChannel(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnConversationShown(const Ptr<app::InputEventParam>& param);
  void AddEmoji(const std::string& text);
  void ClosePicker();
  void BackFinish();
  void OnEnvelopesCounted(Ref<ui::VTPlayerAttributeItem> counter);

  static inline std::vector<std::string> channelName;
  static inline int selectIndex = 1;
  static inline std::vector<ChannelType> ChinnelList;

  // Lines are named counting down from here, the newest with the lowest number.
  static constexpr int kFirstLineNumber = 9999;
  int countIndex = kFirstLineNumber;
  bool isExecuteOnce = false;
  Ref<ChannelItem> firstChannel;
  Ref<ChannelItem> curChannel;
  bool _isAllyChannel = false;
  Ref<SecretChatPanel> _secretChatPanel;
  bool _loading = false;
  bool closing_ = false;
  std::vector<Ref<ChannelItem>> channelButtons_;
};

}  // namespace vt::chat
