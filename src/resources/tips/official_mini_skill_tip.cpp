/*
 * Fills a small skill tip with a name, a description and an icon, and closes it in one of two
 * ways. SetSkillData serves a tip that stands on its own; Init serves the sub-view container and
 * records that in inContainer_. The close key reads that flag: a contained tip passes the close to
 * its base class, a lone one runs OnBack, which ends in OnClosed and the destruction of the scene
 * object.
 */
#include "resources/tips/official_mini_skill_tip.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/general/skill.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::resources {
namespace {

using Ext = ui::VTRefDataExtension;

constexpr std::size_t kNameEntry = 0;
constexpr std::size_t kDescEntry = 1;
constexpr std::size_t kIconEntry = 2;

}  // namespace

void OfficialMiniSkillTip::SetSkillData(const Ptr<messages::VTQ_GeneralSkillResponse>& skill) {
  if (!skill) return;
  SetSkillData(skill->Skill_name().Str(), skill->Desc().Str(), skill->Skill_icon());
}

void OfficialMiniSkillTip::SetSkillData(const std::string& skillName, const std::string& desc,
                                        int32_t skillIcon) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, SkillNameLabel, skillName);
  Ext::SetText(*table, SkillDescLabel, desc);
  Ext::SetTexture(*table, Icon, skillIcon);
}

void OfficialMiniSkillTip::Init(const std::vector<std::any>& datas) {
  // Set before the table check, so the close key takes the container's path even when the table is
  // missing and nothing is drawn.
  inContainer_ = true;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  core::VTRefDataBaseExtension::SetVisible(*table, OwnFrame, false);
  // Fewer than three entries leave the texts and the picture as they were, even when a name was
  // given.
  if (datas.size() <= kIconEntry) return;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, and the match
  // is exact: a name stored as a char pointer is skipped, not converted.
  if (const auto* name = std::any_cast<std::string>(&datas[kNameEntry])) {
    Ext::SetText(*table, SkillNameLabel, *name);
  }
  if (const auto* desc = std::any_cast<std::string>(&datas[kDescEntry])) {
    Ext::SetText(*table, SkillDescLabel, *desc);
  }
  if (const auto* icon = std::any_cast<int32_t>(&datas[kIconEntry])) {
    Ext::SetTexture(*table, Icon, *icon);
  }
}

void OfficialMiniSkillTip::_OnEable() {
  SubViewTipWindow::_OnEable();
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::StartAnimation(*table, OpenAnimation, true, true);
  }
}

void OfficialMiniSkillTip::_OnFunction(int keyEvent) {
  if (keyEvent != CloseKey) return;
  // Inside the sub-view container the container closes, and the tip with it.
  if (inContainer_) return SubViewTipWindow::OnFunction();
  OnBack();
}

void OfficialMiniSkillTip::OnBack() {
  Ref<core::IVTRefData> table = RefData();
  // Without a closing animation nothing would call OnClosed later, so the removal happens at once.
  if (!table || !table->Exist(CloseAnimation)) return OnClosed();
  Ext::StartAnimation(*table, CloseAnimation, true, true,
                      Bind(this, &OfficialMiniSkillTip::OnClosed));
}

void OfficialMiniSkillTip::OnClosed() {
  Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void OfficialMiniSkillTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OfficialMiniSkillTip>();
}

}  // namespace vt::resources
