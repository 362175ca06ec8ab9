/*
 * Paints one skill record into its binding table and opens the skill's dialog on a click. _OnInit
 * derives colours, level and markers from the record's kind and state, writing both outcomes of
 * each choice so a rebound item keeps nothing of its former skill. OnFunction reads the same
 * record together with GeneralId, GrowthId, GotoCmd and IsOpen, which must be set before the
 * click.
 */
#include "ui/framework/components/generals/vtq_general_skill_review_skill_item.h"
#include "ui/framework/components/component_text.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/managers/skill_desc_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "protocol/general/general_attribute.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::ui {
namespace {

using core::VTRefDataBaseExtension;
using Ext = VTRefDataExtension;

// Tested by index in _OnInit: a third kind added here has no effect until the condition there
// tests it too.
constexpr int8_t kLevelShownKinds[] = {1, 2};
constexpr int8_t kFourthKind = 4;
constexpr int8_t kFifthKind = 5;

}  // namespace

void VTQGeneralSkillReviewSkillItem::_OnInit() {
  const Ptr<messages::VTQ_NewGeneralSkillResponse>& skill = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!skill || !table) return;
  const int8_t kind = skill->General_skill_type();
  Ext::SetText(*table, NameLabel, skill->Skill_name().Str());
  const bool lost = kind == kFifthKind && skill->State() == Lost;
  // The default colour is written back too, since the label may still be dimmed from a lost skill
  // shown before.
  Ext::SetColor(*table, NameLabel,
                lost ? components::kDimmedOnParchment : Ext::GetDefaultColor(*table, NameLabel));
  // A kind 2 skill shows its level while held; the same skill in state NotHeld or Lost, or a held
  // one of kind 4, hides it.
  const bool levelShown =
      (kind == kLevelShownKinds[0] || kind == kLevelShownKinds[1]) && skill->State() == Held;
  Ext::SetAlpha(*table, LevelLabel, levelShown ? 1.0f : 0.0f);
  Ext::SetText(*table, LevelLabel, components::LevelText(skill->Skill_level()));
  Ext::SetTexture(*table, IconTexture, skill->Skill_icon());
  // Lost does not grey the icon; for kind 5 it dims the name instead.
  Ext::SetTextureGray(*table, IconTexture, skill->State() == NotHeld);
  Ext::SetText(
      *table, TypeLabel,
      app::ConstDict::Instance()->GetStringDictValue(kSkillTypeNames, skill->Skill_type()).Str());
  if (table->Exist(HiddenPart)) Ext::SetAlpha(*table, HiddenPart, 0);
  if (table->Exist(WholeMark))
    VTRefDataBaseExtension::SetVisible(*table, WholeMark, skill->Whole() == 1);
  if (table->Exist(FourthKindMark)) {
    VTRefDataBaseExtension::SetVisible(*table, FourthKindMark, kind == kFourthKind);
  }
}

void VTQGeneralSkillReviewSkillItem::OnFunction() {
  const Ptr<messages::VTQ_NewGeneralSkillResponse>& skill = VTThriftData();
  if (!skill) return;
  if (GrowthId == kTableLine && skill->Desc().Str().empty()) {
    const int32_t star = state::GeneralMgr::Instance()->GetAttributeI32(
        GeneralId, static_cast<int32_t>(messages::GeneralAttribute::star_lvl));
    // The text is kept on the bound record, so once it is not empty later clicks skip the lookup.
    skill->SetDesc(
        app::SkillDescManager::Instance()->GetDesc(skill->Skill_id(), skill->Skill_level(), star));
  }
  // A locked line's skill opens without the goto: its button stays disabled.
  if (Ptr<IDialogQueue> dialogs = Service<IDialogQueue>()) {
    dialogs->OpenGeneralSkillReview(skill, GeneralId, IsOpen ? GotoCmd : std::string());
  }
}

void VTQGeneralSkillReviewSkillItem::_OnFunction(int keyEvent) {
  if (keyEvent == OpenKey) OnFunction();
}

void VTQGeneralSkillReviewSkillItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralSkillReviewSkillItem>();
}

}  // namespace vt::ui
