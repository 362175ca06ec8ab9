/*
 * Shows a skill's present and next level with the upgrade's costs, and runs the upgrade action on
 * a short press or repeatedly while the button is held. SetGeneralSkillResponse and SetData each
 * bind one kind of record and clear the other, so the cost list can tell which is shown.
 * isServerCallBack is the gate between upgrades: RunAction closes it, and showing a record or a
 * satisfied cost check opens it again. OnFrame times the press and OnReleaseUpgrade ends it. The
 * smaller view tip at the end displays a single level and destroys itself on close.
 */
#include "ui/framework/components/generals/vtq_general_upgrade_skill_tip.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/general/skill.h"
#include "protocol/general/soul.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/event_delegate.h"

namespace vt::ui {
namespace {

using core::VTRefDataBaseExtension;
using Ext = VTRefDataExtension;

}  // namespace

void VTQGeneralUpgradeSkillTip::_OnStart() {
  VTRefComponentView::_OnStart();
  WireButton();
}

// The button's press and release run the press logic; it must not lock itself after the press,
// or the release would be lost.
void VTQGeneralUpgradeSkillTip::WireButton() {
  Ref<core::IVTRefData> table = RefData();
  // Called from _OnStart and from both ways of showing a record, whichever finds the button first;
  // `wired` keeps the triggers from being added twice, which would run each press handler twice.
  if (wired || !table || !table->Exist(UpgradeButton)) return;
  Ref<VTUIEventTrigger> button = table->GetEngineElement<VTUIEventTrigger>(UpgradeButton);
  if (!button) return;
  wired = true;
  button->lockSelf = false;
  using Type = VTUIEventTrigger::EventType;
  for (const auto& [type, call] :
       {std::pair{Type::OnPress, Bind(this, &VTQGeneralUpgradeSkillTip::OnClickUpgrade)},
        std::pair{Type::OnRelease, Bind(this, &VTQGeneralUpgradeSkillTip::OnReleaseUpgrade)}}) {
    VTUIEventTrigger::EventTrigger entry;
    entry.type = type;
    entry.delegates.Add(MakePtr<EventDelegate>(call));
    button->triggers.push_back(std::move(entry));
  }
}

void VTQGeneralUpgradeSkillTip::_OnEable() {
  VTRefComponentView::_OnEable();
  core::VTTickHelper::Update(Bind(this, &VTQGeneralUpgradeSkillTip::OnFrame), this);
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
    Ext::StartAnimation(*table, OpenAnimation, true, true);
  }
}

void VTQGeneralUpgradeSkillTip::SetGeneralSkillResponse(
    const Ptr<messages::VTQ_GeneralSkillResponse>& skill) {
  mGeneralSkillResponse = skill;
  Init();
}

void VTQGeneralUpgradeSkillTip::Init() {
  const Ptr<messages::VTQ_GeneralSkillResponse>& skill = mGeneralSkillResponse;
  Ref<core::IVTRefData> table = RefData();
  if (!skill || !table) return;
  if (!Object().ActiveSelf()) Object().SetActive(true);
  WireButton();
  isServerCallBack = true;
  mSoulrSKillData = nullptr;
  // A general skill has no soul level to meet, so a condition left false by SetData must not keep
  // the button off.
  lvCondition = true;
  ShowLevels(skill->Desc().Str(), skill->Next_desc().Str());
  Ext::SetText(*table, SkillNameLabel, skill->Skill_name().Str());
  Ext::SetText(*table, NextSkillNameLabel, skill->Next_skill_name().Str());
  Ext::SetText(*table, LevelLabel, std::to_string(skill->Skill_level()));
  Ext::SetText(*table, NextLevelLabel, std::to_string(skill->Next_skill_level()));
  Ext::SetTexture(*table, IconSprite, skill->Skill_icon());
  Ext::SetTexture(*table, NextIconSprite, skill->Next_skill_icon());
  for (int part : {SoulKindPart, NextSoulKindPart}) Ext::SetAlpha(*table, part, 0);
  for (int text : {SoulKindText, NextSoulKindText}) Ext::SetText(*table, text, "");
  // No upgrade costs means no upgrade on offer: the press ends, the gate shuts and the button
  // stays visible but disabled.
  if (!skill->UpgradeResource() || skill->UpgradeResource().Empty()) {
    ClearPress();
    isServerCallBack = false;
    if (control) control->Object().SetActive(false);
    return SetButton(false);
  }
  BuildCosts(skill);
}

