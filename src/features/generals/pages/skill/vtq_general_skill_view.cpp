/*
 * Fills the dialog of one skill and turns a press of its button into a server request. Opening
 * passes the skill as the dialog's record and the general as an extra value; initialisation reads
 * both back, fills the labels and works out `state`. The key handler later relies on that state to
 * decide whether a press sends anything.
 */
#include "features/generals/pages/skill/vtq_general_skill_view.h"

#include <any>
#include <string>

#include "app/config/const_dict.h"
#include "engine/describe/component_registry.h"
#include "features/generals/pages/skill/vtq_general_skill_item.h"
#include "features/generals/pages/skill_rules.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralResponse;
using messages::VTQ_GeneralSkillResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr int8_t kActivateOrRaise = 1;
constexpr int32_t kDialogPriority = 60;

}  // namespace

void VTQGeneralSkillView::Open(const Ptr<VTQ_GeneralSkillResponse>& skill,
                               const Ptr<VTQ_GeneralResponse>& general) {
  if (!skill) return;
  resources::DialogMgr::Instance()->OpenComponent(kComponentId, kDialogPriority, skill,
                                                  {std::any(general)});
}

void VTQGeneralSkillView::_OnInit() {
  PlayAnimOn();
  const Ptr<VTQ_GeneralSkillResponse> skill = Record<VTQ_GeneralSkillResponse>();
  Ref<core::IVTRefData> table = RefData();
  general_ = nullptr;
  // The general arrives type-erased. The pointer form of any_cast gives null for another type
  // instead of throwing, so the skill is still shown, with general_ left null.
  if (Data() && !Data()->extra.empty()) {
    if (const auto* g = std::any_cast<Ptr<VTQ_GeneralResponse>>(&Data()->extra[0])) general_ = *g;
  }
  if (!skill || !table) return;
  Ptr<app::ConstDict> dict = app::ConstDict::Instance();
  VTRefDataExtension::SetText(*table, NameLabel, skill->Skill_name().Str());
  VTRefDataExtension::SetText(*table, DescLabel, skill->Desc().Str());
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(skill->Skill_level()));
  VTRefDataExtension::SetTexture(*table, IconTexture, skill->Skill_icon());
  VTRefDataExtension::SetText(
      *table, TypeLabel,
      dict->GetStringDictValue(VTQGeneralSkillItem::kSkillTypeNames, skill->Skill_type()).Str());
  VTRefDataExtension::SetAlpha(*table, ActiveSkillMark, skill->Skill_type() == 0 ? 1.0f : 0.0f);

  // These defaults, text 2 on a disabled button, stand when no branch below applies, for instance
  // when an inactive skill has an unmet requirement.
  int32_t text = 2;
  VTUITriggerState look = VTUITriggerState::ShowButDisable;
  state = NoState;
  // Ownership is tested before the skill itself. The button stays live for a general not owned,
  // but NotOwned makes a press merely close the dialog.
  if (general_ && general_->State() != 0) {
    state = NotOwned;
    text = 1;
    look = VTUITriggerState::Normal;
  } else if (skill->IsActivation()) {
    text = 3;
    // An active skill without an upgrade resource keeps text 3, with the button disabled and
    // NoState.
    if (skill->UpgradeResource() && !skill->UpgradeResource().Empty()) {
      state = Raisable;
      look = VTUITriggerState::Normal;
    }
  } else if (MeetsAllRequirements(*skill, general_)) {
    // Activation needs the general's level, trait and star level all at the skill's requirement.
    state = ReadyToActivate;
    look = VTUITriggerState::Normal;
  }
  VTRefDataExtension::SetButtonState(*table, ActionButton, look);
  VTRefDataExtension::SetButtonText(
      *table, ActionButton,
      dict->GetStringDictValue(VTQGeneralSkillItem::kButtonTexts, text).Str());
}

void VTQGeneralSkillView::_OnFunction(int keyEvent) {
  if (keyEvent != ActionKey) return;
  const Ptr<VTQ_GeneralSkillResponse> skill = Record<VTQ_GeneralSkillResponse>();
  // general_ is tested again because an active skill can reach Raisable without a general. The
  // dialog closes whether or not a request went out.
  if (skill && general_ && (state == ReadyToActivate || state == Raisable)) {
    net::RequestFactory::SendPlayerGetGeneralSkillRequest(kActivateOrRaise, general_->General_id(),
                                                          skill->Skill_id(), 1);
  }
  OnClose();
}

void VTQGeneralSkillView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralSkillView>(resources::DescribeDialog<VTQGeneralSkillView>);
}

}  // namespace vt::generals
