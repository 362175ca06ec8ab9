/*
 * Adapts pooled battle roles to the hang-up fight's body interface and puts its damage numbers on
 * screen. HookRoleBodySource::Load wraps each loaded role in a RoleBody, which the fight then
 * moves, turns and lets attack through IHookBody, with completion handed back through callbacks. A
 * body holds its role until Release returns it to the pool, and from then on its calls do nothing.
 * The number functions read the simulator's battle and number cameras from its reference table, to
 * carry a place in the fight over to the number camera's view.
 */
#include "features/family/hangup/hook_role_body.h"

#include "actors/role_records.h"
#include "actors/vt_role_loader.h"
#include "actors/vtf_action_event.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_skill_object.h"
#include "app/paths/vt_l_const.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/battle/vtf_action_mgr.h"
#include "features/battle/vtf_blood_ui.h"
#include "ui/toolkit/controls/ui_follow_target.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::family {
namespace {

using actors::VTFActionEvent;
using actors::VTFActionEventExtension;
using actors::VTFAIRole;

// Wraps a plain callback as a stop event, dropping the role and the second argument the event
// passes. An empty callback is accepted and does nothing when the event fires.
Ptr<VTFActionEvent> OnStop(std::function<void()> action) {
  Ptr<VTFActionEvent> event = VTFActionEvent::Create();
  VTFActionEventExtension::AddStopEvent(
      event, [action = std::move(action)](const Ref<VTFAIRole>&, const auto&) {
        if (action) action();
      });
  return event;
}

// Owns one pooled role. An empty role_ means the body was released, so each method tests it before
// use.
class RoleBody final : public IHookBody {
 public:
  explicit RoleBody(Ref<VTFAIRole> role) : role_(std::move(role)) {}
  ~RoleBody() override { Release(); }

  engine::Transform* Transform() override {
    return role_ ? &role_->Object().GetTransform() : nullptr;
  }
  // A released body answers the origin, which a caller cannot tell from a real position there.
  glm::dvec3 Position() override {
    return role_ ? role_->Object().GetTransform().Position() : glm::dvec3(0);
  }
  void Idle() override {
    if (role_) role_->Idle();
  }
  void MoveTo(const glm::dvec3& to, float speed, float stopDistance,
              std::function<void()> onEnd) override {
    // After release the move is dropped and onEnd is not called, so nothing may wait on it.
    if (!role_) return;
    role_->Move(to, OnStop(std::move(onEnd)), false, true, actors::VTFMotionState::Run, speed,
                stopDistance);
  }
  void LookAt(const glm::dvec3& at) override {
    if (!role_) return;
    glm::dvec3 level = at;
    // Aims at the role's own height so that it turns without tilting: a role at height 2 told to
    // look at a point at height 5 looks at height 2.
    level.y = role_->Object().GetTransform().Position().y;
    role_->LookAt(level);
  }
  void Attack(int32_t actionId, IHookBody& target, std::function<void()> onHit,
              std::function<void()> onEnd) override {
    if (!role_) return;
    // An unknown action id falls back to kFallbackAction; the branch further down covers the case
    // where that record is absent too.
    Ptr<actors::VTFAction> action = battle::VTFActionMgr::GetItem(actionId);
    if (!action)
      action = battle::VTFActionMgr::GetItem(ChildHookFightSimulateRole::kFallbackAction);
    // Events left from the previous action go first, so that an earlier move's or blow's end
    // callback is not mixed with this one's.
    role_->ClearEvents();
    role_->onHarmExtend = std::move(onHit);
    // Only another RoleBody has a role to aim at; with any other kind of body the attack goes on
    // without a target role.
    auto* other = dynamic_cast<RoleBody*>(&target);
    role_->TargetRole = other ? other->role_ : nullptr;
    if (!action) {
      // Without the action record the blow lands at once.
      if (role_->onHarmExtend) role_->onHarmExtend();
      // Here both callbacks run before Attack returns, hit first and then end, so the caller's
      // state must be ready before the call.
      if (onEnd) onEnd();
      return;
    }
    role_->ActiveAction(action, 1, OnStop(std::move(onEnd)), nullptr);
  }
  void Die() override {
    if (role_) role_->Dead();
  }
  void SetSide(int team) override {
    if (role_) role_->SetTeamId(team);
  }
  // Cuts the role's ties to this fight before pooling it, so that its next user cannot set off old
  // callbacks or keep an old target. A second call, such as the destructor's after an explicit
  // release, returns at once.
  void Release() override {
    if (!role_) return;
    role_->onHarmExtend = nullptr;
    role_->TargetRole = nullptr;
    role_->ClearEvents();
    // role_ is emptied before the push, so the body no longer refers to the role once the pool has
    // it.
    Ref<VTFAIRole> role = std::move(role_);
    role_ = nullptr;
    role->PoolPush();
  }

