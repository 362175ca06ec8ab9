#include "features/clan/officials/clan_stronghold_officer_view.h"

#include "engine/describe/component_registry.h"
#include "features/clan/officials/stronghold_officer_panel.h"
#include "protocol/clan/clan_fight_point.h"
#include "resources/loader/load_under.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan {

void ClanStrongholdOfficerView::Init(int32_t pointId) {
  pointId_ = pointId;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A point the controller does not know keeps the name the template shows.
  if (Ptr<messages::ClanFightPointResponse> point =
          clan_fight::ClanFightCtrl::Instance()->GetPoint(pointId)) {
    ui::VTRefDataExtension::SetText(*table, PointName, point->PointName().Str());
  }
  engine::Transform* mount = table->GetEngineElementTransform(PanelMount);
  if (!mount) return;
  resources::LoadUnder<StrongholdOfficerPanel>(
      StrongholdOfficerPanel::kComponentId, *mount,
      Bind(this, &ClanStrongholdOfficerView::OnPanelLoaded),
      resources::VTLResType::PrefabUIComponent, kPanelPriority);
}

void ClanStrongholdOfficerView::OnPanelLoaded(Ref<StrongholdOfficerPanel> panel) {
  if (!panel) return;
  panel_ = panel;
  panel->Init(pointId_);
}

void ClanStrongholdOfficerView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void ClanStrongholdOfficerView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanStrongholdOfficerView>(
      [](engine::ComponentDescriber<ClanStrongholdOfficerView>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::clan
