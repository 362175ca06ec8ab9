#include "features/battle/battle_install.h"

#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_skill_object.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "features/battle/battle_ids.h"
#include "features/battle/battle_services.h"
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
#include "resources/guide/guide_manager.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/cache_mgr.h"
#include "startup/startup_services.h"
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
    panel->TakeResult(report);
    return true;
  }
};

// The tutorial guide engine as the battle asks it whether a step waits. Each call speaks to the
// engine of the moment, which a full restart makes again.
class BattleGuide final : public IBattleGuide {
 public:
  bool UpdateGuideCondition(int8_t conditionType, int32_t conditionValue, int8_t advanceValue,
                            uint8_t guideOpType, int32_t otherAdvanceValue, bool isOnce,
                            bool isOnlyCheckNext) override {
    return resources::GuideManager::Instance()->UpdateGuideCondition(
        conditionType, conditionValue, advanceValue, guideOpType, otherAdvanceValue, isOnce,
        isOnlyCheckNext);
  }
  void ActiveGuide(int32_t guideId, Callback<void()> onFinished) override {
    resources::GuideManager::Instance()->ActiveGuide(guideId, onFinished);
  }
  int32_t LatestGuidId() override { return resources::GuideManager::Instance()->LatestGuidId(); }
};

// What guide steps and the life cycle ask of the battle: its clock, its guide mode and its exit,
// on the field controller of the battle loaded now. The idle-hunting dungeon has no owner in this
// client yet, so entering it does nothing; the first fight's resources go to the battle's preload
// when one is installed, else the call hands on at once.
class GuideBattleHooks final : public startup::IGuideBattleHooks {
 public:
  void FreezeBattleClock(bool frozen) override { actors::VelStudioTimeScale::SetFrozen(frozen); }
  void ExitBattleGuide() override {
    if (Ref<VTFBattleFieldController> field = Field()) field->ExitGuide();
  }
  void EnterIdleDungeon() override {}
  void ExitBattle() override {
    if (Ref<VTFBattleFieldController> field = Field()) field->OnExit();
  }
  void CacheFightResources(const Ptr<messages::RpgFightResponse>& fight,
                           Callback<void()> onFinish) override {
    if (auto cache = core::VTServices::Find<IBattleCache>()) return cache->Cache(fight, onFinish);
    if (onFinish) onFinish();
  }

 private:
  static Ref<VTFBattleFieldController> Field() {
    Ptr<IFightLoader> loader = core::VTServices::Find<IFightLoader>();
    return loader ? loader->Controller() : nullptr;
  }
};

// A battle report's resources preloaded by the resource cache before the battle plays.
class BattleCache final : public IBattleCache {
 public:
  void Cache(const Ptr<messages::RpgFightResponse>& response, Callback<void()> onFinish) override {
    if (!response) {
      if (onFinish) onFinish();
      return;
    }
    resources::CacheMgr::Instance()->Cache(response, std::move(onFinish));
  }
};

// What the resource cache needs to know of the battle's tables.
class BattleCacheTables final : public resources::IBattleCacheTables {
 public:
  std::vector<int64_t> ActionCacheIds(int32_t actionId) override {
    Ptr<data::VTFAction> action = VTFActionTable::Instance()->GetItem(actionId);
    return Ids(action && action->__isset.cacheIds ? action->CacheIds() : nullptr);
  }
  std::vector<int64_t> BufferCacheIds(int32_t bufferId) override {
    Ptr<data::VTFBuffer> buffer = VTFBufferTable::Instance()->GetItem(bufferId);
    return Ids(buffer && buffer->__isset.cacheIds ? buffer->CacheIds() : nullptr);
  }
  int32_t AttackerRushAudioId(int32_t generalId) override {
    return VTFRoleMgr::GetAttackerRushAudioId(generalId);
  }

 private:
  static std::vector<int64_t> Ids(const List<int64_t>& ids) {
    std::vector<int64_t> out;
    for (int64_t id : ids) out.push_back(id);
    return out;
  }
};

// The runtime skill records of the roles' actions, pooled by the action manager.
class SkillRecords final : public actors::ISkillRecordRelease {
 public:
  Ptr<actors::VTFRTSkill> GetRuntimeData(const Ptr<actors::VTFSkill>& skill,
                                         int pieceIndex) override {
    return VTFActionMgr::GetRuntimeData(skill, pieceIndex);
  }
  void ReleaseRuntimeData(const Ptr<actors::VTFRTSkill>& skill) override {
    VTFActionMgr::ReleaseRuntimeData(skill);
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
  services->Register<actors::IRoleDirectory>(MakePtr<BattleRoleDirectory>());
  services->Register<IFightLoader>(MakePtr<FightLoaderService>());
  services->Register<IFightResultPanel>(MakePtr<ResultPanelService>());
  services->Register<actors::IBufferTable>(MakePtr<VTFBufferMgr>());
  services->Register<actors::IRoleTable>(MakePtr<VTFRoleMgr>());
  services->Register<IBattleGuide>(MakePtr<BattleGuide>());
  services->Register<IBattleCache>(MakePtr<BattleCache>());
  services->Register<resources::IBattleCacheTables>(MakePtr<BattleCacheTables>());
  services->Register<actors::ISkillRecordRelease>(MakePtr<SkillRecords>());
  services->Register<startup::IGuideBattleHooks>(MakePtr<GuideBattleHooks>());
}

void Uninstall() {
  VTFightLoader::Uninstall();
}

}  // namespace vt::battle
