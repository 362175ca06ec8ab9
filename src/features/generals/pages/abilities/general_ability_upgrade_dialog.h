#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "engine/describe/value.h"
#include "protocol/general/skill.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ConsumablePrefabControl;
class VTUIEventLongPressHandler;
}  // namespace vt::ui

namespace vt::generals {

class GeneralAbilityItem;

// The upgrade screen of one ability (scene 78014): its level and description, what the next level
// costs, and the upgrade button. Each step of a held press raises one level from the client's own
// copy of the player's money, up to the general's level; the release reports the levels gained
// since the last report in one request.
class GeneralAbilityUpgradeDialog : public ui::VTSceneViewer<messages::VTQ_GeneralSkillResponse> {
 public:
  static constexpr int32_t kSceneId = 78014;
  enum Element {
    NameLabel = 1,
    IconTexture = 2,
    LevelLabel = 3,
    TypeLabel = 5,
    DescLabel = 10,
    UpgradeButton = 11,
    MaxLevelLabel = 50,
    CostMount = 100,
  };
  static constexpr int kSkillTypeNames = 22004;
  static constexpr int kMaxLevelText = 22008;
  static constexpr int kShortOfCostText = 50030;
  static constexpr int kPastGeneralLevelText = 50033;
  static constexpr float kCostCellScale = 0.75f;
  // The most levels one screen predicts costs for.
  static constexpr int kMaxLevelSteps = 1000;

  const Ref<GeneralAbilityItem>& BindItem() const { return bindItem_; }
  void SetBindItem(Ref<GeneralAbilityItem> item) { bindItem_ = std::move(item); }

  // One step of the held button: raises at most one level.
  void OnHandleLongPress(int num);
  // The release: asks for the levels gained since the last report.
  void OnHandleRelease(int totalNum);
  void StopLongPress();

  int32_t ShownLevel() const { return abilityLv.value_or(0); }
  const std::string& LimitTip() const { return limitTip; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;

 private:
  void OnRepeaterStep(const engine::Value& num) {
    OnHandleLongPress(static_cast<int>(num.AsInt()));
  }
  void OnRepeaterRelease(const engine::Value& total) {
    OnHandleRelease(static_cast<int>(total.AsInt()));
  }
  void OnPressStarted();
  void FillCostList();
  static int64_t PlayerMoney();
  void BuildCosts();
  void WireButton();

  std::optional<int32_t> abilityId;
  std::optional<int32_t> abilityLv;
  std::optional<int32_t> abilityOriginLv;
  std::optional<int32_t> generalStarLv;
  std::optional<int32_t> generalLv;
  std::optional<int32_t> generalId;
  std::string limitTip;
  Ref<ui::ConsumablePrefabControl> control;
  bool loadingCosts = false;
  int64_t coins = 0;
  // The player's money when it was last read.
  int64_t seenMoney = 0;
  // The cost of each level still allowed, from the shown level up.
  std::deque<int32_t> costList;
  List<Ptr<messages::VTQ_ResourceResponse>> costRecords;
  Ref<GeneralAbilityItem> bindItem_;
  Ref<ui::VTUIEventLongPressHandler> repeater;
};

}  // namespace vt::generals
