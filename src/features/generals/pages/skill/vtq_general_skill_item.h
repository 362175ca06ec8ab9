#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/value.h"
#include "protocol/general/skill.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_GeneralResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class ConsumablePrefabControl;
class VTUIEventLongPressHandler;
}  // namespace vt::ui

namespace vt::generals {

// One skill of a general on the skill page (pooled unit 160002001): its name, icon, level, kind,
// description and what it costs or still lacks. Holding its button raises the skill: the cell
// predicts from its own copy of the player's money, the cost table and the general's level how
// many levels the press buys, ticks the shown level up to them, and asks the server once for all
// of them when the press ends.
class VTQGeneralSkillItem : public core::VTRefThriftBehaviour<messages::VTQ_GeneralSkillResponse> {
 public:
  static constexpr int32_t kComponentId = 160002001;
  enum Element {
    NameLabel = 1,
    IconTexture = 2,
    LevelLabel = 3,
    DescLabel = 4,
    TypeLabel = 5,
    ActiveSkillMark = 6,
    CostMount = 7,
    RequirementLabel = 8,
    ActionButton = 10,
    Repeater = 11,
    EffectPart = 20,
  };
  enum Key { IconKey = 1 };
  // What the button stands for; 0 until a record decides it.
  enum State : int32_t { NoState = 0, NotOwned = 1, ReadyToActivate = 2, Raisable = 3 };
  // Texts of the constant dictionary.
  static constexpr int kButtonTexts = 22002;
  static constexpr int kSkillTypeNames = 22004;
  static constexpr int kTraitRequirementText = 22012;
  static constexpr int kLevelRequirementText = 22013;
  static constexpr int kStarRequirementText = 22014;
  static constexpr int kPastGeneralLevelText = 50033;
  static constexpr int kTraitNames = 100045;
  static constexpr int kTraitColours = 100014;
  static constexpr int32_t kGuideAnchorBase = 1600021130;
  static constexpr int32_t kLevelUpEffect = 400101;
  static constexpr int kMaxEffects = 20;
  static constexpr float kEffectSeconds = 0.4f;
  static constexpr float kStepSeconds = 0.25f;
  // Large enough that the count under the cost stays readable.
  static constexpr float kCostCellScale = 0.75f;

  // Set once one cell has shown the trait requirement, so that the other cells show what else they
  // lack; the page clears it before it fills or refreshes its cells.
  static inline bool IsShowTip = false;

  const Ptr<messages::VTQ_GeneralResponse>& General() const { return mGeneral; }
  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general);
  int32_t SkillId() const { return mSkillId; }
  void SetSkillId(int32_t skillId);
  // The player's money and the general's star level, read again from the stores.
  void ResetGeneralData();

  // The repeater's press and repeats: buys up to `num` more levels.
  void OnHandleLongPress(int num);
  // The repeater's release: asks for every level bought since the last request.
  void OnHandleRelease(int totalNum);
  void OnClickItem();
  void OnClickUpgrade();
  void OnClickActivity();
  void ResetData();
  // Hooks of the cell's template. All but `ServerCallBack` end a held press, whose release asks
  // once for what was bought; the server's answer reaches the cell through the page, which binds
  // the new record, so `ServerCallBack` has nothing left to do.
  void OnPressRelease();
  void StopClick();
  void UpgradeSkillFail();
  void ServerCallBack();
  void FindMoney();
  // Plays one level-up effect on the cell.
  void UpGradeSkillPlayEffect();
  void _OnFunction(int keyEvent) override;

  int32_t Index = 0;
  int32_t state = NoState;

  // What the prediction stands at, for the page and tests.
  int32_t ShownLevel() const { return skillLevel; }
  int32_t BoughtLevel() const { return upgradeLevel; }
  int32_t PendingLevels() const { return totalLevel; }
  bool Stepping() const { return isSimulating; }
  int AliveEffects() const { return static_cast<int>(particles.size()); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  // The repeater's events, by name: the step count and the total of the press.
  void OnRepeaterStep(const engine::Value& num) {
    OnHandleLongPress(static_cast<int>(num.AsInt()));
  }
  void OnRepeaterRelease(const engine::Value& total) {
    OnHandleRelease(static_cast<int>(total.AsInt()));
  }

  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void ChooseButton(const messages::VTQ_GeneralSkillResponse& skill);
  void ShowCostList(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);
  void tryUpgradeSkill(int num);
  void updateViewData(int32_t level);
  std::string DescriptionAt(int32_t level) const;
  void simulateUpgrade();
  void StopRepeater();
  int32_t CostFrom(int32_t level) const;
  int32_t GeneralLevel() const;
  int64_t PlayerMoney() const;
  void WireRepeater();

  Ptr<messages::VTQ_GeneralResponse> mGeneral;
  Ref<ui::ConsumablePrefabControl> control;
  bool loadingCostList = false;
  int32_t mSkillId = 0;
  int32_t generalStarLevel = -1;
  int64_t money = 0;
  int32_t skillLevel = 0;
  // The cost of raising from `upgradeLevel`, the level the press has bought up to. The shown level
  // lags behind while it ticks up and has a cost of its own on the cost list.
  int32_t cost = 0;
  int32_t upgradeLevel = 0;
  bool isSimulating = false;
  int32_t totalLevel = 0;
  List<Ptr<messages::VTQ_ResourceResponse>> costItems;
  std::vector<Ref<engine::SceneObject>> particles;
  Ref<ui::VTUIEventLongPressHandler> repeater;
};

}  // namespace vt::generals
