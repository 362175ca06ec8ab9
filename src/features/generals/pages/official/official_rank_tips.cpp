/*
 * Fills two pop-ups of the official ranks: a dialog of attribute totals, read once from the record
 * it was opened with, and a rank-up tip that plays one animation and then removes itself. In the
 * tip, SetData fills the rank cell and starts the timeline. The timeline's end and the back action
 * both lead to OnAnimFinish, where finished_ lets only the first of them send the request and
 * destroy the object. SetPos changes where the animation lands and starts nothing.
 */
#include "features/generals/pages/official/official_rank_tips.h"

#include <string>

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/generals/pages/official/general_official_rand_page.h"
#include "features/generals/pages/skill_rules.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/official_rank.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::generals {
namespace {

using ui::VTRefDataExtension;

// The attribute keys the total dialog shows, with their labels.
constexpr std::pair<int8_t, int> kTotals[] = {
    {5, OfficialRankAttrTip::SoldierLabel}, {7, OfficialRankAttrTip::AttackLabel},
    {8, OfficialRankAttrTip::DefenseLabel}, {13, OfficialRankAttrTip::AvoidLabel},
    {14, OfficialRankAttrTip::CritLabel},   {18, OfficialRankAttrTip::HitLabel},
    {19, OfficialRankAttrTip::Tenacityabel}};

}  // namespace

void OfficialRankAttrTip::_OnInit() {
  PlayAnimOn();
  SetData(Record<messages::VTQ_GeneralOfficialAllResponse>());
}

// Attributes arrive as a map from key to value, and kTotals decides which label a key belongs to.
// A key missing from kTotals is ignored, and a label whose key was not sent keeps the text it
// already had.
void OfficialRankAttrTip::SetData(const Ptr<messages::VTQ_GeneralOfficialAllResponse>& data) {
  Ref<core::IVTRefData> table = RefData();
  if (!data || !table) return;
  VTRefDataExtension::SetText(*table, TotalDescLabel, data->Total_desc().Str());
  VTRefDataExtension::SetText(
      *table, AddLabel,
      SafeFormat(app::ConstDict::Instance()->Get(kAddText), data->Total_add_tupo()));
  if (!data->__isset.total_property || !data->Total_property()) return;
  for (const auto& [key, value] : data->Total_property()) {
    // For example, key 7 with value 120 matches the second pair and writes "+120" into
    // AttackLabel.
    for (const auto& [shown, label] : kTotals) {
      if (shown == key) VTRefDataExtension::SetText(*table, label, "+" + std::to_string(value));
    }
  }
}

void OfficialRankAttrTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OfficialRankAttrTip>(resources::DescribeDialog<OfficialRankAttrTip>);
}

void OfficialUpgradeTip::SetData(const Ptr<messages::VTQ_GeneralOfficialResponse>& data,
                                 const Ptr<messages::VTQ_GeneralResponse>& generalData) {
  // Kept because OnAnimFinish needs the general's id for its request, long after this call has
  // returned.
  general_ = generalData;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<OfficialRankSkillItem> cell =
          table->Exist(SkillItemElement)
              ? table->GetEngineElement<OfficialRankSkillItem>(SkillItemElement)
              : nullptr) {
    cell->SetData(data);
  }
  ShowBg();
  // Without a timeline nothing would ever call back, so the tip finishes at once. Callers should
  // therefore expect the tip's object to be on its way out when SetData returns.
  if (!table->Exist(AnimGroup)) return OnAnimFinish();
  VTRefDataExtension::StartAnimation(*table, AnimGroup, true, true,
                                     Bind(this, &OfficialUpgradeTip::OnAnimFinish));
}

void OfficialUpgradeTip::SetPos(float pos_x, float pos_y, float pos_z) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(AnimGroup)) return;
  Ref<ui::nTweenGroup> timeline = table->GetEngineElement<ui::nTweenGroup>(AnimGroup);
  if (!timeline) return;
  for (ui::nTweener* step : timeline->GetTweeners(kFlyGroup, ui::nTweenStyle::Position)) {
    // Only x, y and z are replaced; the fourth component of the target stays as the timeline had
    // it.
    step->tweener.to = glm::vec4(pos_x, pos_y, pos_z, step->tweener.to.w);
  }
}

void OfficialUpgradeTip::ShowBg() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(Backdrop)) {
    core::VTRefDataBaseExtension::SetVisible(*table, Backdrop, true);
  }
}

void OfficialUpgradeTip::OnAnimFinish() {
  // Going back during the animation gets here first, and the timeline may still report its end
  // afterwards. The flag keeps that second call from repeating the request and the destroy.
  if (finished_) return;
  finished_ = true;
  if (general_) net::RequestFactory::SendGeneralOfficialRequest(kLoadRanks, general_->General_id());
  Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void OfficialUpgradeTip::OnBack() {
  OnAnimFinish();
}

void OfficialUpgradeTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OfficialUpgradeTip>([](engine::ComponentDescriber<OfficialUpgradeTip>& d) {
    d.Method("OnAnimFinish", &OfficialUpgradeTip::OnAnimFinish);
  });
}

}  // namespace vt::generals
