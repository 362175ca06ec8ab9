#include "features/battle/battle_install.h"

#include "core/services/vt_services.h"
#include "features/battle/battle_ids.h"
#include "features/battle/battle_services.h"
#include "features/battle/fight_result_view.h"
#include "features/battle/i_fight_loader.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/battle/vtf_camera_animation_controller.h"
#include "features/battle/vtf_fight_result_panel.h"
#include "features/battle/vtf_fight_view.h"
#include "features/battle/vtf_player_ui.h"
#include "features/battle/vtf_role_ui.h"
#include "features/battle/vtf_skill_animation_ui.h"
#include "features/battle/vtf_skill_ui.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "protocol/combat/battle_report.h"
#include "resources/screens/scene_mgr.h"

namespace vt::battle {

void OnFightReport(const Ptr<messages::RpgFightResponse>& report) {
  auto loader = core::VTServices::Find<IFightLoader>();
  if (!report || !loader) return;
  int8_t kind = report->RespType();
  bool opens = kind == kNewFight || kind == kReplayFight;
  if (opens && loader->IsFighting()) return;
  if (auto switches = core::VTServices::Find<IBattleTestSwitches>();
      switches && switches->IsSkipFight()) {
    net::RequestFactory::SendDungeonRequest(kPlaybackEndedReq, 0, 0, false, 0, true, 0, nullptr);
    return;
  }
  if (kind == kResultData) {
    Ref<VTFightResultPanel> panel =
        resources::SceneMgr::Instance()->Get<VTFightResultPanel>(kFightResultScene);
    if (panel) return panel->DungeonTypeLogicProess(report);
    return loader->SetTempResponse(report);
  }
  loader->SetResponse(report);
  if (!opens) return;
  loader->SetIsFighting(true);
  resources::SceneMgr::Instance()->LoadFightScene(report->IsChildFight() ? kChildFightScene
                                                                         : kFightScene);
}

void Install(engine::ComponentRegistry& registry) {
  VTFCameraAnimationController::Describe(registry);
  VTFBattleFieldController::Describe(registry);
  VTFightView::Describe(registry);
  VTFRoleUI::Describe(registry);
  VTFPlayerUI::Describe(registry);
  VTFBloodUI::Describe(registry);
  VTFSkillUI::Describe(registry);
  VTFSkillAnimationUI::Describe(registry);
  VTFightResultPanel::Describe(registry);
  FightResultView::Describe(registry);
  net::ResponseCaseRegistry::Instance()->Install(
      kRpgFightResponseId, [](const net::ResponseWrapperPtr& rw) {
        OnFightReport(PtrCast<messages::RpgFightResponse>(rw->response));
      });
}

}  // namespace vt::battle
