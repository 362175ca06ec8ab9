#include "actors/vtf_ai_role.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_skill_object.h"
#include "app/audio/i_audio_ctrl.h"
#include "app/config/const_dict.h"
#include "base/format.h"
#include "base/log.h"
#include "core/extensions/scene_extensions.h"
#include "core/pools/object_pool.h"
#include "core/services/vt_services.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/combat/battle_action.h"

namespace vt::actors {
namespace {

// The battle sends soldier events to every soldier of a unit.
constexpr int kAllSoldiers = 1000;
// A defence type that shows nothing.
constexpr int8_t kNoDefenceShown = 1;
constexpr float kThousandths = 1000;
// Motion ids of one hundred count as one motion when a clip ends.
constexpr int kMotionFamily = 100;
constexpr double kNoDirection = 1e-9;
// The cap on immediate number labels, and its default.
constexpr int kBloodCapKey = 10825;
constexpr int kDefaultBloodCap = 200;
// A scale motion closes this share of the rest each second, and ends this close to its goal.
constexpr float kScaleRate = 10;
constexpr float kScaleClose = 0.1f;
// The value of the end-of-clip event added to clips without events.
constexpr int kClipEndValue = 100;
// Shown again when the role goes back to its pool.
constexpr int kPoolShownElement = 40002;

// The hint records of every role.
core::ObjectPool<VTFHint> gHintPool;

core::ObjectPool<VTFHint>& HintPool() {
  return gHintPool;
}

using AttackTargetOf = messages::AttackTarget;

Ref<VTFAIRole> FindRole(int instanceId) {
  Ptr<IRoleDirectory> roles = core::VTServices::Find<IRoleDirectory>();
  return roles ? roles->GetRole(instanceId) : nullptr;
}

Ref<IFightHud> FindHud() {
  Ptr<IRoleDirectory> roles = core::VTServices::Find<IRoleDirectory>();
  return roles ? roles->Hud() : nullptr;
}

}  // namespace

Ref<VTFAIData> VTFAIRole::Data() {
  if (!data_) {
    data_ = GetComponent<VTFAIData>();
    if (!data_) data_ = Object().AddComponent<VTFAIData>();
    data_->SetHost(Ref<VTFRoleHost>(this));
  }
  return data_;
}

Ref<engine::Animator> VTFAIRole::CharacterAnimator() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElement<engine::Animator>(ModelElement) : nullptr;
}

int VTFAIRole::TeamId() const {
  Ref<core::IVTRefData> table = const_cast<VTFAIRole*>(this)->RefData();
  const engine::Value* value = table ? table->GetElement(TeamElement) : nullptr;
  return value && !value->IsNull() ? static_cast<int>(value->AsInt()) : 0;
}

int VTFAIRole::Grid() {
  Ref<core::IVTRefData> table = RefData();
  const engine::Value* value = table ? table->GetElement(GridElement) : nullptr;
  return value && !value->IsNull() ? static_cast<int>(value->AsInt()) : 0;
}

void VTFAIRole::SetTeamId(int team) {
  if (Ref<core::IVTRefData> table = RefData()) table->SetElement(TeamElement, team);
}

void VTFAIRole::SetGrid(int grid) {
  if (Ref<core::IVTRefData> table = RefData()) table->SetElement(GridElement, grid);
}

void VTFAIRole::SetIsFree(bool free) {
  free_ = free;
  if (VTFEventDelegate::onFree) VTFEventDelegate::onFree(Self(), free);
  if (!free_) busyTime = 0;
}

bool VTFAIRole::IsAllFree() const {
  if (!free_) return false;
  for (auto it = links.rbegin(); it != links.rend(); ++it) {
    if (*it && !(*it)->IsFree()) return false;
  }
  return true;
}

void VTFAIRole::AddLinkRole(const Ref<VTFAIRole>& role) {
  if (std::find(links.begin(), links.end(), role) == links.end()) links.push_back(role);
}

void VTFAIRole::ClearEvents() {
  VTFActionEvent::Release(currentActionEvent);
  currentActionEvent = VTFActionEvent::Create();
}

