#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/dungeon/supremacy.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
class Value;
}  // namespace vt::engine

namespace vt::dungeon_city {

class DungeonCitySupremacyRankingItem;
class DungeonCityPlayerSupremacyItem;
class DungeonCityMineSupremacyItem;
class DungeonCitySupremacyLogItem;
class DungeonCitySupremacyRankingView;

// The supremacy contest of one multi-player dungeon, a tab of the allied city's screens: the
// ranked players to challenge, the player's alliance with its free places, the contest's log,
// the challenges left, the reward and cooldown countdowns, and the keys to the whole ranking,
// the neighbouring dungeons, the reward and the defence formation.
class DungeonCitySupremacyView
    : public ui::VTRefThriftComponentView<messages::VTQ_WorldDungeonPVPResponse> {
 public:
  static constexpr int32_t kComponentId = 6020700;
  static constexpr int32_t kMaxAllies = 3;
  enum Element {
    ChallengeRows = 1,
    AllyRows = 2,
    LogRows = 3,
    ChallengeCountLabel = 20,
    ClearedLabel = 21,
    RestrictionsLabel = 22,
    DungeonNameLabel = 23,
    RewardCountdownLabel = 24,
    CooldownLabel = 25,
    RewardControl = 50,
    PrevDungeonButton = 51,
    NextDungeonButton = 52,
    RankingMount = 999
  };
  enum Key {
    RankingKey = 100,
    ViewKey = 101,
    PrevDungeonKey = 102,
    NextDungeonKey = 103,
    CollectKey = 104,
    DefenceKey = 105
  };
  enum ReqType : int8_t {
    StateReq = 0,
    ChallengeReq = 1,
    CollectReq = 2,
    ViewReq = 3,
    JoinReq = 4,
    RankingReq = 5,
    ThankReq = 6
  };
  enum Answer : int8_t { StateAnswer = 0, RewardAnswer = 2, ViewAnswer = 3, RankingAnswer = 5 };
  // The formation kinds of the contest: the base plus the dungeon.
  static constexpr int32_t kChallengeFormation = 100;
  static constexpr int32_t kDefenceFormation = 200;

  std::vector<Ref<DungeonCitySupremacyRankingItem>> srItems;
  std::vector<Ref<DungeonCityMineSupremacyItem>> msItems;
  std::vector<Ref<DungeonCityPlayerSupremacyItem>> psItems;
  std::vector<Ref<DungeonCitySupremacyLogItem>> slItems;
  Ref<DungeonCitySupremacyRankingView> dcsrv;
  List<int32_t> emptyList;
  bool canRequest = false;

  int32_t CurrentShowDungeonId() const { return currentShowDungeonId; }
  int32_t RewardsTime() const { return rewardsTime; }
  int32_t CdTime() const { return cdTime; }
  void ComponentLoadFinish(const engine::Value& extraData);
  void OnFunction(int code);
  Ptr<app::OutEventParam> JoinAlly(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> LeaveAlly(const Ptr<app::InputEventParam>& param);
  void TimeTick();
  bool SelfIsPartake() const;
  void FindAllyCallBack();
  void ChallengeCallBack(Ref<DungeonCitySupremacyRankingItem> row);
  void HasAward();
  void ChangeDungeonState();

  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void AskFor(int32_t dungeonId, int8_t reqType = StateReq);
  void ShowState(const messages::VTQ_WorldDungeonPVPResponse& record);
  void FillAllySlots();
  void OpenFormation(int32_t base, Ref<DungeonCitySupremacyRankingItem> row);
  void Collect();
  void Thank(bool thank);
  void MoveTo(int32_t dungeonId);
  void OpenRanking();
  void OnRankingLoaded(Ref<DungeonCitySupremacyRankingView> ranking);

  int32_t currentShowDungeonId = -1;
  int32_t _awardUserId = 0;
  int32_t rewardsTime = -1;
  int32_t cdTime = -1;
  // The last answer about the contest's state (kinds 0, 2, 3): the award and the formation
  // conditions are read from it, never from a ranking answer bound after it.
  Ptr<messages::VTQ_WorldDungeonPVPResponse> stateRecord;
  bool loadingRanking = false;
};

}  // namespace vt::dungeon_city
