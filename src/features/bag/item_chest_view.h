#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/treasure_chest.h"
#include "protocol/item/resource.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class Animator;
class ComponentRegistry;
}  // namespace vt::engine

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
}  // namespace vt::ui

namespace vt::bag {

class ChestItem;
class ChestDropItem;
class ItemChestEvents;

// The treasure chest: what a chest may give, the cost of the chosen number of chests, how many
// the bag holds and the progress towards the grand prize. The two open buttons send a fixed
// count; the server decides what may be opened, and its answer moves the progress on.
class ItemChestView : public ui::VTSceneViewer<messages::VTQ_TreasureChestResponse> {
 public:
  static constexpr int kSceneId = 60304;
  enum Element {
    ChestImage = 1,
    ChestCountLabel = 2,
    PrizeLine = 3,
    PrizeSlider = 4,
    CostMount = 5,
    PrizeMount = 6,
    UseNumLabel = 7,
    DropHost = 9,
    RewardGrid = 10,
    RewardTemplate = 11,
    OpenButton = 23,
    OpenMoreButton = 24,
    OpenCount = 100,
    OpenMoreCount = 101,
    DropWaitCloseTime = 102,
    DropIntervalTime = 103,
    CloseButton = 900
  };
  enum Key {
    MinusKey = 1,
    PlusKey = 2,
    MaxKey = 3,
    OpenKey = 4,
    OpenMoreKey = 100,
    CloseKey = 900
  };
  enum Answer : int8_t { ChestAnswer = 0, OpenedAnswer = 1 };
  static constexpr int8_t kOpenRequest = 1;
  static constexpr int kPrizeText = 7106;
  static constexpr int kOpenText = 7107;
  static constexpr float kSliderSeconds = 0.25f;
  static constexpr float kPrizeCellScale = 0.8f;

  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;
  void SetUseNum(int32_t n);
  // How many chests the costs allow: the smallest share over the entries, 0 at the first entry
  // that allows none, -1 without costs. `limiting` names the first entry with the smallest share.
  int64_t GetUseNum(Ptr<messages::VTQ_ResourceResponse>& limiting) const;
  void SetChestCount();
  void BuilderConsumes(int32_t count);
  Ptr<app::OutEventParam> CloseRewardAniView(const Ptr<app::InputEventParam>& param);

  int32_t PrepareNum() const { return _prepareNum; }
  int32_t ChestMaxNum() const { return _chestMaxNum; }
  std::optional<int32_t> ItemId() const { return _itemId; }
  const std::vector<int32_t>& Images() const { return _imgs; }
  const std::vector<Ref<ChestItem>>& Rewards() const { return _chestItems; }
  Ref<ItemChestEvents> DropEvents() const;
  // The costs of the chosen number, as the cost list shows them.
  const List<Ptr<messages::VTQ_ResourceResponse>>& ShownCosts() const { return shownCosts; }
  int32_t needNum = 0;
  int32_t totalNum = 0;
  int32_t currentNum = 0;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void ShowPrize(const Ptr<messages::VTQ_ResourceResponse>& prize);
  void SetProgress(const Ptr<messages::VTQ_TreasureChestResponse>& answer);
  std::string PrizeName() const;

  std::vector<Ref<ChestItem>> _chestItems;
  int32_t _chestMaxNum = 0;
  Ref<ui::ConsumablePrefabControl> _consumableTemplate;
  List<Ptr<messages::VTQ_ResourceResponse>> _consumeResourceResponses;
  std::vector<int32_t> _imgs;
  bool _isLoading = false;
  std::optional<int32_t> _itemId;
  bool _loadingItem = false;
  int32_t _prepareNum = 1;
  Ref<ui::ItemCellView> _prizeItem;
  Ptr<messages::VTQ_ResourceResponse> prizeRecord;
  List<Ptr<messages::VTQ_ResourceResponse>> shownCosts;
};

// One reward a chest may give: its item cell, name, number and note.
class ChestItem : public core::VTRefBehaviour {
 public:
  enum Element { CellMount = 1, NameLabel = 2, NumLabel = 3, NoteLabel = 4 };
  static constexpr float kCellScale = 0.65f;

  void Init(const Ptr<messages::VTQ_ResourceResponse>& reward);
  const Ptr<messages::VTQ_ResourceResponse>& Reward() const { return reward; }

