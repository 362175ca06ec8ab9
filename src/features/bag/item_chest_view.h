#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/treasure_chest.h"
#include "protocol/item/resource.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::ui {
class ConsumablePrefabContrl;
class ItemData6;
}  // namespace vt::ui

namespace vt::bag {

class ChestItem;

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
    RewardGrid = 10,
    RewardTemplate = 11,
    OpenButton = 23,
    OpenMoreButton = 24,
    OpenCount = 100,
    OpenMoreCount = 101,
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
  Ref<ui::ConsumablePrefabContrl> _consumableTemplate;
  List<Ptr<messages::VTQ_ResourceResponse>> _consumeResourceResponses;
  std::vector<int32_t> _imgs;
  bool _isLoading = false;
  std::optional<int32_t> _itemId;
  bool _loadingItem = false;
  int32_t _prepareNum = 1;
  Ref<ui::ItemData6> _prizeItem;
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
  Ref<ui::ItemData6> _prizeItem;
  bool _loadingItem = false;
};

}  // namespace vt::bag