void VTQGeneralUpgradeSkillTip::SetData(
    const Ptr<messages::VTQ_GeneralSoulSkillResponse>& soulSkillData, int32_t currentSoulLevel,
    Callback<void()> upgradeAction) {
  Ref<core::IVTRefData> table = RefData();
  if (!soulSkillData || !table) return;
  if (!Object().ActiveSelf()) Object().SetActive(true);
  WireButton();
  isServerCallBack = true;
  mSoulrSKillData = soulSkillData;
  mGeneralSkillResponse = nullptr;
  mUpgradeAction = std::move(upgradeAction);
  const messages::VTQ_GeneralSoulSkillResponse& soul = *soulSkillData;
  ShowLevels(soul.Desc().Str(), soul.Next_desc().Str());
  Ext::SetText(*table, LevelLabel, std::to_string(soul.Skill_level()));
  Ext::SetText(*table, NextLevelLabel, std::to_string(soul.Skill_level() + 1));
  Ext::SetText(*table, SkillNameLabel, soul.Name().Str());
  Ext::SetText(*table, NextSkillNameLabel, soul.Name().Str());
  Ext::SetTexture(*table, IconSprite, soul.Image_id());
  Ext::SetTexture(*table, NextIconSprite, soul.Image_id());
  const bool marked = soul.SkillType() == kMarkedSoulKind;
  const std::string kindText = marked ? app::ConstDict::Instance()->Get(kSoulKindText) : "";
  for (int part : {SoulKindPart, NextSoulKindPart})
    Ext::SetAlpha(*table, part, marked ? 1.0f : 0.0f);
  for (int text : {SoulKindText, NextSoulKindText}) Ext::SetText(*table, text, kindText);
  // The comparison is strict: a required level of 5 is met from soul level 6.
  lvCondition = soul.RequiredLevel() < currentSoulLevel;
  SetButton(lvCondition);
  // OnFrame does not look at lvCondition, so a held press has to be ended here or it could go on
  // upgrading.
  if (!lvCondition) ClearPress();
  if (soul.ItemConditionList() && !soul.ItemConditionList().Empty()) {
    BuildCosts(soulSkillData);
  } else if (control) {
    control->Object().SetActive(false);
  }
}

void VTQGeneralUpgradeSkillTip::ShowLevels(const std::string& desc, const std::string& nextDesc) {
  // Both callers have checked that the table exists. An empty next description is taken as no next
  // level: the tip then takes the place of the next-level part.
  Ref<core::IVTRefData> table = RefData();
  Ext::SetText(*table, CurrentLevelDesc, desc);
  Ext::SetText(*table, NextLevelDesc, nextDesc);
  const bool hasNext = !nextDesc.empty();
  if (table->Exist(NextLevelPart))
    VTRefDataBaseExtension::SetVisible(*table, NextLevelPart, hasNext);
  if (table->Exist(TipObj)) VTRefDataBaseExtension::SetVisible(*table, TipObj, !hasNext);
}

void VTQGeneralUpgradeSkillTip::BuildCosts(const Ptr<protocol::TBase>& owner) {
  // Copes with either record type, because the load callback below may serve another kind of
  // record than the one that started it.
  auto costsOf = [](const Ptr<protocol::TBase>& record) {
    if (auto skill = PtrCast<messages::VTQ_GeneralSkillResponse>(record)) {
      return skill->UpgradeResource();
    }
    if (auto soul = PtrCast<messages::VTQ_GeneralSoulSkillResponse>(record)) {
      return soul->ItemConditionList();
    }
    return List<Ptr<messages::VTQ_ResourceResponse>>();
  };
  if (control) {
    control->Object().SetActive(true);
    control->Build(costsOf(owner));
    return OnCostsChecked(control->IsSatisfied());
  }
  Ref<core::IVTRefData> table = RefData();
  // A second load would mount a second list, so calls made meanwhile leave the work to the pending
  // callback.
  if (loadingCosts || !table || !table->Exist(CostMount)) return;
  loadingCosts = true;
  Ref<VTQGeneralUpgradeSkillTip> self(this);
  ui::ViewUtils::LoadConsumable(
      table->GetEngineElementTransform(CostMount),
      [self, costsOf](const Ref<ConsumablePrefabControl>& list) {
        if (!self) return;
        self->loadingCosts = false;
        self->control = list;
        // After a failed load `control` stays null and loadingCosts is off, so the next record
        // with costs tries again.
        if (!list) return;
        list->StyleItemScale(kCostCellScale);
        list->AttachCheckCallBack(Bind(&*self, &VTQGeneralUpgradeSkillTip::OnCostsChecked));
        // The record shown now, which may be newer than the one asked with.
        Ptr<protocol::TBase> shown = self->mGeneralSkillResponse;
        if (!shown) shown = self->mSoulrSKillData;
        list->Build(costsOf(shown));
        self->OnCostsChecked(list->IsSatisfied());
      });
}