 private:
  Ptr<messages::VTQ_ResourceResponse> reward;
  Ref<ui::ItemCellView> _prizeItem;
  bool _loadingItem = false;
};

// Plays the won rewards of an opening: the chest's animation (element 50, "Play") calls
// `ShowAwards`, which shows the flying layer (51) and sends the rewards out one after another,
// `IntervalItemTime` apart, along the curves 1 to N - 1 in turn; the grand prize takes curve 101
// and, once landed, shows its panel (300). `WaitCloseTime` after the last one without new rewards
// the chest goes back to "Idle".
class ItemChestEvents : public core::VTRefBehaviour {
 public:
  enum Element {
    ChestAnimator = 50,
    FlyingLayer = 51,
    GrandPrizeCurve = 101,
    DropParent = 200,
    DropTemplate = 201,
    JackpotPanel = 300,
    JackpotTable = 301,
  };
  enum Value { CurveCount = 100, BaseDepth = 202 };
  enum JackpotPart {
    JackpotMark = 1,
    JackpotFrame = 2,
    JackpotIcon = 3,
    JackpotNum = 4,
    JackpotName = 5
  };
  enum Key { CloseJackpotKey = 1 };
  static constexpr const char* kPlayState = "Play";
  static constexpr const char* kIdleState = "Idle";
  static constexpr const char* kShowAwardsEvent = "ShowAwards";
  // Samples of a curve whose template gives only its three control points: one per frame.
  static constexpr int kCurveSamples = 40;

  void AddDropItem(const List<Ptr<messages::VTQ_ResourceResponse>>& rewards, int32_t grandPrizeId);
  void ShowAwards();
  void PlayAnimation();
  void OnCloseJackpotPanel();
  // Key 1 of the grand-prize panel closes it.
  void _OnFunction(int keyEvent) override;

  float WaitCloseTime() const { return _waitCloseTime; }
  void SetWaitCloseTime(float seconds) { _waitCloseTime = seconds; }
  float IntervalItemTime() const { return _intervalItemTime; }
  void SetIntervalItemTime(float seconds) { _intervalItemTime = seconds; }

  bool IsPlaying() const { return _playDropIteming; }
  int32_t StartLine() const { return startLine; }
  size_t WaitingCount() const { return _openChestResponseList.size(); }
  const std::deque<Ref<ChestDropItem>>& IdleItems() const { return chestDropItems; }
  // Every drop item made so far, flying or idle.
  const std::vector<Ref<ChestDropItem>>& MadeItems() const { return madeItems; }
  // The sample points of curve `line`, as a reward sent along it gets them.
  std::vector<glm::vec3> CurvePoints(int line) const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  void Fly(const Ptr<messages::VTQ_ResourceResponse>& reward);
  void ShowJackpot(const Ptr<messages::VTQ_ResourceResponse>& reward);
  void PlayChest(const char* state);
  Ref<engine::Animator> Chest();
  Ref<ChestDropItem> TakeDropItem();

  Ref<engine::Animator> _chest;
  std::deque<Ptr<messages::VTQ_ResourceResponse>> _openChestResponseList;
  std::deque<Ref<ChestDropItem>> chestDropItems;
  std::vector<Ref<ChestDropItem>> madeItems;
  float _waitCloseTime = 1.0f;
  float _intervalItemTime = 0.2f;
  bool _playDropIteming = false;
  int32_t startLine = 1;
};

// One won reward flying out of the chest: placed on its curve's first point at its start scale,
// it grows and fades in while it moves to the next point every frame; at the last point a grand
// prize calls `OnAnimationEnd`, and after a delay every item fades out and calls `OnRecovery`.
class ChestDropItem : public core::VTRefBehaviour {
 public:
  enum Element {
    GrandPrizeMark = 1,
    QualityFrame = 2,
    IconSprite = 3,
    NumLabel = 4,
    NameLabel = 5,
    FadeWidget = 666,
  };
  enum Value {
    StartScale = 100,
    ScaleSeconds = 101,
    GrandPrizeScale = 102,
    GrandPrizeStartAlpha = 103,
    FadeInSeconds = 104,
    GrandPrizeFadeOutSeconds = 105,
    FadeOutSeconds = 106,
    StartAlpha = 107,
    FadeInAlpha = 108,
    FadeOutDelay = 109,
  };
  static constexpr int kNumThreshold = 99999;

  // The next drawing depth, shared by every drop item: each item takes four.
  static int32_t Depth() { return depth_; }
  static void SetDepth(int32_t depth) { depth_ = depth; }

  void Init(const Ptr<messages::VTQ_ResourceResponse>& reward, std::vector<glm::vec3> points);
  const Ptr<messages::VTQ_ResourceResponse>& Reward() const { return reward; }
  bool IsGrandPrize() const { return reward && reward->Extra_num() != 0; }
  int32_t PointIndex() const { return _idx; }
  bool IsMoving() const { return moving; }

  std::function<void(Ref<ChestDropItem>)> OnRecovery;
  std::function<void(Ptr<messages::VTQ_ResourceResponse>)> OnAnimationEnd;

 protected:
  void Update() override;

 private:
  void Land();

  std::vector<glm::vec3> bPoints;
  int32_t _idx = 0;
  bool moving = false;
  Ptr<messages::VTQ_ResourceResponse> reward;
  static inline int32_t depth_ = 0;
};

}  // namespace vt::bag
