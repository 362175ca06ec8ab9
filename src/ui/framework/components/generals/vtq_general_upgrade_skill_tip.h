#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralSkillResponse;
class VTQ_GeneralSoulSkillResponse;
}  // namespace vt::messages

namespace vt::ui {

class ConsumablePrefabControl;

// The upgrade tip of one skill (component 160002003): this level and the next side by side, what
// the next costs and an upgrade button. A press calls the opener's upgrade action once; held, it
// calls it again each time the opener refreshes the tip with the server's answer, so a long press
// never runs ahead of the server. The ability page opens it for general skills; the spirit and
// mount pages for their skills.
class VTQGeneralUpgradeSkillTip : public VTRefComponentView {
 public:
  static constexpr int32_t kComponentId = 160002003;
  enum Element {
    CostMount = 1,
    UpgradeButton = 2,
    NextLevelPart = 3,
    CurrentLevelDesc = 11,
    NextLevelDesc = 12,
    LevelLabel = 13,
    NextLevelLabel = 14,
    SkillNameLabel = 15,
    NextSkillNameLabel = 16,
    IconSprite = 17,
    NextIconSprite = 18,
    TipObj = 19,
    SoulKindPart = 100,
    SoulKindText = 101,
    NextSoulKindPart = 102,
    NextSoulKindText = 103,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
  };
  enum Key { CloseKey = 900 };
  static constexpr float kHoldSeconds = 0.5f;
  // Large enough that the count under a cost stays readable.
  static constexpr float kCostCellScale = 0.75f;
  static constexpr int kSoulKindText = 6180;
  static constexpr int8_t kMarkedSoulKind = 1;

  const Ptr<messages::VTQ_GeneralSkillResponse>& GeneralSkillResponse() const {
    return mGeneralSkillResponse;
  }
  // Shows a general skill (and the server's answer after an upgrade).
  void SetGeneralSkillResponse(const Ptr<messages::VTQ_GeneralSkillResponse>& skill);
  void Init();
  // Shows a fighting-spirit skill at the spirit's level, upgraded through `upgradeAction`.
  void SetData(const Ptr<messages::VTQ_GeneralSoulSkillResponse>& soulSkillData,
               int32_t currentSoulLevel, Callback<void()> upgradeAction);
  void SetUpgradeAction(Callback<void()> action) { mUpgradeAction = std::move(action); }

  void OnClickUpgrade();
  void OnReleaseUpgrade();
  void ProcessLogic();
  void StopState();
  void OnHide();
  void _OnFunction(int keyEvent) override;

  bool Pressed() const { return isPress; }
  bool LongPressed() const { return isLongPress; }
  bool WaitsForServer() const { return !isServerCallBack; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnEable() override;

 private:
  void OnFrame(float deltaTime);
  void ShowLevels(const std::string& desc, const std::string& nextDesc);
  void BuildCosts(const Ptr<protocol::TBase>& owner);
  void OnCostsChecked(bool satisfied);
  void SetButton(bool enabled);
  void ClearPress();
  void RunAction();
  void WireButton();

  Callback<void()> mUpgradeAction;
  Ptr<messages::VTQ_GeneralSkillResponse> mGeneralSkillResponse;
  Ptr<messages::VTQ_GeneralSoulSkillResponse> mSoulrSKillData;
  Ref<ConsumablePrefabControl> control;
  bool loadingCosts = false;
  bool lvCondition = true;
  bool isServerCallBack = false;
  float clickTime = 0;
  bool isLongPress = false;
  bool isPress = false;
  bool wired = false;
};

// The read-only tip of one skill (component 160002004): its name, level and description, closed
// by its button.
class VTQGeneralSKillViewTip : public VTRefComponentView {
 public:
  static constexpr int32_t kComponentId = 160002004;
  enum Element {
    SkillIcon = 1,
    SkillName = 2,
    LevelLineSkillName = 3,
    SkillLevel = 4,
    SkillDescription = 5
  };
  enum Key { CloseKey = 900 };

  void SetData(const Ptr<messages::VTQ_GeneralSkillResponse>& skillData);
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::ui
