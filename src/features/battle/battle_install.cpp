#include "features/battle/battle_install.h"

#include "actors/vtf_ai_role.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "features/battle/battle_ids.h"
#include "features/battle/create_vt_particle_object.h"
#include "features/battle/fight_loader.h"
#include "features/battle/fight_loader_service.h"
#include "features/battle/fight_result_view.h"
#include "features/battle/vtf_action_mgr.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/battle/vtf_camera_animation_controller.h"
#include "features/battle/vtf_fight_result_panel.h"
#include "features/battle/vtf_fight_view.h"
#include "features/battle/vtf_player_ui.h"
#include "features/battle/vtf_role_ui.h"
#include "features/battle/vtf_skill_animation_ui.h"
#include "features/battle/vtf_skill_ui.h"
#include "resources/screens/scene_mgr.h"
#include "ui/toolkit/controls/ui_follow_target.h"

namespace vt::battle {
namespace {

// The roles' view of the battle: the loader's roles and HUD, and the battle camera.
class BattleRoleDirectory final : public actors::IRoleDirectory {
 public:
  using RoleRef = Ref<actors::VTFAIRole>;
  RoleRef GetRole(int instanceId) override {
    return VTFightLoader::HasInstance() ? VTFightLoader::Instance()->GetRole(instanceId) : nullptr;
  }
  std::vector<RoleRef> Roles() override {
    return VTFightLoader::HasInstance() ? VTFightLoader::Instance()->Roles()
                                        : std::vector<RoleRef>{};
  }
  std::vector<RoleRef> GetGenerals(int teamId) override {
    return VTFightLoader::HasInstance() ? VTFightLoader::Instance()->GetGenerals(teamId)
                                        : std::vector<RoleRef>{};
  }
  RoleRef FindNextTarget(const RoleRef& role) override {
    return VTFightLoader::HasInstance() ? VTFightLoader::Instance()->FindNextTarget(role) : nullptr;
  }
  Ref<actors::IFightHud> Hud() override {
    return VTFightLoader::HasInstance() ? VTFightLoader::Instance()->UI() : nullptr;
  }
  Ref<actors::IBattleCamera> Camera() override {
    Ref<VTFCameraAnimationController> camera = VTFCameraAnimationController::Instance();
    return camera ? Ref<actors::IBattleCamera>(&*camera) : nullptr;
  }
};

// A result record reaches the result panel when it is open.
class ResultPanelService final : public IFightResultPanel {
 public:
  bool TakeResult(const Ptr<messages::RpgFightResponse>& report) override {
    if (!resources::SceneMgr::HasInstance()) return false;
    Ref<VTFightResultPanel> panel =
        resources::SceneMgr::Instance()->Get<VTFightResultPanel>(kFightResultScene);
    if (!panel) return false;
    panel->DungeonTypeLogicProess(report);
    return true;
  }
};

}  // namespace

void DescribeComponents(engine::ComponentRegistry& registry) {
  // The labels and numbers over the roles keep themselves over their 3D targets.
  if (registry.Find("UIFollowTarget") == nullptr) registry.Register<ui::UIFollowTarget>();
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
  CreateVTParticleObject::Describe(registry);
}

void Install(engine::ComponentRegistry& registry) {
  DescribeComponents(registry);
  InstallServices();
}

void InstallServices() {
  VTFightLoader::Install();
  auto services = core::VTServices::Instance();
  services->Regist<actors::IRoleDirectory>(MakePtr<BattleRoleDirectory>());
  services->Regist<IFightLoader>(MakePtr<FightLoaderService>());
  services->Regist<IFightResultPanel>(MakePtr<ResultPanelService>());
  services->Regist<actors::IBufferTable>(MakePtr<VTFBufferMgr>());
  services->Regist<actors::IRoleTable>(MakePtr<VTFRoleMgr>());
}

void Uninstall() {
  VTFightLoader::Uninstall();
}

}  // namespace vt::battle
