#include "features/clan_fight/troops/satrap_viewer.h"

#include "app/config/const_dict.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/troops/clan_fight_troops_list_panel.h"
#include "protocol/clan/clan_fight_point.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::clan_fight {
void SatrapViewer::HandleGotoMsg(const std::string& msg) {
  if (msg.empty()) return;
  SetCurrentPoint(ParsePoint(msg));
  SetTitle(app::ConstDict::Instance()->Get(kGotoTitle));
  // The screen's own heading names the point as soon as it is known; the window's title takes it
  // when the background arrives.
  if (Ptr<messages::ClanFightPointResponse> point =
          CurrentPoint() != 0 ? ClanFightCtrl::Instance()->GetPoint(CurrentPoint()) : nullptr) {
    if (Ref<core::IVTRefData> table = RefData())
      ui::VTRefDataExtension::SetText(*table, TitleLabel, point->PointName().Str());
  }
  NavigationButtonInvisable();
  pointTaken_ = true;
  // The tabs may have come before the goto: the first is shown now, or the shown one is told.
  if (Ref<engine::SceneObject> shown = currentShowItem()) {
    ReadyFinish(*shown);
  } else {
    ShowFirstTab();
  }
}

void SatrapViewer::NavigationItemPostProcess() {
  NavigationButtonInvisable();
  // The panels want the point: the first tab waits for the goto that names it.
  if (pointTaken_ && !currentShowItem()) ShowFirstTab();
}

void SatrapViewer::ReadyFinish(engine::SceneObject& subComponent) {
  // The garrison's page holds two panels, its players and its troops: each is told the point.
  subComponent.BroadcastMessage(kPanelMessage, engine::Value(static_cast<int64_t>(CurrentPoint())));
}

void SatrapViewer::Describe(engine::ComponentRegistry& registry) {
  ClanFightTroopsListPanel::Describe(registry);
  registry.Register<SatrapViewer>(
      [](engine::ComponentDescriber<SatrapViewer>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::clan_fight
