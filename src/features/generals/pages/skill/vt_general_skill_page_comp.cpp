/*
 * Fills the skill tab with one pooled cell per skill and keeps the cells in step with the server's
 * answers. A new general id leads from `SetGeneral` through `SetGeneralId` to `InitList`, which
 * binds the cells. Answers arrive in `_OnInit`, which hands matching records to the cells already
 * in `items` and builds no new ones. The cells share the static `IsShowTip`, so it is cleared
 * before each pass over them.
 */
#include "features/generals/pages/skill/vt_general_skill_page_comp.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/generals/pages/skill/vtq_general_skill_item.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralSkillResponse;
using ui::VTRefDataExtension;

constexpr int8_t kReloadSkills = 3;

}  // namespace

void VTGeneralSkillPageComp::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kSkillsResponse);
}

void VTGeneralSkillPageComp::_OnDestroy() {
  _OnUnregisterResponseHandler(kSkillsResponse);
  VTRefThriftBehaviour::_OnDestroy();
}

// `general_` is stored before `SetGeneralId` runs because that call fills the list from it. The
// loop covers an unchanged id, where no list is built but the cells still need the new object. A
// null general leaves the page as it was.
void VTGeneralSkillPageComp::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (!general) return;
  general_ = general;
  SetGeneralId(general->General_id());
  for (const Ref<VTQGeneralSkillItem>& cell : items) {
    if (cell) cell->SetGeneral(general_);
  }
}

void VTGeneralSkillPageComp::SetGeneralId(int32_t id) {
  if (id == generalId_) return;
  generalId_ = id;
  // Rewinds the opening animation before the cells are refilled; `InitList` starts it again.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
    VTRefDataExtension::ResetAnimation(*table, OpenAnimation);
  }
  if (general_) InitList(general_->ListResponse());
}

void VTGeneralSkillPageComp::InitList(const List<Ptr<VTQ_GeneralSkillResponse>>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!list || !table) return;
  VTQGeneralSkillItem::IsShowTip = false;
  // The callback shares ownership of the counter, so it can still count after this function has
  // returned. It is raised before use: three skills get the indexes 1, 2 and 3.
  auto index = std::make_shared<int>(0);
  VTRefDataExtension::UpdateListPoolUnitRef<VTQGeneralSkillItem, Ptr<VTQ_GeneralSkillResponse>>(
      *this, CellList, VTQGeneralSkillItem::kComponentId, VTRefDataExtension::kUIComponentResType,
      items, list,
      [this, index](VTQGeneralSkillItem& cell, const Ptr<VTQ_GeneralSkillResponse>& skill) {
        BindCell(cell, skill, ++*index);
      },
      Bind(this, [this] {
        if (Ref<core::IVTRefData> t = RefData(); t && t->Exist(OpenAnimation)) {
          VTRefDataExtension::StartAnimation(*t, OpenAnimation, true, true);
        }
      }));
}

void VTGeneralSkillPageComp::BindCell(VTQGeneralSkillItem& cell,
                                      const Ptr<VTQ_GeneralSkillResponse>& skill, int index) {
  // The general and the index go in ahead of the record, since binding the record chooses the
  // button from the general and derives the guide anchor from `Index`.
  cell.SetGeneral(general_);
  cell.Index = index;
  cell.SetVTThriftData(skill);
  cell.ResetData();
  if (Ref<core::IVTRefData> parts = cell.RefData()) {
    for (int part : {VTQGeneralSkillItem::ActionButton, VTQGeneralSkillItem::CostMount}) {
      if (parts->Exist(part)) VTRefDataBaseExtension::SetVisible(*parts, part, isShowItemButton);
    }
  }
}

bool VTGeneralSkillPageComp::IsShown(const VTQ_GeneralSkillResponse& skill) const {
  return !skill.__isset.general_id || skill.General_id() == generalId_;
}

void VTGeneralSkillPageComp::_OnInit() {
  const Ptr<messages::VTQ_GeneralSkillAllResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->RespType() == ListChanged && answer->ListResponse()) {
    VTQGeneralSkillItem::IsShowTip = false;
    for (const Ref<VTQGeneralSkillItem>& cell : items) {
      if (!cell || !cell->Object().ActiveSelf() || !cell->VTThriftData()) continue;
      for (const Ptr<VTQ_GeneralSkillResponse>& skill : answer->ListResponse()) {
        if (!skill || !IsShown(*skill) || skill->Skill_id() != cell->VTThriftData()->Skill_id()) {
          continue;
        }
        // Compared before the new record replaces the old one. A jump from level 4 to 6 plays one
        // effect, not two.
        if (skill->Skill_level() != cell->VTThriftData()->Skill_level()) {
          cell->UpGradeSkillPlayEffect();
        }
        cell->SetVTThriftData(skill);
        break;
      }
    }
  }
  const Ptr<VTQ_GeneralSkillResponse>& changed = answer->GeneralSkill();
  // An answer with no single changed skill, or one for another general, ends here and skips the
  // rebinding of all cells below.
  if (!changed || !IsShown(*changed)) return;
  for (const Ref<VTQGeneralSkillItem>& cell : items) {
    if (cell && cell->VTThriftData() && cell->VTThriftData()->Skill_id() == changed->Skill_id()) {
      cell->SetVTThriftData(changed);
      break;
    }
  }
  // Every cell judges its requirement text again, the trait shown once among them.
  VTQGeneralSkillItem::IsShowTip = false;
  for (const Ref<VTQGeneralSkillItem>& cell : items) {
    if (cell && cell->Object().ActiveSelf() && cell->VTThriftData()) {
      cell->SetVTThriftData(cell->VTThriftData());
    }
  }
}

void VTGeneralSkillPageComp::_OnFunction(int keyEvent) {
  if (keyEvent != RefreshKey || !general_) return;
  net::RequestFactory::SendPlayerGetGeneralSkillRequest(kReloadSkills, general_->General_id(), 0,
                                                        1);
}

void VTGeneralSkillPageComp::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralSkillPageComp>();
}

}  // namespace vt::generals