void VTFAIRole::BindEvent(Ptr<VTFActionEvent> event) {
  if (!currentActionEvent) currentActionEvent = VTFActionEvent::Create();
  if (event) currentActionEvent->BindingEvent(std::move(event));
}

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

namespace {

// The motion of an id, else of a state; null when the role has neither.
Ptr<VTFRoleMotion> MotionOf(VTFAIData& data, int motionId, VTFMotionState state) {
  return motionId != 0 ? data.GetMotion(motionId) : data.GetMotion(state);
}

}  // namespace

void VTFAIRole::Idle(int motionId, Ptr<VTFActionEvent> event) {
  if (motionId != 0) cacheIdleId = motionId;
  if (!event) {
    event = VTFActionEvent::Create();
    VTFActionEventExtension::AddStopMotionEvent(event, [](const Ref<VTFAIRole>& host, const auto&) {
      if (host) host->Idle(host->cacheIdleId);
    });
  }
  BindEvent(std::move(event));
  PlayMotion(MotionOf(*Data(), motionId, VTFMotionState::Idle), nullptr, true);
}

void VTFAIRole::SetIsFreeLater() {
  StopRoutine(freeTimer_);
  Ref<VTFAIRole> self = Self();
  freeTimer_ = StartCoroutineWaitForSeconds(FreeDelayTime, [self] {
    if (self) self->SetIsFree(true);
  });
}

void VTFAIRole::Hurt(int motionId, Ptr<VTFActionEvent> event) {
  if (!event) {
    event = VTFActionEvent::Create();
    VTFActionEventExtension::AddStopMotionEvent(event, [](const Ref<VTFAIRole>& host, const auto&) {
      if (host) host->Idle(0);
    });
  }
  BindEvent(std::move(event));
  SoliderEvent(SoliderAction::HURT, kAllSoldiers);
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
    event = VTFActionEvent::Create();
    VTFActionEventExtension::AddActiveEvent(event, [](const Ref<VTFAIRole>& host, const auto&) {
      if (!host) return;
      host->waitforDelete_ = true;
      if (VTFEventDelegate::onDead) VTFEventDelegate::onDead(host);
    });
    VTFActionEventExtension::AddStopMotionEvent(event, [](const Ref<VTFAIRole>& host, const auto&) {
      if (!host) return;
      host->SetIsFreeLater();
      host->buffers.ClearBuffer(VTFBufferType::All);
    });
  }
  BindEvent(std::move(event));
  Ref<VTFAIData> data = Data();
  if (data->IsGeneral && data->GeneralMountImageId != 0) {
    // The rider falls with the mount: it is held under the role itself while the model is down.
    if (ChildRole) {
      engine::Transform& child = ChildRole->GetTransform();
      child.SetParent(&GetTransform(), false);
      child.SetLocalPosition(glm::dvec3(0));
      child.SetLocalRotation(glm::quat(1, 0, 0, 0));
      child.SetLocalScale(glm::vec3(1));
      core::SceneObjectExtension::SetLayer(ChildRole->Object(), Object().Layer(), true);
    }
    if (Ref<core::IVTRefData> table = RefData()) {
      if (auto model = table->GetEngineElementSceneObject(ModelElement)) model->SetActive(false);
    }
  }
  PlayMotion(MotionOf(*Data(), motionId, VTFMotionState::Dead), nullptr, false);
}

void VTFAIRole::Respawn(int motionId, Ptr<VTFActionEvent> event) {
  if (!event) {
    event = VTFActionEvent::Create();
    VTFActionEventExtension::AddStopMotionEvent(event, [](const Ref<VTFAIRole>& host, const auto&) {
      if (host) host->Idle(0);
    });
  }
  BindEvent(std::move(event));
  PlayMotion(MotionOf(*Data(), motionId, VTFMotionState::Respawn), nullptr, false);
}

void VTFAIRole::Win() {
  SoliderEvent(SoliderAction::Win, kAllSoldiers);
  PlayMotion(VTFMotionState::Win, nullptr, false);
}