void VTQGeneralUpgradeSkillTip::OnCostsChecked(bool satisfied) {
  isServerCallBack = satisfied;
  const bool enabled = satisfied && lvCondition;
  // When a repeated upgrade uses up a resource, the next check fails and the hold ends here
  // instead of firing again.
  if (!satisfied) ClearPress();
  SetButton(enabled);
}

void VTQGeneralUpgradeSkillTip::SetButton(bool enabled) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(UpgradeButton)) {
    Ext::SetButtonState(*table, UpgradeButton,
                        enabled ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
  }
}

void VTQGeneralUpgradeSkillTip::OnClickUpgrade() {
  // A repeated press event must not restart the timer of a hold in progress.
  if (isPress) return;
  clickTime = 0;
  isPress = true;
}

// isLongPress is set at the end of a frame, so the first held upgrade runs at the earliest on the
// frame after the threshold is reached. An upgrade does not reset clickTime, so the hold need not
// be timed again for the next one.
void VTQGeneralUpgradeSkillTip::OnFrame(float deltaTime) {
  if (isPress) clickTime += deltaTime;
  if (isLongPress && isServerCallBack) {
    // One upgrade per answer: the next waits until the opener shows the server's answer.
    return RunAction();
  }
  isLongPress = isPress && clickTime >= kHoldSeconds;
}

void VTQGeneralUpgradeSkillTip::OnReleaseUpgrade() {
  // A long press upgrades through OnFrame, so its release adds nothing; the flags have to be read
  // before ClearPress wipes them.
  if (isPress && !isLongPress && isServerCallBack) RunAction();
  ClearPress();
  // The gate stays shut after the release until a record is shown again or a cost check succeeds.
  isServerCallBack = false;
}

void VTQGeneralUpgradeSkillTip::ProcessLogic() {
  RunAction();
}

void VTQGeneralUpgradeSkillTip::RunAction() {
  // Closed before the call, so an action that shows a new record at once can open the gate again
  // without this line undoing it.
  isServerCallBack = false;
  if (mUpgradeAction) mUpgradeAction();
}

void VTQGeneralUpgradeSkillTip::ClearPress() {
  clickTime = 0;
  isLongPress = false;
  isPress = false;
}

void VTQGeneralUpgradeSkillTip::StopState() {
  ClearPress();
  isServerCallBack = false;
}

void VTQGeneralUpgradeSkillTip::OnHide() {
  // Stopped first, so a button still held does not go on upgrading while the closing animation
  // plays.
  StopState();
  Ref<core::IVTRefData> table = RefData();
  Ref<VTQGeneralUpgradeSkillTip> self(this);
  auto hide = Bind(this, [this] { Object().SetActive(false); });
  if (!table || !table->Exist(CloseAnimation)) return hide();
  Ext::StartAnimation(*table, CloseAnimation, true, true, hide);
}

void VTQGeneralUpgradeSkillTip::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnHide();
}

void VTQGeneralUpgradeSkillTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralUpgradeSkillTip>(
      [](engine::ComponentDescriber<VTQGeneralUpgradeSkillTip>& d) {
        d.Method("OnClickUpgrade", &VTQGeneralUpgradeSkillTip::OnClickUpgrade)
            .Method("OnReleaseUpgrade", &VTQGeneralUpgradeSkillTip::OnReleaseUpgrade)
            .Method("OnHide", &VTQGeneralUpgradeSkillTip::OnHide);
      });
}

// Without a record or a binding table the labels keep what they had. The name fills two labels,
// SkillName and LevelLineSkillName.
void VTQGeneralSKillViewTip::SetData(const Ptr<messages::VTQ_GeneralSkillResponse>& skillData) {
  Ref<core::IVTRefData> table = RefData();
  if (!skillData || !table) return;
  Ext::SetText(*table, SkillName, skillData->Skill_name().Str());
  Ext::SetText(*table, LevelLineSkillName, skillData->Skill_name().Str());
  Ext::SetText(*table, SkillDescription, skillData->Desc().Str());
  Ext::SetText(*table, SkillLevel, std::to_string(skillData->Skill_level()));
  Ext::SetTexture(*table, SkillIcon, skillData->Skill_icon());
}

void VTQGeneralSKillViewTip::OnBack() {
  // Destroys the whole object, where the upgrade tip's OnHide just deactivates it; showing a skill
  // again takes a new one.
  Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void VTQGeneralSKillViewTip::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void VTQGeneralSKillViewTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralSKillViewTip>();
}

}  // namespace vt::ui
