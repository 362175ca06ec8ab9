#include "features/clan_fight/troops/satrap_viewer.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/troops/clan_fight_troops_list_panel.h"
#include "protocol/clan/clan_fight_point.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan_fight {

void SatrapViewer::HandleGotoExtraEvent(int extraId) {
  VTSceneViewerNoneResponse::HandleGotoExtraEvent(extraId);
  if (extraId < 1) return;
  pointId_ = extraId;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ptr<messages::ClanFightPointResponse> point = ClanFightCtrl::Instance()->GetPoint(pointId_)) {
    ui::VTRefDataExtension::SetText(*table, TitleLabel, point->PointName().Str());
  }
  Tell(PlayersPanel);
  Tell(TroopsPanel);
}

void SatrapViewer::Tell(int panel) {
  Ref<core::IVTRefData> table = RefData();
  if (Ref<engine::SceneObject> object =
          table && table->Exist(panel) ? table->GetEngineElementSceneObject(panel) : nullptr) {
    object->SendMessage(kPanelMessage, engine::Value(pointId_));
  }
}

void SatrapViewer::ShowPage(int page) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int shown : {GarrisonPage, OwnTroopsPanel, ReinforcementPanel}) {
    if (table->Exist(shown))
      core::VTRefDataBaseExtension::SetVisiable(*table, shown, shown == page);
  }
  // A panel asks for its troops once, when it is first shown and listening.
  if (page == OwnTroopsPanel && !ownTroopsTold_) {
    ownTroopsTold_ = true;
    Tell(OwnTroopsPanel);
  } else if (page == ReinforcementPanel && !reinforcementsTold_) {
    reinforcementsTold_ = true;
    Tell(ReinforcementPanel);
  }
}

void SatrapViewer::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case GarrisonTab: return ShowPage(GarrisonPage);
    case OwnTroopsTab: return ShowPage(OwnTroopsPanel);
    case ReinforcementTab: return ShowPage(ReinforcementPanel);
    case CloseKey: return OnBack();
    default: break;
  }
}

void SatrapViewer::Describe(engine::ComponentRegistry& registry) {
  ClanFightTroopsListPanel::Describe(registry);
  registry.Register<SatrapViewer>(ui::DescribeScreen<SatrapViewer>);
}

}  // namespace vt::clan_fight
