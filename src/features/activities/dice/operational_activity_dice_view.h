#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/march.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::activities {

class DiceRankingItem;

// The dice march (scene 69079): a board of reward cells that the player's portrait walks along,
// the steps marched, the throws left, the next march-count reward with its claim button, and the
// ranking of the players with the most steps. A throw that the server decides is played: the
// dice roll, the portrait walks to the cell reached and its reward shows; the totals follow once
// the reward is closed.
class OperationalActivityDiceView : public ui::VTSceneViewer<messages::VTQ_PlayerMarchResponse> {
 public:
  static constexpr int kSceneId = 69079;
  enum Element {
    StartAnchor = 99,
    CellTemplate = 100,
    RankingTemplate = 101,
    WalkCurves = 102,
    ThrowsLeftLabel = 200,
    TotalStepsLabel = 201,
    AwardMount = 202,
    AwardDesc = 203,
    ClaimLabel = 204,
    RankingGrid = 205,
    AllClaimedLabel = 206,
    Portrait = 207,
    ThrowButton = 300,
    SecondThrowButton = 301,
    AwardButton = 303
  };
  enum Key { ThrowKey = 100, SecondThrowKey = 101, RechargeKey = 102, AwardKey = 103 };
  enum Operation : int8_t {
    ThrowOperation = 1,
    SecondThrowOperation = 2,
    ClaimOperation = 3,
    RechargeOperation = 4,
    CloseOperation = 6
  };
  enum Answer : int8_t {
    StateAnswer = 0,
    ThrowAnswer = 1,
    QuickThrowAnswer = 2,
    AwardsAnswer = 3,
    RechargeAnswer = 4,
    ThrowsAnswer = 5,
    RankingAnswer = 7,
    ResetAnswer = 8
  };
  enum AwardState : int8_t { NotYet = 0, Claimable = 1, Claimed = 2 };
  static constexpr int kNoThrowsText = 6166;
  static constexpr int kClaimText = 6175;
  static constexpr int kAllClaimedText = 6176;
  static constexpr int kThrowsCaptionText = 6177;
  static constexpr int kResultsTip = 6907901;
  static constexpr int kTargetsTip = 6907902;
  static constexpr int kRedDotPrefab = 300203;
  static constexpr const char* kCheckDataMethod = "CheckData";
  static constexpr const char* kThrowTimedOutMethod = "ThrowTimedOut";
  // A throw the server leaves unanswered this long gives the buttons back with this hint.
  static constexpr float kThrowAnswerSeconds = 10.0f;
  static constexpr int kNoThrowAnswerText = 6907905;
  // The walk: a pause and a move per cell, the bump on the way, the reward after landing.
  static constexpr float kStepPause = 0.1f;
  static constexpr float kStepMove = 0.21f;
  static constexpr float kBumpTime = 0.2f;
  static constexpr float kBumpScale = 1.1f;
  static constexpr float kRewardDelay = 0.5f;
  static constexpr float kFadeTime = 0.3f;
  static constexpr float kFadedAlpha = 0.2f;
  static constexpr float kCheckDataDelay = 0.15f;

  List<Ptr<messages::MarchRanking>> cacheRanking;
  List<Ptr<messages::MarchRanking>> throwRanking;
  List<Ptr<messages::MarchNumAward>> marchNumAwards;
  List<Ptr<messages::MarchNumAward>> throwMarchAwards;
  Ptr<messages::VTQ_PlayerMarchResponse> resetData;
  bool isPlayAnimation = false;
  std::vector<Ref<ui::ItemCellView>> itemData6s;
  std::vector<Ref<DiceRankingItem>> diceRankingItems;
  int32_t totalStep = 0;
  int32_t residueNumber = 0;
  Ref<ui::ItemCellView> uAward;

  void InitGridData(const List<Ptr<messages::VTQ_ResourceResponse>>& list);
  void InitRankingData(const List<Ptr<messages::MarchRanking>>& list);
  void SetTotalStepNumber(int32_t n);
  void SetResidueNumber(int32_t n);
  void SetAccumAward(const List<Ptr<messages::MarchNumAward>>& list);
  void GrayState(bool gray);
  // One move of the portrait onto `anchorId`; `onFinish` when it is there.
  void StartWalk(int anchorId, std::function<void()> onFinish);
  // The walk from cell `start` on to cell `end`, one cell at a time.
  void StartWalk(int start, int end);
  Ptr<app::OutEventParam> CloseRewardView(const Ptr<app::InputEventParam>& param);
  void CheckData();
  void ThrowTimedOut();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void PlayThrow(const messages::VTQ_PlayerMarchResponse& answer);
  void Landed(int end);
  // Ends a played throw: the buttons back, the totals and lists of the throw, then what was held.
  void EndThrow();
  void ShowAccumAward(const Ptr<messages::VTQ_ResourceResponse>& award);
  void ApplyState(const messages::VTQ_PlayerMarchResponse& state, bool withBoard);
  bool awardLoading = false;
  // A throw or quick throw was asked for and its answer has not come.
  bool awaitingThrow = false;
};

// A row of the dice march's ranking: rank, name (as the player typed it), steps, the first of
// its rewards and the rank's badge.
class DiceRankingItem : public core::VTRefBehaviour {
 public:
  enum Element { RankLabel = 1, NameLabel = 2, StepsLabel = 3, AwardMount = 4, RankBadge = 5 };
  static constexpr int kBadgeDict = 100030;
  static constexpr float kAwardScale = 0.75f;

  Ref<ui::ItemCellView> award;

  void Init(const Ptr<messages::MarchRanking>& ranking);

 private:
  Ptr<messages::VTQ_ResourceResponse> shownAward;
  bool awardLoading = false;
};

}  // namespace vt::activities
