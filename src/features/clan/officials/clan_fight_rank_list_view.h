#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/clan/clan_fight_award.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::ui {
class ItemCellView;
}

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// One player of the clan-fight ranking: his rank (a medal for the first three), name, clan and
// office, contribution and the rank's reward.
class ClanFightRankPlayerItemView : public core::VTRefThriftBehaviour<messages::ClanFightRanking> {
 public:
  enum Element {
    NameLabel = 1,
    ClanLabel = 2,
    ContributeLabel = 3,
    RewardMount = 4,
    RankLabel = 5,
    MedalSprite = 6,
    OwnRowHidden = 10
  };
  enum Key { PlayerCardKey = 1, RewardTipKey = 2 };
  static constexpr int kClanFormat = 1024;
  static constexpr int kClanNames = 100022;
  static constexpr int kClanColours = 70004;
  static constexpr int kMedals = 100030;
  static constexpr int kMedalRanks = 3;
  // Merits above this read in a unit word.
  static constexpr int64_t kShortenAbove = 99999;
  static constexpr float kRewardScale = 0.7f;

  Ref<ui::ItemCellView> award;

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void OnRewardCell(Ref<ui::ItemCellView> cell);

  bool awardLoading = false;
};

// One stage reward of the ranking screen: its picture, its progress and its state (0 and 1 not
// yet earned, 2 claimable, 3 claimed), with the claim animation when it is claimed.
class ClanFightRankAwardItemView : public core::VTRefThriftBehaviour<messages::ClanFightAward> {
 public:
  enum Element { IconSprite = 1, ProgressLabel = 2, ClaimAnimation = 3 };
  enum Key { ClaimKey = 1 };
  enum State : int8_t { Claimable = 2, Claimed = 3 };

  int32_t state = 0;

  void _OnFunction(int keyEvent) override;
  // Called when the claim animation has played.
  void OnClaimed();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

// The clan-fight ranking: the players by contribution with the player's own row pinned below, and
// the stage rewards, claimable ones first, claimed one by one or all at once.
class ClanFightRankListView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6808407;
  enum Element {
    RankList = 1,
    AwardGrid = 2,
    AwardScroll = 3,
    OwnRowParent = 4,
    RowTemplate = 100,
    CellTemplate = 101,
    ClaimAllButton = 200
  };
  enum Key { ClaimAllKey = 200, CloseKey = 900 };
  static constexpr int8_t kRankingReq = 7;
  static constexpr int8_t kClaimReq = 23;
  static constexpr int8_t kClaimAllReq = 39;
  static constexpr float kAskDelay = 0.5f;
  static constexpr float kSettleDelay = 0.5f;

  std::vector<Ref<ClanFightRankPlayerItemView>> players;
  std::vector<Ref<ClanFightRankAwardItemView>> awards;
  Ref<ClanFightRankPlayerItemView> self;
  bool buttonState = false;
  bool isOnekey = false;

  Ptr<app::OutEventParam> OnInitRankList(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnInitRankAwardList(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateRankAward(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnSortRankAward(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnOneKeyUpdateAward(const Ptr<app::InputEventParam>& param);
  void OnClickOneKey();
  void _OnFunction(int keyEvent) override;
  // The order of the reward cells: claimable first, then not yet earned, claimed last.
  static int Weight(int8_t state);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void AskForRanking();
  void Resort();
  void SettleClaimAll();
  void ShowClaimAll();
};

}  // namespace vt::clan
