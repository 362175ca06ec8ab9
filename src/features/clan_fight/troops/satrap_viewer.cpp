#include "features/clan_fight/troops/satrap_viewer.h"

#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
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
  for (int panel : {PlayersPanel, TroopsPanel}) {
    if (Ref<engine::SceneObject> object =
            table->Exist(panel) ? table->GetEngineElementSceneObject(panel) : nullptr) {
      object->SendMessage(kPanelMessage, engine::Value(pointId_));
    }
  }
}

void SatrapViewer::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
  }
}

void SatrapViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SatrapViewer>(ui::DescribeScreen<SatrapViewer>);
}

}  // namespace vt::clan_fight
