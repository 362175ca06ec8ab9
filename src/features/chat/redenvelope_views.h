#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/red_packets.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::chat {

// Buying red envelopes of one kind (scene 60012): up to two purchase options, each shown only
// when the server gave its price, button text, goods and amount.
class BuyRedenvelopeView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60012;
  enum Element {
    FirstOption = 3,
    SecondOption = 4,
    BuyText = 5,
    FirstPrice = 6,
    SecondPrice = 7,
    IconSprite = 10,
    NameLabel = 11,
    DescLabel = 12,
    OptionGrid = 100
  };
  enum Key { FirstOptionKey = 1, SecondOptionKey = 2, CloseKey = 900 };
  static constexpr int32_t kShopId = 0;

  void Init(const Ptr<messages::RedPacketsInfo>& kind);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;

  int32_t firstOptionGoodsId = -1;
  int32_t secondOptionGoodsId = -1;
  int32_t firstOptionAmount = -1;
  int32_t secondOptionAmount = -1;
};

// What a grab brought, on one of two screens: the result and the share list. Closing either
// runs its close action with the result (the chat goes to the envelope's channel).
class RedenvelopeResultView : public ui::VTSceneViewerNoneResponse {
 public:
  Callback<void(const Ptr<messages::RedPacketsReceive>&)> CloseCallBack;
  virtual void Init(const Ptr<messages::RedPacketsReceive>& result) = 0;
  const Ptr<messages::RedPacketsReceive>& Response() const { return result_; }
  void OnClose() override;
  void OnBack() override { OnClose(); }

 protected:
  Ptr<messages::RedPacketsReceive> result_;

 private:
  bool closed_ = false;
};

// The opened red envelope (scene 60013): what this player got, the title and the sender's words.
class OpenRedenvelopeView : public RedenvelopeResultView {
 public:
  static constexpr int kSceneId = 60013;
  enum Element {
    AwardLabel = 1,
    AwardIcon = 2,
    TitleLabel = 3,
    DescLabel = 4,
    OpenAnimation = 1000
  };
  enum Key { RankingKey = 1, GrabAgainKey = 2, CloseKey = 900 };
  static constexpr int kDefaultTitle = 6350;

  void Init(const Ptr<messages::RedPacketsReceive>& result) override;
  void _OnFunction(int keyEvent) override;
};

// One share of an envelope on the ranking: who, how much, and a mark for the best.
class RedenvelopeRankingItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, AmountLabel = 2, AwardIcon = 3, Mark = 4 };
  void Init(const Ptr<messages::ReceivePlayer>& player);
};

// Who grabbed how much of an envelope (scene 60014).
class RedenvelopeRankingView : public RedenvelopeResultView {
 public:
  static constexpr int kSceneId = 60014;
  enum Element { NameLabel = 1, TitleLabel = 2, SendLabel = 3, RowGrid = 20, RowTemplate = 21 };
  enum Key { CloseKey = 900 };

  void Init(const Ptr<messages::RedPacketsReceive>& result) override;
  void _OnFunction(int keyEvent) override;
  const std::vector<Ref<RedenvelopeRankingItem>>& Rows() const { return rows_; }

 private:
  std::vector<Ref<RedenvelopeRankingItem>> rows_;
};

}  // namespace vt::chat