 private:
  Ref<VTFAIRole> role_;
};

}  // namespace

// onLoaded receives ownership of the new body. If the load yields no role it is not called at all,
// so a caller must not count on an answer.
void HookRoleBodySource::Load(int32_t roleId, engine::Transform* parent, OnLoaded onLoaded) {
  actors::VTRoleLoader::Load(
      roleId, Ref<engine::Transform>(parent),
      Unbound<void(const Ref<VTFAIRole>&)>([onLoaded](const Ref<VTFAIRole>& role) {
        if (!role) return;
        // With nobody to take the body, the role goes straight back to the pool.
        if (!onLoaded) return role->PoolPush();
        onLoaded(std::make_unique<RoleBody>(role));
      }));
}

void ClearOldEffects() {
  actors::VTFSkillObject::ClearByTime(kOldEffectSeconds);
}

void ShowDamageNumber(ChildHookFightSimulator& simulator, int32_t resourceId,
                      engine::Transform* parent, engine::Transform* target, int32_t value) {
  Ref<core::IVTRefData> table = simulator.RefData();
  if (!table || !parent || !target) return;
  Ref<engine::Transform> follow(target);
  Ref<engine::Camera> battle =
      table->GetEngineElement<engine::Camera>(ChildHookFightSimulator::BattleCamera);
  Ref<engine::Camera> numbers =
      table->GetEngineElement<engine::Camera>(ChildHookFightSimulator::NumberCamera);
  core::VTRefDataBaseExtension::InstantiatePoolUnit<battle::VTFBloodUI>(
      *table, parent, resourceId, static_cast<int>(app::VTLResType::PrefabUIComponent),
      Unbound<void(Ref<battle::VTFBloodUI>)>(
          [follow, battle, numbers, value,
           layer = parent->Object().Layer()](Ref<battle::VTFBloodUI> number) {
            if (!number) return;
            // A number from the pool keeps the layer it was made on: on the panel's layer the
            // number camera draws it at the screen's size, not the battle camera at the fight's.
            core::SceneObjectExtension::SetLayer(number->Object(), layer, true);
            // A pooled number may already have its follower from an earlier use, so one is added
            // only when missing; its target and cameras are set again each time.
            Ref<ui::UIFollowTarget> follower = number->Object().GetComponent<ui::UIFollowTarget>();
            if (!follower) follower = number->Object().AddComponent<ui::UIFollowTarget>();
            follower->target = follow;
            follower->gameCamera = battle;
            follower->uiCamera = numbers;
            // The number's label is as wide as its template's short sample text; a five-figure
            // hit would shrink to a smudge, so the label grows with its text.
            if (Ref<core::IVTRefData> parts = number->RefData()) {
              if (Ref<ui::UILabel> label =
                      parts->GetEngineElement<ui::UILabel>(battle::VTFBloodUI::ValueLabel)) {
                label->SetOverflowMethod(ui::UILabel::Overflow::ResizeFreely);
              }
            }
            number->SetData(value, "", nullptr, 0);
          }));
}

// Goes through screen coordinates, the space both cameras share. Without the table or either
// camera the point comes back unchanged, still in battle space.
glm::dvec3 ToNumberSpace(ChildHookFightSimulator& simulator, const glm::dvec3& world) {
  Ref<core::IVTRefData> table = simulator.RefData();
  if (!table) return world;
  Ref<engine::Camera> battle =
      table->GetEngineElement<engine::Camera>(ChildHookFightSimulator::BattleCamera);
  Ref<engine::Camera> numbers =
      table->GetEngineElement<engine::Camera>(ChildHookFightSimulator::NumberCamera);
  if (!battle || !numbers) return world;
  glm::dvec3 screen = battle->WorldToScreenPoint(world);
  // The depth measured from the battle camera has no meaning for the number camera, so the point
  // is placed at depth zero.
  screen.z = 0;
  return numbers->ScreenToWorldPoint(screen);
}

}  // namespace vt::family
