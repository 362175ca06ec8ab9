/*
 * Shows a general's mastery: abilities, attribute lines, restraint icon and the cost of the next
 * step. SetGeneral sends the query, the mastery key sends the request to master, and the answers
 * arrive in _OnInit. An answer may carry only some parts; those not set in it leave the panel as
 * it was. Each ability row keeps its skill in Resp, by which a later answer about changed skills
 * finds the row to update.
 */
#include "features/generals/pages/mastery/general_mastery_attribute_panel.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/generals/pages/skill_rules.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/costs/cost_row_loader.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::GeneralMasterySkill;
using ui::VTRefDataExtension;

constexpr float kCostCellScale = 0.75f;

}  // namespace

void GeneralMasteryAttributeAbilityItem::Init(const Ptr<GeneralMasterySkill>& skill) {
  // Stored before the guard, so a null skill also clears the row's old one and its button then
  // does nothing.
  Resp = skill;
  Ref<core::IVTRefData> table = RefData();
  if (!skill || !table) return;
  // The lock is read from the condition text: an empty text means unlocked.
  const bool locked = !skill->UnlockCondition().Str().empty();
  VTRefDataExtension::SetText(*table, NameLabel, skill->Skill_name().Str());
  // The default colour is put back explicitly, because a row that was dimmed is initialised again
  // when its skill unlocks.
  VTRefDataExtension::SetColor(*table, NameLabel,
                               locked ? ui::components::kDimmedOnParchment
                                      : VTRefDataExtension::GetDefaultColor(*table, NameLabel));
  VTRefDataExtension::SetText(*table, ConditionLabel, skill->UnlockCondition().Str());
  VTRefDataBaseExtension::SetVisible(*table, ConditionLabel, locked);
  VTRefDataExtension::SetTexture(*table, Icon, skill->Skill_icon());
  VTRefDataExtension::SetTextureGray(*table, Icon, locked);
}

void GeneralMasteryAttributeAbilityItem::PlayEffect() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(Effect)) {
    VTRefDataExtension::StartAnimation(*table, Effect, true, true);
  }
}

void GeneralMasteryAttributeAbilityItem::_OnFunction(int keyEvent) {
  (void)keyEvent;  // the ability's one button
  Ref<core::IVTRefData> table = RefData();
  if (!Resp || !table || !table->Exist(TipParent)) return;
  // Copied before the load starts, so the tip shows the skill that was clicked even if Init gives
  // the row another one meanwhile.
  const std::string name = Resp->Skill_name().Str();
  const std::string desc = Resp->Desc().Str();
  const int32_t icon = Resp->Skill_icon();
  app::LoadUnder<resources::OfficialMiniSkillTip>(
      resources::OfficialMiniSkillTip::kComponentId, *table->GetEngineElementTransform(TipParent),
      Unbound<void(Ref<resources::OfficialMiniSkillTip>)>(
          [name, desc, icon](Ref<resources::OfficialMiniSkillTip> tip) {
            if (tip) tip->SetSkillData(name, desc, icon);
          }));
}

void GeneralMasteryAttributeAbilityItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralMasteryAttributeAbilityItem>();
}

void GeneralMasteryAttributePanel::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  // Undone in _OnDestroy before the base class's own cleanup.
  _OnRegisterResponseHandler(kMasteryResponse);
}

void GeneralMasteryAttributePanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kMasteryResponse);
  VTRefThriftComponentView::_OnDestroy();
}

void GeneralMasteryAttributePanel::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  Ref<core::IVTRefData> table = RefData();
  if (!general || !table) return;
  // Kept for the mastery key, which sends its request with this id.
  _generalId = general->General_id();
  net::RequestFactory::SendVTQ_GeneralMasteryRequest(Query, _generalId);
  Ptr<app::ConstDict> dict = app::ConstDict::Instance();
  VTRefDataExtension::SetText(
      *table, SoldierLine,
      SafeFormat(dict->Get(kSoldierLineText),
                 dict->GetStringDictValue(kSoldierTypeNames, general->Soldiers_type()).Str()));
  // The texts above do not need this group, so a template without it stops here.
  if (!table->Exist(RestraintGroup)) return;
  if (table->Exist(RestraintPlace)) {
    engine::Transform* group = table->GetEngineElementTransform(RestraintGroup);
    group->SetParent(table->GetEngineElementTransform(RestraintPlace), false);
    // Centres the group on its new parent's origin, whatever offset it had before.
    group->SetLocalPosition(glm::dvec3(0));
  }
  // Stays hidden until an answer brings a restraint icon, so the previous general's icon is not
  // shown for this one.
  VTRefDataBaseExtension::SetVisible(*table, RestraintGroup, false);
}