void VTFAIRole::Reborn() {
  if (VTFEventDelegate::onReborn) VTFEventDelegate::onReborn(Self());
  Ref<VTFAIData> data = Data();
  if (data->IsGeneral && data->GeneralMountImageId != 0 && ChildRole) {
    if (Ref<engine::Transform> mount = GetSafePosition(RiderMount, true)) {
      engine::Transform& child = ChildRole->GetTransform();
      child.SetParent(mount.Get(), false);
      child.SetLocalPosition(glm::dvec3(0));
      child.SetLocalRotation(glm::quat(1, 0, 0, 0));
      child.SetLocalScale(glm::vec3(1));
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

void VTFAIRole::LookAt(const glm::dvec3& position) {
  glm::dvec3 direction = position - GetTransform().Position();
  direction.y = 0;
  double length = glm::length(direction);
  if (!(length > kNoDirection)) return;  // no heading, and no NaN
  glm::vec3 forward(direction / length);
  GetTransform().SetRotation(glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)));
}

void VTFAIRole::LookAt(const engine::Transform& target) {
  LookAt(target.Position());
}

void VTFAIRole::LookAt(const Ref<VTFAIRole>& role) {
  _lookAtTarget = role;
  if (role) LookAt(role->GetTransform().Position());
}

void VTFAIRole::BufferSizeAdjust() {
  for (const auto& buffer : buffers.buffers) {
    if (buffer) ProcessSize(buffer->GetTransform(), true);
  }
}

void VTFAIRole::ProcessSize(engine::Transform& transform, bool includeChild) {
  if (includeChild) {
    for (int i = 0; i < transform.ChildCount(); ++i) ProcessSize(transform.GetChild(i), true);
  }
  transform.SetLocalScale(glm::vec3(1));
}

void VTFAIRole::Move(const glm::dvec3& position, Ptr<VTFActionEvent> event, bool keepLookAt,
                     bool isForceFree, VTFMotionState state, float speed, float stopDistance) {
  moveToPosition_ = position;
  moveFollowTarget_ = nullptr;
  moveMethod_ = MoveMethod::ToPosition;
  moveStopDistance_ = stopDistance;
  moveFlag_ = true;
  moveKeepLookAt_ = keepLookAt;
  LookAt(position);
  if (speed > 0) {
    moveSpeed_ = speed;
  } else {
    Ptr<VTFRoleAttribute> attribute = Data()->Attribute();
    if (!attribute && Data()->Data()) attribute = Data()->Data()->Attribute;
    int thousandths = !attribute                     ? 0
                      : state == VTFMotionState::Run ? attribute->RunSpeed
                                                     : attribute->WalkSpeed;
    moveSpeed_ = static_cast<float>(thousandths) / kThousandths;
  }
  BindEvent(std::move(event));
  PlayMotion(state, nullptr, isForceFree);
}

void VTFAIRole::Move(const Ref<engine::Transform>& target, Ptr<VTFActionEvent> event,
                     bool keepLookAt, bool isForceFree, VTFMotionState state, float speed,
                     float stopDistance) {
  glm::dvec3 goal = target ? target->Position() : GetTransform().Position();
  Move(goal, std::move(event), keepLookAt, isForceFree, state, speed, stopDistance);
  moveMethod_ = MoveMethod::FollowTarget;
  moveFollowTarget_ = target;
}

void VTFAIRole::StopMove() {
  moveFlag_ = false;
  VTFActionEventExtension::CallStop(currentActionEvent, Self());
  Idle(0);
}

void VTFAIRole::StepMove(float seconds) {
  if (moveMethod_ == MoveMethod::FollowTarget && !moveFollowTarget_) return;
  glm::dvec3 goal =
      moveMethod_ == MoveMethod::FollowTarget ? moveFollowTarget_->Position() : moveToPosition_;
  engine::Transform& transform = GetTransform();
  glm::dvec3 start = transform.Position();
  if (moveKeepLookAt_) LookAt(goal);
  double distance = glm::distance(start, goal);
  if (distance > 0) {
    double step = static_cast<double>(moveSpeed_) * seconds;
    transform.SetPosition(step >= distance ? goal : start + (goal - start) / distance * step);
  }
  VTFActionEventExtension::CallUpdate(currentActionEvent, Self());
  if (distance <= moveStopDistance_) {
    moveFlag_ = false;
    VTFActionEventExtension::CallStop(currentActionEvent, Self());
    Idle(0);
  }
}

Ptr<VTFRTAction> VTFAIRole::GetRuntimeData(const VTFAction& action, int pieceSize,
                                           const Ptr<messages::FightActionResponse>& response) {
  auto runtime = MakePtr<VTFRTAction>();
  runtime->Id = action.Id;
  List<Ptr<AttackTargetOf>> entries = response ? response->AttackTargetList() : nullptr;
  int index = 0;
  for (const auto& piece : action.Items) {
    VTFRTActionPiece played;
    played.Index = index;
    played.FightActionId = action.FightActionId;
    if (piece) {
      played.HarmSum = piece->HarmSum;
      played.Duration = piece->Duration;
      for (const auto& item : piece->Items) {
        if (item) played.Items.push_back({item, false});
      }
    }
    if (index < pieceSize && !entries.IsNull() && index < entries.Count() && entries[index]) {
      played.TargetInstanceId = entries[index]->TargetObjectID();
    }
    runtime->Items.push_back(std::move(played));
    ++index;
  }
  return runtime;
}

void VTFAIRole::ActiveAction(const Ptr<VTFAction>& action, int pieceSize, Ptr<VTFActionEvent> event,
                             const Ptr<messages::FightActionResponse>& response) {
  if (!action) {
    LogError("VTFAIRole: no action record to play");
    return;
  }
  ActiveAction(GetRuntimeData(*action, pieceSize, response), pieceSize, std::move(event));
}

void VTFAIRole::ActiveAction(Ptr<VTFRTAction> action, int pieceSize, Ptr<VTFActionEvent> event) {
  if (!action) return;
  SetIsFree(false);
  actionFlag_ = true;
  action_ = std::move(action);
  actionTime_ = 0;
  pieceIndex_ = 0;
  pieceSize_ = std::min(pieceSize, static_cast<int>(action_->Items.size()));
  if (pieceSize_ < pieceSize) {
    LogWarning("VTFAIRole: action {} has {} pieces for {} target entries", action_->Id,
               action_->Items.size(), pieceSize);
  }
  if (!action_->Items.empty()) UpdateTargetHarmList(action_->Items.front());
  BindEvent(std::move(event));
  OnUpdateAction(0);
  VTFActionEventExtension::CallActive(currentActionEvent, Self());
}

void VTFAIRole::UpdateTargetHarmList(const VTFRTActionPiece& piece) {
  if (harms.Empty()) return;
  TargetRole = FindRole(piece.TargetInstanceId);
  if (TargetRole && TargetRole.Get() != this) LookAt(TargetRole->GetTransform().Position());
  VTFHarmQueues::HitList hits = harms.Peek(piece.Index);
  if (hits.IsNull()) return recover();
  harmList.clear();
  for (const auto& hit : hits) {
    if (!hit) continue;
    if (Ref<VTFAIRole> role = FindRole(hit->TargetObjectID())) harmList.emplace_back(role, hit);
  }
}

void VTFAIRole::OnUpdateAction(float seconds) {
  if (!actionFlag_ || !action_ || pieceIndex_ >= static_cast<int>(action_->Items.size())) {
    actionFlag_ = false;
    return;
  }
  actionTime_ += seconds;
  Ptr<VTFRTAction> playing = action_;
  VTFRTActionPiece& piece = playing->Items[static_cast<std::size_t>(pieceIndex_)];
  float elapsed = actionTime_ * kThousandths;
  for (auto& item : piece.Items) {
    if (item.Processed || !item.Data || static_cast<float>(item.Data->Delay) > elapsed) continue;
    item.Processed = true;
    ProcessItem(piece, *item.Data);
  }
  if (elapsed < static_cast<float>(piece.Duration) || action_ != playing) return;
  ++pieceIndex_;
  if (pieceIndex_ < pieceSize_) {
    actionTime_ = 0;
    UpdateTargetHarmList(playing->Items[static_cast<std::size_t>(pieceIndex_)]);
    return;
  }
  actionFlag_ = false;
  VTFActionEventExtension::CallStop(currentActionEvent, Self());
}

void VTFAIRole::ProcessItem(const VTFRTActionPiece& piece, const VTFActionData& item) {
  if (item.Motion) _onProcessVTFMotion(item.Motion);
  if (item.CameraAnim) _onProcessCamAnim(*item.CameraAnim);
  if (item.Skill) _onProcessSkill(piece, item.Skill);
  if (item.Buffer) _onProcessBufferTrigger(*item.Buffer);
  if (item.AudioId) PlayAudio(*item.AudioId);
  if (item.TimeScale) _onProcessTimeScale(*item.TimeScale);
}

void VTFAIRole::_onProcessCamAnim(const VTFCameraAnim& animation) {
  if (!animation.ShakeDuration) return;
  Ptr<IRoleDirectory> roles = core::VTServices::Find<IRoleDirectory>();
  if (Ref<IBattleCamera> camera = roles ? roles->Camera() : nullptr) {
    camera->Shake(*animation.ShakeDuration, HostTransform());
  }
}

void VTFAIRole::_onProcessSkill(const VTFRTActionPiece& piece, const Ptr<VTFSkill>& data) {
  Ptr<VTFRTSkill> skill;
  if (auto records = core::VTServices::Find<ISkillRecordRelease>()) {
    skill = records->GetRuntimeData(data, piece.Index);
  }
  if (!skill) {
    skill = MakePtr<VTFRTSkill>();
    skill->Data = data;
    skill->PieceIndex = piece.Index;
  }
  VTFSkillObject::Lanuch(Ref<VTFRoleHost>(this), skill);
}

void VTFAIRole::_onProcessBufferTrigger(const VTFBufferTrigger& trigger) {
  Ref<VTFRoleHost> self(this);
  if (trigger.ActiveAttackerBID) {
    buffers.ActiveBuffer(self, *trigger.ActiveAttackerBID, VTFBufferType::Normal);
  }
  if (trigger.CancelAttackerBID) buffers.CancelBuffer(*trigger.CancelAttackerBID);
  if (TargetRole) {
    if (trigger.ActiveTargetBID) {
      TargetRole->buffers.ActiveBuffer(Ref<VTFRoleHost>(&*TargetRole), *trigger.ActiveTargetBID,
                                       VTFBufferType::Normal);
    }
    if (trigger.CancelTargetBID) TargetRole->buffers.CancelBuffer(*trigger.CancelTargetBID);
  }
}

void VTFAIRole::_onProcessTimeScale(int timeScale) {
  VelStudioTimeScale::SetScale(timeScale < 1 ? VelStudioTimeScale::kSlowest
                                             : static_cast<float>(timeScale) / kThousandths);
}

void VTFAIRole::PlayAudio(int audioId) {
  Ptr<app::IAudioCtrl> audio = core::VTServices::Find<app::IAudioCtrl>();
  if (audio) audio->Play(audioId, &GetTransform(), app::VTAudioType::Sound, false, false);
}

void VTFAIRole::SetLayer(int layer) {
  core::SceneObjectExtension::SetLayer(Object(), layer, true);
  for (const auto& soldier : soliders) {
    Ref<engine::SceneObject> object = soldier ? soldier->SoldierObject() : nullptr;
    if (object && object->ActiveSelf()) core::SceneObjectExtension::SetLayer(*object, layer, true);
  }
}

void VTFAIRole::AddHint(const Ref<engine::Transform>& target, int64_t val, int hintId, float delay,
                        const std::string& text) {
  Ptr<VTFHint> hint = HintPool().Get();
  hint->target = target;
  hint->val = val;
  hint->valType = hintId;
  hint->delay = delay;
  hint->text = text;
  hints.push_back(std::move(hint));
  ShowHint();
}

void VTFAIRole::ShowHint() {
  if (!isHintFree) return;
  if (hints.empty()) return;
  Ref<IFightHud> hud = FindHud();
  if (!hud) {
    // Numbers need the battle's HUD; without one the queue would only grow.
    for (auto& hint : hints) HintPool().Release(hint);
    hints.clear();
    return;
  }
  Ptr<VTFHint> hint = hints.front();
  isHintFree = false;
  hud->CreateBloodUI(hint->target, hint->val, hint->valType, hint->text,
                     Bind(this,
                          [this, hint](const Ref<IBloodLabel>&) {
                            if (!hints.empty() && hints.front() == hint) hints.pop_front();
                            float delay = hint->delay;
                            HintPool().Release(hint);
                            if (delay > 0) {
                              Ref<VTFAIRole> self = Self();
                              StartCoroutineWaitForSeconds(delay, [self] {
                                if (!self) return;
                                self->isHintFree = true;
                                self->ShowHint();
                              });
                              return;
                            }
                            isHintFree = true;
                            ShowHint();
                          }),
                     nullptr);
}

void VTFAIRole::AddHint2(const Ref<engine::Transform>& target, int64_t val, int hintId,
                         const std::string& text) {
  int cap = app::ConstDict::HasInstance()
                ? app::ConstDict::Instance()->GetI32(kBloodCapKey, kDefaultBloodCap)
                : kDefaultBloodCap;
  if (BloodCount > cap) return;
  Ref<IFightHud> hud = FindHud();
  if (!hud) return;
  // The count follows the label, also when the role is gone before the label ends.
  auto counted = std::make_shared<bool>(false);
  Ref<VTFAIRole> self = Self();
  hud->CreateBloodUI(
      target, val, hintId, text,
      Unbound<void(const Ref<IBloodLabel>&)>([self, counted](const Ref<IBloodLabel>& label) {
        *counted = true;
        ++BloodCount;
        if (!self) return;
        self->bloods.push_back(label);
        if (self->bloods.size() < 2) return;
        for (size_t i = 0; i + 1 < self->bloods.size(); ++i) {
          if (self->bloods[i]) self->bloods[i]->Upward();
        }
      }),
      Unbound<void(const Ref<IBloodLabel>&)>([self, counted](const Ref<IBloodLabel>& label) {
        if (*counted) --BloodCount;
        *counted = false;
        if (self) std::erase(self->bloods, label);
      }));
}

void VTFAIRole::_onProcessVTFMotion(const Ptr<VTFMotion>& motion) {
  if (!motion->TargetType) return ProcessVTFMotion(motion);
  auto type = static_cast<VTFTargetType>(*motion->TargetType);
  std::vector<Ref<VTFAIRole>> subjects;
  switch (type) {
    case VTFTargetType::Attacker: subjects.push_back(Self()); break;
    case VTFTargetType::Target:
      if (TargetRole) subjects.push_back(TargetRole);
      break;
    case VTFTargetType::TeamAttacker:
    case VTFTargetType::TeamTarget:
      for (const auto& [role, hit] : harmList) {
        if (role && (role->TeamId() == TeamId()) == (type == VTFTargetType::TeamAttacker)) {
          subjects.push_back(role);
        }
      }
      break;
    default: break;
  }
  for (const auto& subject : subjects) subject->ProcessVTFMotion(motion);
}

void VTFAIRole::Update() {
  Step(static_cast<float>(Scene().GetTime().DeltaTime()));
}

void VTFAIRole::Step(float seconds) {
  if (moveFlag_) StepMove(seconds);
  if (actionFlag_) OnUpdateAction(seconds);
  if (!free_) {
    busyTime += seconds;
    if (busyTime > kLongestBusy) {
      links.clear();
      SetIsFree(true);
    }
  }
}

void VTFAIRole::SoliderEvent(SoliderAction action, int sum) {
  if (soliders.empty() || sum < 1) return;
  auto walk = soliders;  // fixed at the start
  int sent = 0;
  for (const auto& soldier : walk) {
    if (sent >= sum) break;
    if (!soldier) continue;
    if (action != SoliderAction::REBORN) {
      Ref<engine::SceneObject> object = soldier->SoldierObject();
      if (!object || !object->ActiveSelf()) continue;
    }
    soldier->OnSoliderEvent(action);
    ++sent;
  }
}

int VTFAIRole::SoliderRealSize() const {
  return static_cast<int>(std::count_if(soliders.begin(), soliders.end(), [](const auto& soldier) {
    if (!soldier || soldier->IsSoldierDead()) return false;
    Ref<engine::SceneObject> object = soldier->SoldierObject();
    return object && object->ActiveSelf();
  }));
}

void VTFAIRole::SetSoliderSize(int size) {
  int real = SoliderRealSize();
  if (size < real) SoliderEvent(SoliderAction::DIE, real - size);
  if (size > real) SoliderEvent(SoliderAction::REBORN, size - real);
}

void VTFAIRole::PreprocessHarm(const std::vector<int>& harmSums,
                               const Ptr<messages::FightActionResponse>& response) {
  harms.PreprocessHarm(harmSums, response);
}

void VTFAIRole::ProcessHarm(int pieceIndex) {
  if (harms.Empty()) {
    if (onHarmExtend) onHarmExtend();
    return;
  }
  try {
    bool isLast = false;
    VTFHarmQueues::HitList hits = harms.Take(pieceIndex, isLast);
    processHarmHandle(hits, isLast);
  } catch (const std::exception& failure) {
    LogError("{}", Format("ProcessHarm Error [{0}] [{1}] [{2}]", harms.tempActionId,
                          Object().Name(), pieceIndex));
    LogError("{}", failure.what());
    recover();
  }
}

void VTFAIRole::processHarmHandle(const VTFHarmQueues::HitList& hits, bool isLastHarm) {
  (void)isLastHarm;  // every hit of a piece lands alike
  for (const auto& hit : hits) {
    if (!hit) continue;
    Ref<VTFAIRole> role = FindRole(hit->TargetObjectID());
    if (!role) {
      // Playback goes on: the unit may have left the battle.
      LogWarning("ProcessHarm: no role {} in the battle; hit skipped", hit->TargetObjectID());
      continue;
    }
    if (hit->__isset.bufferList) {
      role->buffers.HandleBuffer(Ref<VTFRoleHost>(&*role), hit->BufferList(), VTFBufferType::Normal,
                                 role->Data());
    }
    role->Harm(*hit, true);
  }
}

void VTFAIRole::Harm(const messages::HarmTargetResponse& hit, bool playMotion) {
  Ref<VTFAIData> data = Data();
  const auto& set = hit.__isset;
  if (hit.DamageHp_long() != 0) {
    data->SetHp(hit);
  } else if (hit.DefenseType() != kNoDefenceShown) {
    data->SetDefense(hit.DefenseType(), hit.DefenseValue());
  }
  if (set.targetDander) data->SetDander(hit.TargetDander());
  if (set.attribute_list) {
    auto texts = List<std::string>::Make();
    for (const auto& text : hit.Attribute_list()) texts.Add(text.Str());
    data->UpdateAttribute(texts);
  }
  if (set.dead) data->SetIsDead(hit.Dead());
  if (data->IsDead()) {
    buffers.ClearBuffer(VTFBufferType::All);
    Dead(0);
    return;
  }
  if (set.targetDander) data->Dander = hit.TargetDander();
  if (set.changeDander) data->SetSkillDander(hit.ChangeDander());
  if (hit.DamageHp() < 0) {
    if (playMotion) {
      Hurt(0);
    } else {
      SoliderEvent(SoliderAction::HURT, kAllSoldiers);
    }
  }
}

void VTFAIRole::recover() {
  SetIsFree(true);
  if (!harms.tempResponse) return VelStudioTimeScale::SetScale(1);
  for (const auto& entry : harms.tempResponse->AttackTargetList()) {
    if (!entry) continue;
    for (const auto& hit : entry->HarmTargetList()) {
      if (!hit) continue;
      Ref<VTFAIRole> role = FindRole(hit->TargetObjectID());
      if (!role) continue;
      if (hit->__isset.bufferList) {
        role->buffers.HandleBuffer(Ref<VTFRoleHost>(&*role), hit->BufferList(),
                                   VTFBufferType::Normal, role->Data());
      }
      role->Harm(*hit, false);
      role->SetIsFree(true);
    }
  }
  VelStudioTimeScale::SetScale(1);
}

Ref<engine::Transform> VTFAIRole::HostTransform() const {
  return Ref<engine::Transform>(&GetTransform());
}

Ref<engine::Transform> VTFAIRole::GetSafePosition(int index, bool safe) {
  int id = index < MountBase ? index + MountBase : index;
  Ref<core::IVTRefData> table = RefData();
  if (table) {
    if (engine::Transform* point = table->GetEngineElementTransform(id)) {
      return Ref<engine::Transform>(point);
    }
  }
  if (ChildRole && ChildRole.Get() != this) {
    if (auto point = ChildRole->GetSafePosition(index, false)) return point;
  }
  if (safe && table) {
    if (engine::Transform* point = table->GetEngineElementTransform(DefaultMount)) {
      return Ref<engine::Transform>(point);
    }
  }
  return safe ? Ref<engine::Transform>(&GetTransform()) : nullptr;
}

void VTFAIRole::ProcessVTFMotion(const Ptr<VTFMotion>& motion) {
  if (!motion) return;
  if (motion->Id != 0) {
    PlayMotion(motion->Id, nullptr, false);
  } else if (motion->State != VTFMotionState::None) {
    PlayMotion(motion->State, nullptr, false);
  }
  if (Ref<engine::Animator> animator = CharacterAnimator()) {
    if (motion->Speed) animator->SetSpeed(static_cast<float>(*motion->Speed) / kThousandths);
    if (motion->Freeze) animator->SetSpeed(*motion->Freeze ? 0.0f : 1.0f);
  }
  if (motion->Scale) {
    // Grows or shrinks towards the goal a share of the rest each frame, until close enough.
    glm::vec3 goal =
        GetTransform().LocalScale() * (static_cast<float>(*motion->Scale) / kThousandths);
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

Ref<VTFRoleHost> VTFAIRole::Target() const {
  return Ref<VTFRoleHost>(TargetRole.Get());
}

std::vector<VTFRoleHost::HarmEntry> VTFAIRole::HarmList() const {
  std::vector<HarmEntry> entries;
  for (const auto& [role, hit] : harmList) {
    entries.emplace_back(Ref<VTFRoleHost>(role.Get()), hit);
  }
  return entries;
}

void VTFAIRole::_OnAwake() {
  currentActionEvent = VTFActionEvent::Create();
  Data();
  InitAnimatorEvent();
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

void VTFAIRole::OnPoolPop() {
  currentActionEvent = VTFActionEvent::Create();
  isHintFree = true;
  waitforDelete_ = false;
  links.clear();
}

void VTFAIRole::OnPoolPush() {
  VTFActionEvent::Release(currentActionEvent);
  currentActionEvent = nullptr;
  harms.Clear();
  actionFlag_ = false;
  action_ = nullptr;
  cacheIdleId = 0;
  Data()->ResetData();
  links.clear();
  buffers.HandleBuffer(Ref<VTFRoleHost>(this), nullptr, VTFBufferType::All, Data());
  bloods.clear();
  for (auto& hint : hints) HintPool().Release(hint);
  hints.clear();
  isHintFree = true;
  if (Ref<core::IVTRefData> table = RefData()) {
    if (auto shown = table->GetEngineElementSceneObject(kPoolShownElement)) {
      if (!shown->ActiveSelf()) shown->SetActive(true);
    }
  }
  for (const auto& soldier : soliders) {
    if (soldier) soldier->ReturnToPool();
  }
  soliders.clear();
}

}  // namespace vt::actors
