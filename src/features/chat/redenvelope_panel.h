#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/activity/red_packets.h"

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::chat {

// The number of a red-envelope row: a leading whole number before "#" sorts the row, and the
// line shows the number followed by the rest. Text that is no number sorts as 0 and shows whole.
struct EnvelopeStateLine {
  int32_t number = 0;
  std::string text;
  static EnvelopeStateLine Parse(const std::string& buyStr);
};

// One channel group of the red-envelope panel, as a tab.
class RedenvelopeChannelItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, ChosenMark = 2, TabButton = 100 };
  static constexpr int kGuideAnchorBase = 60055910;

  Callback<void(Ref<RedenvelopeChannelItem>)> OnClickItem;
  int32_t Channel = 0;

  void Init(int32_t channel, const std::string& name, int index);
  // Fires the tab's button as a tap does.
  void OnSelectClick();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
};

// One kind of red envelope: its icon, name and state line, and the action its state offers
// (send, buy or find), with its item details on request.
class RedenvelopeItem : public core::VTRefBehaviour {
 public:
  enum Element {
    IconSprite = 1,
    NameLabel = 2,
    StateLabel = 3,
    ActionButton = 4,
    SendSprite = 100,
    BuySprite = 101,
    FindSprite = 102
  };
  enum Key { ActionKey = 4, DetailKey = 5 };
  static constexpr int kSendText = 6131;
  static constexpr int kBuyText = 6064;
  static constexpr int kFindText = 6209;
  static constexpr int kItemTipPriority = 60;

  Callback<void(Ref<RedenvelopeItem>)> OnAction;
  int32_t Number = 0;

  void Init(const Ptr<messages::RedPacketsInfo>& kind);
  const Ptr<messages::RedPacketsInfo>& Response() const { return kind_; }
  void OnFunction();
  void OnShowDetail();
  void _OnFunction(int keyEvent) override;
  // The resource record of a kind, for the item tip and the source finder.
  static Ptr<messages::VTQ_ResourceResponse> ResourceOf(const messages::RedPacketsInfo& kind);

 private:
  Ptr<messages::RedPacketsInfo> kind_;
};

// The red-envelope panel (of the chat screen, and of another player's card): the envelope kinds
// by channel group, each opening what its state offers; sending goes into the channel the panel
// was given, or to the friend it names. It hears the envelopes' answers while its host lives,
// shown or not, so a grab's result opens from the chat screen too.
class RedenvelopePanel : public core::VTRefThriftBehaviour<messages::VTQ_RedPacketsResponse> {
 public:
  enum Element {
    RowGrid = 1,
    RowTemplate = 2,
    TabGrid = 3,
    TabTemplate = 4,
    Window = 5,
    SendChannelValue = 98,
    CanEditValue = 99,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { CloseKey = 900 };
  enum State : int8_t { Sendable = 1, Buyable = 2, Findable = 3 };
  enum Request : int8_t { Load = 0, Send = 1, Grab = 3, LoadForFriend = 100 };
  enum Answer : int8_t { FullList = 0, Changed = 1, GrabResult = 2, FriendList = 100 };
  enum GrabShows : int8_t { ShowOpened = 0, ShowRanking = 1 };
  static constexpr int kTabOfChannel = 24108;

  bool IsShow = false;
  int32_t UserId = 0;

  void Open();
  void Close();
  void SetExtraData(int8_t channel);
  int8_t ExtraData() const { return extraData; }
  void _OnFunction(int keyEvent) override;
  const std::vector<Ref<RedenvelopeItem>>& Items() const { return items; }
  const std::vector<Ref<RedenvelopeChannelItem>>& ChannelItems() const { return channelItems; }
  // The rows shown, in their order on the screen.
  std::vector<Ptr<messages::RedPacketsInfo>> Shown();

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void OnTab(Ref<RedenvelopeChannelItem> tab);
  void ShowRows(const List<Ptr<messages::RedPacketsInfo>>& kinds);
  void OnClickItem(Ref<RedenvelopeItem> row);
  void OpenResult(const Ptr<messages::RedPacketsReceive>& result);
  void SelectTab(int index);
  void Play(int animation);

  std::vector<Ref<RedenvelopeItem>> items;
  std::vector<Ref<RedenvelopeChannelItem>> channelItems;
  List<Ptr<messages::RedPacketsInfo>> allRedPachets = List<Ptr<messages::RedPacketsInfo>>::Make();
  int8_t extraData = 0;
  int32_t _selectIdx = 0;
};

}  // namespace vt::chat
