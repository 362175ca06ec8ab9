#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "core/extensions/scene_extensions.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace vt::actors {
namespace {

// Motion ids of one hundred count as one motion when a clip ends.
constexpr int kMotionFamily = 100;
// A scale motion closes this share of the rest each second, and ends this close to its goal.
constexpr float kScaleRate = 10;
constexpr float kScaleClose = 0.1f;
// The value of the end-of-clip event added to clips without events.
constexpr int kClipEndValue = 100;

// The motion of an id, else of a state; null when the role has neither.
Ptr<VTFRoleMotion> MotionOf(VTFAIData& data, int motionId, VTFMotionState state) {
  return motionId != 0 ? data.GetMotion(motionId) : data.GetMotion(state);
}

// Puts a rider on its place under a new parent: no offset, turn or scale of its own.
void PlaceRider(engine::Transform& rider, engine::Transform* parent) {
  rider.SetParent(parent, false);
  rider.SetLocalPosition(glm::dvec3(0));
  rider.SetLocalRotation(glm::quat(1, 0, 0, 0));
  rider.SetLocalScale(glm::vec3(1));
}

// An event that runs `onEnd` on the role when the motion it is bound to ends.
Ptr<VTFActionEvent> WhenDone(void (*onEnd)(const Ref<VTFAIRole>&)) {
  Ptr<VTFActionEvent> event = VTFActionEvent::Create();
  VTFActionEventExtension::AddStopMotionEvent(
      event, [onEnd](const Ref<VTFAIRole>& host, const auto&) { onEnd(host); });
  return event;
}

}  // namespace

void VTFAIRole::PlayMotion(const Ptr<VTFRoleMotion>& motion, Ptr<VTFActionEvent> event, bool isIdle,
                           float animSpeed) {
  for (Ref<VTFAIRole> role = Self(); role; role = role->ChildRole) {
    Ref<engine::Animator> animator = role->CharacterAnimator();
    if (!animator) continue;
    if (motion) {
      role->currentMotionId = motion->Id;
      animator->SetSpeed(animSpeed);
      role->BindEvent(std::move(event));
      event = nullptr;  // only the first role that plays receives it
      VTFActionEventExtension::CallActive(role->currentActionEvent, role);
      if (role->Object().ActiveInHierarchy()) {
        animator->Play(std::to_string(motion->Id));
        animator->Advance(0);
      }
    }
    // A pending free timer of an earlier idle must not free a role that is busy again.
    role->StopRoutine(role->freeTimer_);
    if (isIdle) {
      Ref<VTFAIRole> self = role;
      role->freeTimer_ = role->StartCoroutineWaitForSeconds(FreeDelayTime, [self] {
        if (self) self->SetIsFree(true);
      });
    } else {
      role->SetIsFree(false);
    }
    if (role->ChildRole.Get() == role.Get()) break;
  }
}

void VTFAIRole::PlayMotion(VTFMotionState state, Ptr<VTFActionEvent> event, bool isIdle,
                           float animSpeed) {
  if (Ptr<VTFRoleMotion> motion = Data()->GetMotion(state)) {
    PlayMotion(motion, std::move(event), isIdle, animSpeed);
  }
}

void VTFAIRole::PlayMotion(int motionId, Ptr<VTFActionEvent> event, bool isIdle, float animSpeed) {
  if (Ptr<VTFRoleMotion> motion = Data()->GetMotion(motionId)) {
    PlayMotion(motion, std::move(event), isIdle, animSpeed);
  }
}

void VTFAIRole::Idle(int motionId, Ptr<VTFActionEvent> event) {
  if (motionId != 0) cacheIdleId = motionId;
  if (!event) event = WhenDone(&VTFAIRole::OnEndIdleAction);
  BindEvent(std::move(event));
  PlayMotion(MotionOf(*Data(), motionId, VTFMotionState::Idle), nullptr, true);
}

void VTFAIRole::OnEndIdleAction(const Ref<VTFAIRole>& host) {
  // The idle loops: with no idle motion kept, each round picks one afresh.
  if (host) host->Idle(host->cacheIdleId);
}

void VTFAIRole::OnEndHurtAction(const Ref<VTFAIRole>& host) {
  if (host) host->Idle(0);
}

void VTFAIRole::OnEndRespawnAction(const Ref<VTFAIRole>& host) {
  if (host) host->Idle(0);
}

void VTFAIRole::OnActiveDeadAction(const Ref<VTFAIRole>& host) {
  if (!host) return;
  host->waitforDelete_ = true;
  if (VTFEventDelegate::onDead) VTFEventDelegate::onDead(host);
}

void VTFAIRole::OnEndDeadAction(const Ref<VTFAIRole>& host) {
  if (!host) return;
  host->SetIsFreeLater();
  host->buffers.ClearBuffer(VTFBufferType::All);
}

void VTFAIRole::SetIsFreeLater() {
  StopRoutine(freeTimer_);
  Ref<VTFAIRole> self = Self();
  freeTimer_ = StartCoroutineWaitForSeconds(FreeDelayTime, [self] {
    if (self) self->SetIsFree(true);
  });
}

void VTFAIRole::Hurt(int motionId, Ptr<VTFActionEvent> event) {
  if (!event) event = WhenDone(&VTFAIRole::OnEndHurtAction);
  BindEvent(std::move(event));
  SoldierEvent(SoldierAction::HURT, kAllSoldiers);
  PlayMotion(MotionOf(*Data(), motionId, VTFMotionState::Hurt), nullptr, false);
}

