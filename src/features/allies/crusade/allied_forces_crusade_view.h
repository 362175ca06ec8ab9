#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/list.h"
#include "base/random.h"
#include "glm/vec4.hpp"
#include "protocol/clan/crusade.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class FeedbackInformationControl;
class UIPanel;
}  // namespace vt::ui

namespace vt::allies {

class AlliedForcesCrusadeAwardItem;
class AlliedForcesCrusadeRankItem;

// The allied forces crusade (opened by configuration, scene 6807030): every participant's kills
// against one enemy host as ranked bars, the player's own standing and fight button, the total
// kills and power of all, and the progress rewards those kills unlock. Between replies the fight
// is played forward locally once a second; the server is asked again every minute.
class AlliedForcesCrusadeView : public ui::VTSceneViewer<messages::VTQ_HunsResponse> {
 public:
  static constexpr int kSceneId = 6807030;
  enum Element {
    FightCountdownLabel = 10,
    FightsLeftLabel = 11,
    FightButton = 12,
    RankGrid = 50,
    RankTagGrid = 51,
    TotalKillsLabel = 52,
    TotalPowerLabel = 53,
    SumPowerLabel = 54,
    AwardTemplate = 100,
    RankRowTemplate = 101,
    RankTagTemplate = 102,
    GeneralFaceTemplate = 103,
    GeneralFaceParent = 150,
    BubbleAnimation = 151,
    FirstBubblePoint = 152,
    LastBubblePoint = 156,
    AwardNodeCountValue = 200,
    RankTagCountValue = 201,
    StageIndexValue = 202,
    MinRateValue = 203,
    MaxRateValue = 204,
    // How far the enemy's losses rise: the room between their place and the window's top edge.
    BubbleRiseValue = 205,
    ReadyAnimation = 300,
    FightLabel = 301,
    FirstFightSprite = 302,
    LastFightSprite = 304,
    OwnRowMark = 499,
    OwnRankLabel = 500,
    OwnNameLabel = 501,
    OwnKillsLabel = 502,
    OwnFightingMark = 503,
    OwnBadge = 504,
    OwnMedal = 505,
    RankUpMark = 520,
    RankDownMark = 521,
    OneKeyButton = 600,
    PanelMount = 999
  };
  enum Key { FightKey = 100, RankRewardKey = 101, OneKeyKey = 102 };
  enum Operation : int8_t {
    Refresh = 0,
    SendGenerals = 1,
    ClaimStage = 2,
    RankRewards = 5,
    ClaimAll = 6
  };
  enum AwardState : int8_t { Pending = 0, Claimed = 1, Claimable = 2 };
  static constexpr int kGeneralPanel = 6907301;
  static constexpr int kFightBusyText = 6136;
  static constexpr int kKillsUnitText = 6200;
  static constexpr int kFightsLeftText = 6201;
  static constexpr int kRankPlaceSuffix = 6202;
  static constexpr int kRankRewardsSuffix = 6203;
  static constexpr int kTotalKillsText = 7085;
  static constexpr int kMedals = 100030;
  static constexpr int kBadges = 10304;
  static constexpr int kBarColours = 10306;
  static constexpr int64_t kCompactFrom = 99999;
  static constexpr int64_t kPowerCompactFrom = 999999;
  static constexpr double kRefreshSeconds = 60;
  static constexpr float kTweenSeconds = 0.25f;
  static constexpr float kGeneralGapSeconds = 0.2f;
  static constexpr int kShownGenerals = 5;
  static constexpr int kBubblePoints = 5;

  std::vector<Ref<AlliedForcesCrusadeAwardItem>> crusadeAwardItems;
  std::vector<Ref<AlliedForcesCrusadeRankItem>> rankItems;
  std::vector<Ref<engine::SceneObject>> rankTags;
  int32_t _rankCount = 1;
  int32_t _awardNodeCount = 0;
  int32_t _rankTagCount = 0;
  bool isInit = false;
  int32_t _stageIndex = 0;
  std::array<glm::vec4, 2> _effectColor{};
  std::array<glm::vec4, 2> _lblColor{};
  float _minRate = 0;
  float _maxRate = 0;
  Ref<ui::FeedbackInformationControl> _feedbackControl;
  std::array<Ref<engine::Transform>, kBubblePoints> _feedBackPoint{};
  Ref<ui::UIPanel> panel;
  std::vector<Ref<AlliedForcesCrusadeRankItem>> list;
  int32_t _mineRank = 0;
  std::optional<int32_t> lastKey;
  float sortTime = 0;
  float sortIntervalTime = 1;
  float repositionTime = 0;
  float repositionIntervalTime = 0.2f;
  List<Ptr<messages::HunsRanking>> sortHunsRankings = List<Ptr<messages::HunsRanking>>::Make();
  int64_t totalKillNum = 0;
  int64_t totalFighting = 0;
  Ref<AlliedForcesCrusadeAwardItem> targetItem;
  float totalKillElapseTime = 0;
  float totalKillRefreshTime = 10;
  int32_t tempRank = 0;
  // The bubbles' source; tests seed it.
  Random random;

  void _OnFunction(int keyEvent) override;
  void OnClickOneKey();
  void RepeatRequest();
  // One frame of the local fight, with `dt` the frame's scaled seconds.
  void Advance(float dt);
  void FillMineDataRank(int32_t rank);
  void FillMineDataKillNumber(int64_t count);
  void FillMineDataState(int32_t countDown, int32_t fightCount);

  // Kept in the cache only while a battle covers it: closed by the player, it leaves nothing.
  void OnUnload() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void Update() override;
  // Back after a fight, it asks for the kills and places the fight left.
  void _OnCachePop() override;

 private:
  void FirstFill(messages::VTQ_HunsResponse& reply);
  void DataOverride(const messages::VTQ_HunsResponse& reply);
  void InitRankItem(AlliedForcesCrusadeRankItem& row, const Ptr<messages::HunsRanking>& record);
  void ApplyBarColours();
  void RepositionGrids();
  void UpdateOneKeyButton(const List<Ptr<messages::HunsProgressAward>>& awards);
  void UpdateAwardStates(const List<Ptr<messages::HunsProgressAward>>& awards);
  Ref<AlliedForcesCrusadeAwardItem> AwardNode(int32_t id) const;
  Ptr<messages::HunsRanking> TakeOwnSummary(List<Ptr<messages::HunsRanking>>& rankings) const;
  void ShowOwnSummary(const messages::HunsRanking& summary);
  void ShowTotalKills();
  void ShowGenerals();
  void MakeBubbles();
  void AdvanceProgress();
  void CollectVisibleRows();
  int32_t BadgeOf(int32_t rank);
  void SetButton(int id, ui::VTUITriggerState state);
  void KeepFightLabelLooks();
  void FindBubblePoints();
  void SayText(int id, const std::string& text);

  bool refreshScheduled_ = false;
  std::vector<float> stageTargets_;
  // A place changed since the grids were last laid out.
  bool layoutDirty_ = false;
  bool labelLooksKept_ = false;
};

}  // namespace vt::allies
