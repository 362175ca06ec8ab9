/*
 * Runs a general's skill page: it asks the server for the skills, keeps the answer and opens tips
 * for single skills. SetCurrentGeneral hides the skill part and sends the load request, and
 * SetSkillAllResponse fades the part back in once an owner hands over the answer. A click on an
 * activated skill opens or refills the upgrade tip, while a click on one not yet activated is only
 * remembered for OnClickActivity. Both activation and upgrade leave through SendSkill with the
 * same request type.
 */
#include "features/generals/pages/abilities/vtq_general_ability_page.h"

#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "resources/loader/load_under.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vtq_general_upgrade_skill_tip.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralSkillResponse;
using ui::VTRefDataExtension;

}  // namespace

// A null general still replaces the old one and hides the skill part, but sends no request.
void VTQGeneralAbilityPage::SetCurrentGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  mGeneral = general;
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(SkillsPart)) {
    VTRefDataExtension::SetAlpha(*table, SkillsPart, 0);
  }
  if (general)
    net::RequestFactory::SendPlayerGetGeneralSkillRquest(kLoadSkills, general->General_id(), 0, 1);
}

void VTQGeneralAbilityPage::SetSkillAllResponse(
    const Ptr<messages::VTQ_GeneralSkillAllResponse>& response) {
  skillAllResponse = response;
  SkillList = List<Ptr<VTQ_GeneralSkillResponse>>::Make();
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(SkillsPart)) {
    VTRefDataExtension::StartTween(*table, SkillsPart, true, true);
  }
}

void VTQGeneralAbilityPage::OnClickItem(const Ptr<VTQ_GeneralSkillResponse>& skill) {
  if (IsJustCheck || !skill) return;
  if (!skill->IsActivation()) {
    // Kept until OnClickActivity sends it; a later click on another skill not yet activated
    // replaces it.
    tmpSkill = skill;
    return;
  }
  if (upgradeSkillTip) return upgradeSkillTip->SetGeneralSkillResponse(skill);
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parent = table && table->Exist(TipParent)
                                  ? table->GetEngineElementTransform(TipParent)
                                  : &GetTransform();
  // Clicks that come while the tip loads are dropped, so the tip opens on the skill of the first
  // click.
  if (loadingUpgradeTip) return;
  loadingUpgradeTip = true;
  resources::LoadUnder<ui::VTQGeneralUpgradeSkillTip>(
      SkillUpgradeView, *parent, Bind(this, [this, skill](Ref<ui::VTQGeneralUpgradeSkillTip> tip) {
        // Cleared before the null check, so that a failed load does not block the next click.
        loadingUpgradeTip = false;
        upgradeSkillTip = tip;
        if (!tip) return;
        tip->SetUpgradeAction(Bind(this, [this] {
          // The skill is read from the tip at the moment of the press. The tip is reused for other
          // skills, so the one captured at load time may no longer be the one on show.
          if (upgradeSkillTip) OnClickUpgrade(upgradeSkillTip->GeneralSkillResponse());
        }));
        tip->SetGeneralSkillResponse(skill);
      }));
}

void VTQGeneralAbilityPage::OnClickIconView(const Ptr<VTQ_GeneralSkillResponse>& skill) {
  // While a view tip is held or still loading, further clicks do nothing, so two never stack up.
  if (!skill || skillTipView || loadingViewTip) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parent = table && table->Exist(TipParent)
                                  ? table->GetEngineElementTransform(TipParent)
                                  : &GetTransform();
  loadingViewTip = true;
  resources::LoadUnder<ui::VTQGeneralSKillViewTip>(
      SkillTipViewer, *parent, Bind(this, [this, skill](Ref<ui::VTQGeneralSKillViewTip> tip) {
        loadingViewTip = false;
        skillTipView = tip;
        if (tip) tip->SetData(skill);
      }));
}

void VTQGeneralAbilityPage::OnClickActivity() {
  SendSkill(kActivateOrRaise, tmpSkill);
}

void VTQGeneralAbilityPage::OnClickUpgrade(const Ptr<VTQ_GeneralSkillResponse>& skill) {
  SendSkill(kActivateOrRaise, skill);
}

void VTQGeneralAbilityPage::SendSkill(int8_t type, const Ptr<VTQ_GeneralSkillResponse>& skill) {
  if (!skill) return;
  net::RequestFactory::SendPlayerGetGeneralSkillRquest(type, skill->General_id(), skill->Skill_id(),
                                                       1);
}

void VTQGeneralAbilityPage::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralAbilityPage>(
      [](engine::ComponentDescriber<VTQGeneralAbilityPage>& d) {
        d.Field("IsJustCheck", &VTQGeneralAbilityPage::IsJustCheck);
      });
}

}  // namespace vt::generals