void VTFAIRole::Dead(int motionId, Ptr<VTFActionEvent> event) {
  ClearEvents();
  if (Ptr<VTFRole> record = Data()->Data()) {
    if (!record->DeadAudioIds.IsNull() && !record->DeadAudioIds.Empty()) {
      int pick = Data()->MotionRandom().Next(record->DeadAudioIds.Count());
      PlayAudio(record->DeadAudioIds[pick]);
    }
  }
  if (!event) {
    event = WhenDone(&VTFAIRole::OnEndDeadAction);
    VTFActionEventExtension::AddActiveEvent(
        event, [](const Ref<VTFAIRole>& host, const auto&) { OnActiveDeadAction(host); });
  }
  BindEvent(std::move(event));
  Ref<VTFAIData> data = Data();
  if (data->IsGeneral && data->GeneralMountImageId != 0) {
    // The rider falls with the mount: it is held under the role itself while the model is down.
    if (ChildRole) {
      PlaceRider(ChildRole->GetTransform(), &GetTransform());
      core::SceneObjectExtension::SetLayer(ChildRole->Object(), Object().Layer(), true);
    }
    if (Ref<core::IVTRefData> table = RefData()) {
      if (auto model = table->GetEngineElementSceneObject(ModelElement)) model->SetActive(false);
    }
  }
  PlayMotion(MotionOf(*Data(), motionId, VTFMotionState::Dead), nullptr, false);
}

void VTFAIRole::Respawn(int motionId, Ptr<VTFActionEvent> event) {
  if (!event) event = WhenDone(&VTFAIRole::OnEndRespawnAction);
  BindEvent(std::move(event));
  PlayMotion(MotionOf(*Data(), motionId, VTFMotionState::Respawn), nullptr, false);
}

void VTFAIRole::Win() {
  SoldierEvent(SoldierAction::Win, kAllSoldiers);
  PlayMotion(VTFMotionState::Win, nullptr, false);
}

void VTFAIRole::Reborn() {
  if (VTFEventDelegate::onReborn) VTFEventDelegate::onReborn(Self());
  Ref<VTFAIData> data = Data();
  if (data->IsGeneral && data->GeneralMountImageId != 0 && ChildRole) {
    if (Ref<engine::Transform> mount = GetSafePosition(RiderMount, true)) {
      PlaceRider(ChildRole->GetTransform(), mount.Get());
    }
    if (Ref<core::IVTRefData> table = RefData()) {
      if (auto model = table->GetEngineElementSceneObject(ModelElement)) model->SetActive(true);
    }
  }
  waitforDelete_ = false;
  // The data's dead mark goes too, not only the skill button's: a later hit must not find the
  // revived unit dead and kill it again.
  data->SetIsDead(false);
}

void VTFAIRole::OnAnimatorEventEndL(int value) {
  (void)value;
  Ref<engine::Animator> animator = CharacterAnimator();
  if (!animator || actionFlag_ || moveFlag_ || !currentActionEvent ||
      !VTFActionEventExtension::HasStopMotion(currentActionEvent)) {
    return;
  }
  int playing = Data()->GetMotionIdFromHash(animator->CurrentState().shortNameHash);
  if (currentMotionId / kMotionFamily == playing / kMotionFamily) {
    VTFActionEventExtension::CallStopMotion(currentActionEvent, Self());
  }
}

void VTFAIRole::ProcessVTFMotion(const Ptr<VTFMotion>& motion) {
  if (!motion) return;
  if (motion->Id != 0) {
    PlayMotion(motion->Id, nullptr, false);
  } else if (motion->State != VTFMotionState::None) {
    PlayMotion(motion->State, nullptr, false);
  }
  if (Ref<engine::Animator> animator = CharacterAnimator()) {
    if (const std::optional<int> speed = motion->Speed) {
      animator->SetSpeed(static_cast<float>(*speed) / kThousandths);
    }
    if (const std::optional<bool> freeze = motion->Freeze)
      animator->SetSpeed(*freeze ? 0.0f : 1.0f);
  }
  if (const std::optional<int> scale = motion->Scale) {
    // Grows or shrinks towards the goal a share of the rest each frame, until close enough.
    glm::vec3 goal = GetTransform().LocalScale() * (static_cast<float>(*scale) / kThousandths);
    Ref<VTFAIRole> self = Self();
    StartCoroutineRepeatWaitEndOfFrame(
        [self, goal] {
          if (!self) return;
          engine::Transform& transform = self->GetTransform();
          float share = std::clamp(
              static_cast<float>(self->Scene().GetTime().DeltaTime()) * kScaleRate, 0.0f, 1.0f);
          glm::vec3 now = transform.LocalScale();
          transform.SetLocalScale(now + (goal - now) * share);
        },
        [self, goal] {
          return !self || std::abs(glm::length(goal) -
                                   glm::length(self->GetTransform().LocalScale())) <= kScaleClose;
        },
        [] {});
  }
}

void VTFAIRole::InitAnimatorEvent() {
  Ref<engine::Animator> animator = CharacterAnimator();
  if (!animator) return;
  engine::SceneObject& holder = animator->Object();
  Ref<VTFAnimationEventReceiver> receiver = holder.GetComponent<VTFAnimationEventReceiver>();
  if (!receiver) receiver = holder.AddComponent<VTFAnimationEventReceiver>();
  receiver->Listen(*animator);
  // The handler does not look at the integer.
  Ref<VTFAIRole> self(this);
  receiver->onEvent = [self](int value) {
    if (self) self->OnAnimatorEventEndL(value);
  };
  const engine::AnimatorControllerPtr& controller = animator->Controller();
  if (!controller) return;
  for (const auto& state : controller->States()) {
    // Clips that carry events of their own say themselves when they end.
    if (!state.clip || !state.clip->Events().empty()) continue;
    state.clip->AddEvent(
        {state.clip->Length(), AnimEventFunctionName, static_cast<std::int64_t>(kClipEndValue)});
  }
}

}  // namespace vt::actors