void GeneralMasteryAttributePanel::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case MasteryKey: return net::RequestFactory::SendVTQ_GeneralMasteryRequest(Master, _generalId);
    case HelpKey:
      if (Ptr<ui::IHelpService> help = ui::Service<ui::IHelpService>()) {
        // Shows the description from the latest answer that carried one.
        help->OpenView(_helpContent, false, "");
      }
      return;
    default: break;
  }
}

void GeneralMasteryAttributePanel::_OnInit() {
  const Ptr<messages::VTQ_GeneralMasteryResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  if (answer->__isset.generalMasterySkills && answer->GeneralMasterySkills()) {
    // A whole list rebuilds the rows, while a change touches only the rows it names and leaves the
    // others as they are.
    if (answer->ReqType() == WholeList) {
      VTRefDataExtension::UpdateListRef<GeneralMasteryAttributeAbilityItem,
                                        Ptr<GeneralMasterySkill>>(
          *this, AbilityTable, AbilityTemplate, generalMasteryAttributeAbilityItems,
          answer->GeneralMasterySkills(),
          [](GeneralMasteryAttributeAbilityItem& item, const Ptr<GeneralMasterySkill>& skill) {
            item.Init(skill);
          },
          nullptr, nullptr, true);
    } else if (answer->ReqType() == Changed) {
      for (const Ptr<GeneralMasterySkill>& skill : answer->GeneralMasterySkills()) {
        if (!skill) continue;
        for (const Ref<GeneralMasteryAttributeAbilityItem>& item :
             generalMasteryAttributeAbilityItems) {
          // Matched by skill id, not by position. If rows hold 11, 12 and 13 and the answer brings
          // 12, the second row is redrawn and plays its effect; an id without a row is passed
          // over.
          if (item && item->Resp && item->Resp->Skill_id() == skill->Skill_id()) {
            item->Init(skill);
            item->PlayEffect();
            break;
          }
        }
      }
    }
  }
  if (answer->__isset.restraint_icon) {
    VTRefDataExtension::SetTexture(*table, RestraintIcon, answer->Restraint_icon());
    VTRefDataBaseExtension::SetVisible(*table, RestraintGroup, true);
  }
  if (answer->__isset.attributes && answer->Attributes()) {
    // The rows take std::string, so the protocol strings are converted first.
    auto lines = List<std::string>::Make();
    for (const protocol::String& line : answer->Attributes()) lines.Add(line.Str());
    VTRefDataExtension::UpdateListRef<ui::AttributeLabelItem, std::string>(
        *this, AttributeTable, AttributeTemplate, uILabels, lines,
        [](ui::AttributeLabelItem& row, const std::string& line) { row.Init(line); }, nullptr,
        nullptr, true);
  }
  // Tested only for being set: an empty list must also reach ShowCosts, which then hides the cost
  // group.
  if (answer->__isset.upResource) ShowCosts(answer->UpResource());
  if (answer->__isset.describe) _helpContent = answer->Describe().Str();
}

void GeneralMasteryAttributePanel::ShowCosts(
    const List<Ptr<messages::VTQ_ResourceResponse>>& costs) {
  Ref<core::IVTRefData> table = RefData();
  // Null and empty are treated alike: the group is hidden and no list is loaded for it.
  const bool any = costs && !costs.Empty();
  VTRefDataBaseExtension::SetVisible(*table, CostGroup, any);
  if (!any) return;
  // Once loaded, the list is kept and rebuilt with the new costs.
  if (consumablePrefabControl) return consumablePrefabControl->Build(costs);
  // The loader gets the members that hold the list and the loading flag, and calls back with the
  // finished list.
  ui::LoadCostRow(*this, &GeneralMasteryAttributePanel::consumablePrefabControl,
                  &GeneralMasteryAttributePanel::_isLoading, CostMount,
                  [](GeneralMasteryAttributePanel& panel, ui::ConsumablePrefabControl& list) {
                    // Reads the panel's current answer rather than the costs of this call, since
                    // another answer may have arrived during the load. If that one has no costs,
                    // the list stays unbuilt.
                    const auto& latest = panel.VTThriftData();
                    if (!latest || !latest->UpResource()) return;
                    // Pivot and scale are set before the build, once for each loaded list; later
                    // rebuilds go straight to Build.
                    list.StylePivot(ui::Pivot::TopRight);
                    list.StyleItemScale(kCostCellScale);
                    list.Build(latest->UpResource());
                  });
}

void GeneralMasteryAttributePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralMasteryAttributePanel>();
  // The ability row is registered along with the panel that creates it.
  GeneralMasteryAttributeAbilityItem::Describe(registry);
}

}  // namespace vt::generals
