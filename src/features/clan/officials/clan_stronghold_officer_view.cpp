/*
 * Shows a clan-fight point's name over an officer panel that is loaded separately, and leads on to
 * the prefect and the camp. `Init` stores the point id, writes the name and starts the panel's
 * load; `OnPanelLoaded` later passes the stored id to the panel. Both buttons use the same id, so
 * `Init` has to run before they lead to the right point.
 */
#include "features/clan/officials/clan_stronghold_officer_view.h"

#include <string>

#include "app/loader/load_under.h"
#include "engine/describe/component_registry.h"
#include "features/clan/officials/clan_prefect_view.h"
#include "features/clan/officials/point_tab_view.h"
#include "features/clan/officials/stronghold_officer_panel.h"
#include "protocol/clan/clan_fight_point.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::clan {

void ClanStrongholdOfficerView::Init(int32_t pointId) {
  // Stored ahead of the table check, so the buttons know the point even when there is nothing to
  // draw on.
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
  app::LoadUnder<StrongholdOfficerPanel>(StrongholdOfficerPanel::kComponentId, *mount,
                                         Bind(this, &ClanStrongholdOfficerView::OnPanelLoaded),
                                         app::VTLResType::PrefabUIComponent, kPanelPriority);
}

// Reads `pointId_` when the load ends, not when it began: if `Init` ran again with another point
// in between, the panel starts on the newer one.
void ClanStrongholdOfficerView::OnPanelLoaded(Ref<StrongholdOfficerPanel> panel) {
  if (!panel) return;
  panel_ = panel;
  panel->Init(pointId_);
}

void ClanStrongholdOfficerView::OpenPrefect() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The prefect shows the point as the controller holds it when the screen arrives.
  screens->LoadAsync(
      ClanPrefectView::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([pointId = pointId_](Ref<ui::IVTSceneViewer> screen) {
        // The callback holds a copy of the id and not this view, so it does not need the view to
        // be alive when the screen arrives. If the point is unknown by then, the prefect gets no
        // `Init`.
        Ref<ClanPrefectView> prefect = RefCast<ClanPrefectView>(screen);
        Ptr<messages::ClanFightPointResponse> point =
            clan_fight::ClanFightCtrl::Instance()->GetPoint(pointId);
        if (prefect && point) prefect->Init(point);
      }));
}

void ClanStrongholdOfficerView::OpenCamp() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The camp takes its point from the goto's message, as every opener of it does.
  screens->Goto(R"({"Items":[{"Sid":)" + std::to_string(CampViewer::kSceneId) + R"(,"Msg":")" +
                    std::to_string(pointId_) + R"("}]})",
                nullptr);
}

void ClanStrongholdOfficerView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case PrefectKey: return OpenPrefect();
    case CampKey: return OpenCamp();
    case CloseKey: return OnBack();
    default: break;
  }
}

void ClanStrongholdOfficerView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanStrongholdOfficerView>(
      [](engine::ComponentDescriber<ClanStrongholdOfficerView>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::clan
