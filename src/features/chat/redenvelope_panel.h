#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/red_packets.h"

namespace vt::chat {

// One kind of red envelope in the panel: its icon, name and state line, and the action its state
// offers (send, buy or find).
class RedenvelopeItem : public core::VTRefBehaviour {
 public:
  enum Element { IconSprite = 1, NameLabel = 2, StateLabel = 3, ActionButton = 4 };
  static constexpr int kSendText = 6131;
  static constexpr int kBuyText = 6064;
  static constexpr int kFindText = 6209;

  Callback<void(const Ptr<messages::RedPacketsInfo>&)> OnAction;
  int32_t Number = 0;

  void Init(const Ptr<messages::RedPacketsInfo>& kind);
  const Ptr<messages::RedPacketsInfo>& Response() const { return kind_; }
  void _OnFunction(int) override {
    if (kind_ && OnAction) OnAction(kind_);
  }

 private:
  Ptr<messages::RedPacketsInfo> kind_;
};

// The red-envelope panel of the chat screen: the envelope kinds by channel group, each opening
// what its state offers; sending goes into the channel the panel was given.
class RedenvelopePanel : public core::VTRefBehaviour {
 public:
  enum Element { FirstTab = 301, FirstRow = 311, SendChannelValue = 98, CanEditValue = 99 };
  enum State : int8_t { Sendable = 1, Buyable = 2, Findable = 3 };
  enum Request : int8_t { Load = 0, Send = 1 };
  enum Answer : int8_t { FullList = 0, Changed = 1, FriendList = 100 };
  static constexpr int kTabs = 4;
  static constexpr int kRows = 6;
  static constexpr int kTabOfChannel = 24108;
  static constexpr int kBuyScene = 60012;

  bool IsShow = false;
  int32_t UserId = 0;

  void Open();
  void Close();
  void SetExtraData(int8_t channel);
  void OnResponse(const Ptr<messages::VTQ_RedPacketsResponse>& answer);
  void SelectTab(int index);
  void _OnFunction(int keyEvent) override;
  const std::vector<Ptr<messages::RedPacketsInfo>>& Shown() const { return shown_; }

 private:
  void ShowRows(std::vector<Ptr<messages::RedPacketsInfo>> kinds);
  void OnClickItem(const Ptr<messages::RedPacketsInfo>& kind);

  std::vector<Ptr<messages::RedPacketsInfo>> allRedPachets;
  std::vector<int32_t> tabChannels_;
  std::vector<Ptr<messages::RedPacketsInfo>> shown_;
  int8_t extraData = 0;
  int _selectIdx = 0;
};

}  // namespace vt::chat
