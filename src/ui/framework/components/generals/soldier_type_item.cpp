/*
 * Fills one entry of a soldier category's effect chain and reports clicks on it. SetInfoData
 * writes the effect's icons and texts and leaves the entry inactive; SetStates then switches
 * button, frame and grey tone together. Index and connector are set separately and don't depend on
 * the effect.
 */
#include "ui/framework/components/generals/soldier_type_item.h"

#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "protocol/general/soldier_category.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"

namespace vt::ui {
namespace {

using core::VTRefDataBaseExtension;
using Ext = VTRefDataExtension;

constexpr int kIconPriority = 50;

}  // namespace

void SoldierTypeItem::SetIndex(int32_t value) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Button)) return;
  if (Ref<VTUIEventTrigger> button = table->GetEngineElement<VTUIEventTrigger>(Button)) {
    // An index of 3 gives 1600021503, while 0 clears the id, so that GuideId also answers 0.
    button->SetGuid(value == 0 ? 0 : kGuideBase + value);
  }
}

int32_t SoldierTypeItem::GuideId() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Button)) return 0;
  Ref<VTUIEventTrigger> button = table->GetEngineElement<VTUIEventTrigger>(Button);
  return button ? button->Guid() : 0;
}

void SoldierTypeItem::SetIsLast(bool last) {
  IfLast = last;
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(Connector)) {
    VTRefDataBaseExtension::SetVisible(*table, Connector, !last);
  }
}

void SoldierTypeItem::SetInfoData(
    const Ptr<messages::VTQ_GeneralCategoryEffectInfoResponse>& effect) {
  // Stored before the checks, so InfoData follows the last call even when nothing can be drawn.
  InfoData = effect;
  Ref<core::IVTRefData> table = RefData();
  if (!effect || !table) return;
  const bool hasSkill = effect->Skill_icon() != 0;
  if (hasSkill)
    Ext::SetTexture(*table, SkillIcon, effect->Skill_icon(), Ext::kTextureUIImage, nullptr,
                    kIconPriority);
  // An effect without a skill hides the element, so a skill icon from an earlier effect can't stay
  // visible.
  VTRefDataBaseExtension::SetVisible(*table, SkillIcon, hasSkill);
  Ext::SetSpriteName(*table, EffectIcon, std::to_string(effect->Icon()));
  Ext::SetText(*table, NameLabel, effect->Category_effect_name().Str());
  Ext::SetText(*table, LevelLabel,
               components::ConstFormat(kLevelText, effect->Level(), effect->Max_level()));
  // Every fill resets the entry to inactive, so SetStates(1) has to come after SetInfoData.
  SetStates(0);
}

void SoldierTypeItem::SetStates(int state) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  IsActive = state == 1;
  // Grey depends on 0 and the button on 1. A state of 2 would show the active frame in colour with
  // the button still disabled.
  const bool gray = state == 0;
  Ext::SetButtonState(*table, Button,
                      IsActive ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
  Ext::SetSpriteName(*table, Frame, state != 0 ? kActiveFrame : kInactiveFrame);
  Ext::SetSpriteGray(*table, Frame, gray);
  Ext::SetSpriteGray(*table, EffectIcon, gray);
  Ext::SetLabelGray(*table, NameLabel, gray);
  Ext::SetLabelGray(*table, LevelLabel, gray);
}

void SoldierTypeItem::_OnFunction(int keyEvent) {
  if (keyEvent == EffectKey && CallBack) CallBack(Ref<SoldierTypeItem>(this));
  if (keyEvent == SkillKey && ClickSkillItem) ClickSkillItem(Ref<SoldierTypeItem>(this));
}

void SoldierTypeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoldierTypeItem>();
}

}  // namespace vt::ui
