/*
 * Launches the effects of a role's skill and moves each one until it ends and goes back to its
 * pool. Launch pairs launch points with targets and loads one effect per pair; when it arrives,
 * Setup, ResetToBegin and Register run in that order, and Update then drives Step. Step flies the
 * effect and calls DestroySkillObject at its end, which may launch the next stage of the same
 * skill record. The effects of a launch share that record, and its tags keep one-time work from
 * repeating. A player stage sends a loaded role running across the field instead.
 */
#include "actors/vtf_skill_object.h"

#include "actors/vt_role_loader.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "core/extensions/scene_extensions.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "actors/vtf_battle_position.h"
#include "actors/vtf_particle.h"
#include "app/audio/i_audio_ctrl.h"
#include "base/callback.h"
#include "base/log.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "protocol/combat/battle_action.h"

namespace vt::actors {
namespace {

constexpr int kDefender = 2;
// Team ids add up to this: the other side of team t is kSides - t.
constexpr int kSides = 3;
constexpr float kRunStopDistance = 0.5f;

constexpr int kStraight = 1;
constexpr int kHoming = 2;
// A homing flight takes at most this many times the straight-line time at launch.
constexpr float kHomingTimeFactor = 1.5f;
// Skill data gives scale and flight speed in thousandths and times in milliseconds; this factor
// serves both.
constexpr float kMillisecondsPerSecond = 1000;
// Degrees about the x axis; a negative tilt lifts the nose, so a homing effect climbs first and
// levels out near its target. Step holds it within the limit: at moveDistance or more it is -42
// rather than -45, at half of that -22.5.
constexpr float kHomingTilt = -45.0f;
constexpr float kHomingTiltLimit = 42.0f;
// Below this a direction has no heading; turning to it would give no number.
constexpr double kNoDirection = 1e-9;

double Now() {
  engine::Scene* scene = core::EngineHost::Scene();
  return scene ? scene->GetTime().RealtimeSinceStartup() : 0;
}

// The rotation whose forward (+z) axis points along `direction`, or null for no direction.
std::optional<glm::quat> Facing(const glm::dvec3& direction) {
  double length = glm::length(direction);
  if (!(length > kNoDirection)) return std::nullopt;
  glm::vec3 forward = glm::vec3(direction / length);
  glm::vec3 up(0, 1, 0);
  // Looking almost straight up or down, the y axis cannot serve as up: the cross product behind
  // the rotation would come close to zero.
  if (std::abs(glm::dot(forward, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
  return glm::quatLookAtLH(forward, up);
}

void FaceTowards(engine::Transform& transform, const glm::dvec3& goal) {
  if (auto rotation = Facing(goal - transform.Position())) transform.SetRotation(*rotation);
}

}  // namespace

// Appends to `list` and never clears it; a type without a usable point adds nothing.
void VTFSkillObject::GetTargetList(const Ref<VTFRoleHost>& lanucher, VTFTargetType type,
                                   int positionIndex, std::vector<Ref<engine::Transform>>& list) {
  if (!lanucher) return;
  auto addTeam = [&](bool sameSide) {
    for (const auto& [role, hit] : lanucher->HarmList()) {
      if (!role) continue;
      // A hit that states target as false is passed over; one that leaves the field unset still
      // counts.
      if (hit && hit->__isset.target && !hit->Target()) continue;
      if ((role->TeamId() == lanucher->TeamId()) != sameSide) continue;
      if (auto point = role->GetSafePosition(positionIndex, true)) list.push_back(point);
    }
  };
  switch (type) {
    case VTFTargetType::Attacker:
      if (auto point = lanucher->GetSafePosition(positionIndex, true)) list.push_back(point);
      return;
    case VTFTargetType::Target:
      if (auto target = lanucher->Target()) {
        if (auto point = target->GetSafePosition(positionIndex, true)) list.push_back(point);
      }
      return;
    case VTFTargetType::FixedPosition:
      if (auto point = VTFBattlePosition::GetFightPosition(positionIndex)) list.push_back(point);
      return;
    case VTFTargetType::TeamAttacker: return addTeam(true);
    case VTFTargetType::TeamTarget: return addTeam(false);
    default: return;
  }
}

void VTFSkillObject::Launch(const Ref<VTFRoleHost>& lanucher, const Ptr<VTFRTSkill>& skill) {
  if (!lanucher || !lanucher->Target()) return;
  if (!skill || !skill->Data || !skill->Stage()) {
    // The battle goes on without the effect; the hits still land with the action's end.
    LogError("VTFSkillObject: no skill data to launch");
    return;
  }
  Ptr<VTFSkillData> data = skill->Stage();
  if (data->IsPlayer) return LaunchPlayer(lanucher, *data);
  std::vector<Ref<engine::Transform>> hosts;
  std::vector<Ref<engine::Transform>> targets;
  GetTargetList(lanucher, data->LanuchType, data->LanuchPositionIndex, hosts);
  GetTargetList(lanucher, data->TargetType, data->TargetPositionIndex, targets);
  std::vector<std::pair<Ref<engine::Transform>, Ref<engine::Transform>>> pairs;
  // One side must have exactly one point: 1 launch point and 3 targets give 3 effects, as do 3
  // launch points and 1 target, while 3 and 3 give none.
  if (hosts.size() == 1) {
    for (const auto& target : targets) pairs.emplace_back(hosts[0], target);
  } else if (targets.size() == 1) {
    for (const auto& host : hosts) pairs.emplace_back(host, targets[0]);
  }
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader) return;
  for (const auto& [host, target] : pairs) {
    Ref<engine::Transform> parent = data->IsWorld ? VTFWorldRoot::Root() : host;
    if (!parent) continue;
    core::IResourceLoader::Request request;
    request.id = data->ParticlePrefabId;
    request.resType = kPrefabParticle;
    request.parent = parent;
    request.priority = kEffectPriority;
    request.firstPool = true;
    // Bound to the world root, which outlives the launch point: an effect arriving after its
    // launch point has gone must still go back to its pool.
    Ref<engine::Transform> keeper = VTFWorldRoot::Root();
    if (!keeper) keeper = parent;
    loader->Load(request, Bind(keeper.Get(), [=](core::PoolUnitResult result) {
                   if (result.error || !result.object) return;
                   Ref<VTFParticle> particle = result.object->GetComponent<VTFParticle>();
                   if (!particle) particle = result.object->AddComponent<VTFParticle>();
                   // Host or parent can go while the load runs; the effect then has nowhere to
                   // start.
                   if (!parent || !host) {
                     particle->PoolPush();
                     return;
                   }
                   engine::Transform& transform = result.object->GetTransform();
                   // A world effect takes the launch point's place once and does not follow it
                   // afterwards; the other kind hangs under the point and moves with it, so its
                   // local position and rotation are zeroed.
                   if (data->IsWorld) {
                     transform.SetPosition(host->Position());
                     transform.SetLocalRotation(host->Rotation());
                   } else {
                     transform.SetLocalPosition(glm::dvec3(0));
                     transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
                   }
                   particle->Pretreat();
                   particle->Reduce();
                   if (target)
                     particle->PrepareParticle(target->Object().Layer(), kEffectRenderQueue);
                   Ref<VTFSkillObject> object = result.object->GetComponent<VTFSkillObject>();
                   if (!object) object = result.object->AddComponent<VTFSkillObject>();
                   // ResetToBegin needs the target and stage from Setup and the position set
                   // above, since it measures the flight from there.
                   object->Setup(lanucher, host, target, skill, particle);
                   object->ResetToBegin();
                   object->Register();
                 }));
  }
}

void VTFSkillObject::LaunchPlayer(const Ref<VTFRoleHost>& lanucher, const VTFSkillData& data) {
  auto* role = dynamic_cast<VTFAIRole*>(lanucher.Get());
  Ptr<VTFRole> record = role ? role->Data()->Data() : nullptr;
  if (!record) {
    LogWarning("VTFSkillObject: a player skill of a role without a record; skipped");
    return;
  }
  int roleId = record->SkillModelId.value_or(record->Id);
  int team = lanucher->TeamId();
  int launch = data.LanuchPositionIndex;
  int target = data.TargetPositionIndex;
  if (team == kDefender) std::swap(launch, target);
  float scale = data.Scale ? static_cast<float>(*data.Scale) / kMillisecondsPerSecond : 1.0f;
  float speed = data.FlySpeed ? static_cast<float>(*data.FlySpeed) / kMillisecondsPerSecond : 0;
  // The callback holds copies, since `data` is a reference that may not last until the role has
  // loaded.
  VTRoleLoader::Load(roleId, nullptr,
                     Unbound<void(const Ref<VTFAIRole>&)>(
                         [team, launch, target, scale, speed](const Ref<VTFAIRole>& runner) {
                           auto event = VTFActionEvent::Create();
                           // The runner was loaded for this one run, so it is destroyed when the
                           // run stops.
                           VTFActionEventExtension::AddStopEvent(
                               event,
                               [](const Ref<VTFAIRole>& host, const VTFActionEvent::ObjectArray&) {
                                 if (host)
                                   host->Scene().Destroy(Ref<engine::SceneObject>(&host->Object()));
                               });
                           RunAcross(runner, team, launch, target, scale, speed,
                                     VTFMotionState::RunFaster, true, event);
                         }));
}

void VTFSkillObject::RunAcross(const Ref<VTFAIRole>& runner, int team, int launch, int target,
                               float scale, float speed, VTFMotionState state, bool keepLookAt,
                               Ptr<VTFActionEvent> event) {
  if (!runner) return;
  runner->PlayMotion(VTFMotionState::Run, nullptr, false);
  Ref<engine::Transform> start = VTFBattlePosition::GetStartPosition(team, launch);
  // The goal is on the other side: 3 - 1 = 2 for team 1 and 3 - 2 = 1 for team 2.
  Ref<engine::Transform> goal = VTFBattlePosition::GetStartPosition(kSides - team, target);
  engine::Transform& transform = runner->GetTransform();
  if (Ref<engine::Transform> root = VTFWorldRoot::Root()) {
    core::TransformExtension::Default(transform, root.Get(), true);
  }
  if (start) {
    transform.SetPosition(start->Position());
    transform.SetRotation(start->Rotation());
  }
  transform.SetLocalScale(glm::vec3(scale));
  if (!goal) return;
  runner->Move(goal, std::move(event), keepLookAt, false, state, speed, kRunStopDistance);
}

void VTFSkillObject::Setup(const Ref<VTFRoleHost>& lanucher, const Ref<engine::Transform>& host,
                           const Ref<engine::Transform>& target, const Ptr<VTFRTSkill>& skill,
                           const Ref<VTFParticle>& particle) {
  _lanucher = lanucher;
  _host = host;
  _target = target;
  _skill = skill;
  // The stage is kept here because the skill record is shared and Stage() may give another one
  // later; this effect finishes the one it began.
  _skillData = skill && skill->Data ? skill->Stage() : nullptr;
  prefabData = particle;
}

void VTFSkillObject::ResetToBegin() {
  // The component stays on its pooled object, so a flag left true from the last use would stop
  // Step at once or keep the hits from landing.
  _processSkillEffect = false;
  _processDestroy = false;
  _processCollider = false;
  _lifeTime = 0;
  if (!_skillData || !_target) return;
  const VTFSkillData& data = *_skillData;
  if (data.FlySpeed && *data.FlySpeed > 0) {
    engine::Transform& transform = GetTransform();
    float distance = static_cast<float>(glm::distance(transform.Position(), _target->Position()));
    // In seconds: a distance of 10 at FlySpeed 5000 takes 10 * 1000 / 5000 = 2, and a homing
    // flight may take up to 3.
    float straight = distance * kMillisecondsPerSecond / static_cast<float>(*data.FlySpeed);
    int moveType = data.MoveType.value_or(0);
    if (moveType == kHoming) {
      _flyDuration = straight * kHomingTimeFactor;
    } else if (moveType == kStraight) {
      // A straight flight is aimed just once, here; Step only moves it forward.
      FaceTowards(transform, _target->Position());
      _flyDuration = straight;
    }
  }
  if (data.AudioId) PlayLaunchSound(*data.AudioId);
}

void VTFSkillObject::PlayLaunchSound(int audioId) {
  Ptr<app::IAudioCtrl> audio = core::VTServices::Find<app::IAudioCtrl>();
  if (!audio) return;
  // A sound that cannot play must not keep the effect from flying.
  try {
    audio->Play(audioId, &GetTransform(), app::VTAudioType::Sound, false, false);
  } catch (const std::exception& failure) {
    LogWarning("VTFSkillObject: launch sound {} failed: {}", audioId, failure.what());
  }
}

void VTFSkillObject::Update() {
  Step(static_cast<float>(Scene().GetTime().DeltaTime()));
}

void VTFSkillObject::Step(float seconds) {
  if (!_skillData || _processDestroy) return;
  const VTFSkillData& data = *_skillData;
  _lifeTime += seconds;
  // The cap keeps the number within int, since converting a larger float has no defined result.
  int elapsed = static_cast<int>(std::min(_lifeTime * kMillisecondsPerSecond, 2.0e9f));
  engine::Transform& transform = GetTransform();
  if (!_processCollider && data.FlySpeed && data.MoveType) {
    float speed = static_cast<float>(*data.FlySpeed) / kMillisecondsPerSecond;
    glm::dvec3 goal = _target ? _target->Position() : transform.Position();
    if (*data.MoveType == kHoming) {
      double distance = glm::distance(transform.Position(), goal);
      if (auto facing = Facing(goal - transform.Position())) {
        float pitch =
            std::clamp(static_cast<float>(std::min(distance / moveDistance, 1.0)) * kHomingTilt,
                       -kHomingTiltLimit, kHomingTiltLimit);
        transform.SetRotation(*facing * glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)));
      }
      // No longer than the way left, so a slow frame cannot carry the effect past its target.
      double step = std::min(static_cast<double>(speed * seconds), distance);
      transform.SetPosition(transform.Position() + transform.Forward() * step);
    } else if (*data.MoveType == kStraight) {
      transform.SetPosition(transform.Position() + transform.Forward() * double(speed * seconds));
    }
    double left = glm::distance(transform.Position(), goal);
    // Time ends the flight too, so an effect that misses a target which moved away does not fly on
    // for ever. The return can skip the checks below because DestroySkillObject lands hits that
    // are still due.
    if (left <= _MinDistance || _lifeTime >= _flyDuration) {
      _processCollider = true;
      DestroySkillObject();
      return;
    }
  }
  // Without ValidDelay the hits land in the first step that gets here; with 300, in the first that
  // has reached 300 milliseconds. A flight need not have arrived.
  if (!_processSkillEffect && data.IsValid && (!data.ValidDelay || elapsed >= *data.ValidDelay)) {
    processSkillEffect();
  }
  // Landing the hits runs the role's code, which may already have ended this object, hence the
  // second look at the flag.
  if (!_processDestroy && data.Duration && elapsed >= *data.Duration) DestroySkillObject();
}

void VTFSkillObject::processSkillEffect() {
  // Set before the call, so that ending this object during ProcessHarm does not land the hits
  // again.
  _processSkillEffect = true;
  if (_lanucher && _skill) _lanucher->ProcessHarm(_skill->PieceIndex);
}

void VTFSkillObject::DestroySkillObject() {
  _processDestroy = true;
  // An effect that ends before its delay still lands its hits: with ValidDelay 800 and Duration
  // 500 they land in the step that reaches 500 milliseconds.
  if (!_processSkillEffect && _skillData && _skillData->IsValid) processSkillEffect();
  bool nextStage = false;
  // Only a stage that lands no hits itself leads to the next. Several effects may share the
  // record, so NextTag is set before Launch and the first to end starts the next stage alone.
  if (_skill && _skill->Data && _skillData && !_skillData->IsValid && !_skill->NextTag &&
      _skill->Data->Next) {
    _skill->NextTag = true;
    nextStage = true;
    Launch(_lanucher, _skill);
  }
  Unregister();
  PoolPush();
  if (!nextStage && _skill && !_skill->ReleaseTag) {
    // The tag sits on the shared record too, so the record is released once, however many effects
    // end.
    _skill->ReleaseTag = true;
    if (auto release = core::VTServices::Find<ISkillRecordRelease>()) {
      release->ReleaseRuntimeData(_skill);
    }
  }
}

void VTFSkillObject::PoolPush() {
  if (prefabData && !prefabData->IsInPool()) prefabData->PoolPush();
}

void VTFSkillObject::Register() {
  std::lock_guard lock(mLock);
  // A reused object loses its old entry, so each object is listed once, with the time of its
  // latest launch.
  std::erase_if(skills,
                [this](const auto& entry) { return !entry.first || entry.first.Get() == this; });
  skills.emplace_back(Ref<VTFSkillObject>(this), Now());
}

void VTFSkillObject::Unregister() {
  std::lock_guard lock(mLock);
  std::erase_if(skills,
                [this](const auto& entry) { return !entry.first || entry.first.Get() == this; });
}

int VTFSkillObject::LiveCount() {
  std::lock_guard lock(mLock);
  return static_cast<int>(std::count_if(skills.begin(), skills.end(),
                                        [](const auto& entry) { return bool(entry.first); }));
}

void VTFSkillObject::ClearByTime(double seconds) {
  std::vector<Ref<VTFSkillObject>> old;
  {
    std::lock_guard lock(mLock);
    if (skills.empty()) return;
    double now = Now();
    for (const auto& [object, since] : skills) {
      // With `seconds` at 10, an object of age 11 goes and one of exactly 10 stays. They are only
      // collected here: DestroySkillObject calls Unregister, which takes this lock and erases from
      // the list being walked.
      if (object && now - since > seconds) old.push_back(object);
    }
  }
  for (const auto& object : old) {
    if (object) object->DestroySkillObject();
  }
}

void VTFSkillHelper::_OnStart() {
  // Copied out so that the callback needs nothing of the helper, which may be gone when the role
  // arrives.
  int team = teamId;
  int launch = startPosition;
  int target = targetPosition;
  VTRoleLoader::Load(
      roleId, nullptr,
      Unbound<void(const Ref<VTFAIRole>&)>([team, launch, target](const Ref<VTFAIRole>& runner) {
        auto event = VTFActionEvent::Create();
        // This stop handler does nothing, so the runner is not destroyed at the end of its run,
        // unlike the one of LaunchPlayer.
        VTFActionEventExtension::AddStopEvent(
            event, [](const Ref<VTFAIRole>&, const VTFActionEvent::ObjectArray&) {});
        VTFSkillObject::RunAcross(runner, team, launch, target, 1, 0, VTFMotionState::Run, false,
                                  event);
      }));
}

}  // namespace vt::actors
