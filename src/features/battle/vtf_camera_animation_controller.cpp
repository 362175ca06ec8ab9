/*
 * Moves an orthographic camera around a target, zooms it, turns it towards the target and shakes
 * it. A record is applied in one go by SetImmediately, or StartAnimation turns it into goals that
 * LateUpdate approaches frame by frame with SmoothDamp. The velocity members carry the motion from
 * one frame to the next. A shake runs in its own coroutine and holds LateUpdate back through
 * isShaking_. The finish callback runs from LateUpdate once the enabled zoom and orbit have
 * arrived.
 */
#include "features/battle/vtf_camera_animation_controller.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "core/singletons/engine_host.h"
#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"
#include "protocol/config/battle_camera.h"

namespace vt::battle {
namespace {

// A smoothing time of 0 in a record becomes this, so the smoothing never divides by zero.
constexpr float kShortestDuration = 0.001f;
// How near a part must come to its target before the finish callback runs.
constexpr float kArrived = 0.01f;
// Records hold whole numbers in thousandths: a radius of 12500 is 12.5 units, an angle of 30000 is
// 30 degrees and a duration of 500 is half a second.
constexpr float kThousand = 1000.0f;

float Seconds(int milliseconds) {
  float seconds = static_cast<float>(milliseconds) / kThousand;
  return seconds == 0 ? kShortestDuration : seconds;
}

// Each angle in [0, 360).
glm::vec3 Wrap360(glm::vec3 degrees) {
  for (int axis = 0; axis < 3; ++axis) {
    // std::fmod keeps the sign of its input, so -390 becomes -30 here and 330 after the
    // correction.
    float value = std::fmod(degrees[axis], 360.0f);
    if (value < 0) value += 360.0f;
    degrees[axis] = value;
  }
  return degrees;
}

glm::vec3 EulerDegrees(const glm::quat& rotation) {
  return Wrap360(glm::degrees(glm::eulerAngles(rotation)));
}

// Without an engine the scale is 1 but FrameTime is 0, so LateUpdate passes its pause check and
// still moves nothing.
float GameTimeScale() {
  engine::Engine* engine = core::EngineHost::Get();
  return engine ? static_cast<float>(engine->GetTime().TimeScale()) : 1.0f;
}

float FrameTime() {
  engine::Engine* engine = core::EngineHost::Get();
  return engine ? static_cast<float>(engine->GetTime().DeltaTime()) : 0.0f;
}

float FixedStep() {
  engine::Engine* engine = core::EngineHost::Get();
  return engine ? static_cast<float>(engine->GetTime().FixedDeltaTime()) : 0.02f;
}

std::mt19937& Random() {
  static thread_local std::mt19937 generator(std::random_device{}());
  return generator;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // No overshoot past the target.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
  }
  return output;
}

glm::dvec3 SmoothDamp(const glm::dvec3& current, const glm::dvec3& target, glm::dvec3& velocity,
                      float smoothTime, float deltaTime) {
  glm::dvec3 result;
  for (int axis = 0; axis < 3; ++axis) {
    float v = static_cast<float>(velocity[axis]);
    // Smooths the remaining distance from 0 instead of the coordinate itself, so only the small
    // difference is cut to float. Near 100000 a float moves in steps of about 0.008, which would
    // make the camera jitter.
    result[axis] =
        current[axis] + SmoothDamp(0.0f, static_cast<float>(target[axis] - current[axis]), v,
                                   smoothTime, deltaTime);
    velocity[axis] = v;
  }
  return result;
}

void VTFCameraAnimationController::_OnAwake() {
  instance_ = Ref<VTFCameraAnimationController>(this);
}

void VTFCameraAnimationController::_OnDestroy() {
  // A controller that awoke later may already have taken the slot, and destroying the older one
  // must not clear it.
  if (instance_.Get() == this) instance_ = nullptr;
}

void VTFCameraAnimationController::Shake(int milliseconds, const Ref<engine::Transform>& host) {
  (void)host;
  DoShake(static_cast<float>(milliseconds) / kThousand);
}

void VTFCameraAnimationController::PlayCameraAnimation(const Ptr<data::VTFCameraAnimation>& anim,
                                                       const Ref<engine::Transform>& host) {
  (void)host;
  // Does nothing unless the record really carries a shake duration and a controller is registered.
  // The other fields of the record are not played here.
  if (!instance_ || !anim || !anim->__isset.shakeDuration) return;
  instance_->DoShake(static_cast<float>(anim->ShakeDuration()) / kThousand);
}

// Null while no camera is assigned. The accessors below rely on that: reads fall back to the
// origin, no rotation and size 0, and writes are dropped.
Ref<engine::Transform> VTFCameraAnimationController::_Transform() {
  if (!mainCam) return nullptr;
  return Ref<engine::Transform>(&mainCam->GetTransform());
}

glm::dvec3 VTFCameraAnimationController::_Position() {
  Ref<engine::Transform> t = _Transform();
  return t ? t->Position() : glm::dvec3(0);
}

void VTFCameraAnimationController::Set_Position(const glm::dvec3& position) {
  if (Ref<engine::Transform> t = _Transform()) t->SetPosition(position);
}

glm::quat VTFCameraAnimationController::_Rotation() {
  Ref<engine::Transform> t = _Transform();
  return t ? t->Rotation() : glm::quat(1, 0, 0, 0);
}

void VTFCameraAnimationController::Set_Rotation(const glm::quat& rotation) {
  if (Ref<engine::Transform> t = _Transform()) t->SetRotation(rotation);
}

// The value is the orthographic size, not a lens angle, so a smaller number brings the view
// closer.
float VTFCameraAnimationController::_FOV() {
  return mainCam ? mainCam->OrthographicSize() : 0.0f;
}

void VTFCameraAnimationController::Set_FOV(float size) {
  if (mainCam) mainCam->SetOrthographicSize(size);
}

// The shake moves the camera about the pose it had and puts it back; the orbit, zoom and turn
// wait meanwhile, so they go on from where they were.
void VTFCameraAnimationController::DoShake(float duration) {
  isShaking_ = true;
  shakeTime_ = 0;
  glm::dvec3 kept = _Position();
  StartCoroutineRepeatWaitEndOfFrame(
      [this, kept] {
        // Shake time advances by the fixed step per repeat, whatever the frame's length: with a
        // step of 0.02, a shake of 200 milliseconds lasts about ten repeats.
        shakeTime_ += FixedStep();
        glm::dvec3 offset(0);
        for (int axis = 0; axis < 3; ++axis) {
          float range = std::abs(shakeOffset[axis]);
          std::uniform_real_distribution<float> draw(-range, range);
          offset[axis] = range > 0 ? draw(Random()) : 0.0f;
        }
        // Offsets are added to the kept position rather than to the last shaken one, so they never
        // pile up and the camera stays within shakeOffset on each axis.
        Set_Position(kept + offset);
      },
      [this, duration] { return !(shakeTime_ < duration); },
      [this, kept] {
        isShaking_ = false;
        Set_Position(kept);
      });
}

glm::dvec3 VTFCameraAnimationController::GetPosition(float radius, float vertical, float horizontal,
                                                     const Ref<engine::Transform>& target,
                                                     bool follow, float deltaTime) {
  // Angles are in degrees and the turn is measured so that horizontal 0 puts the camera on the
  // target's -z side. Radius 10, vertical 30 and horizontal 0 give an offset of about (0, 5,
  // -8.66).
  double v = glm::radians(180.0 - vertical);
  double h = glm::radians(90.0 - horizontal);
  glm::dvec3 point =
      target->Position() + glm::dvec3(radius * std::cos(v) * std::cos(h), radius * std::sin(v),
                                      radius * std::cos(v) * std::sin(h));
  if (!follow) return point;
  // Starting from the camera's actual position makes it trail a moving target instead of sticking
  // to it.
  return SmoothDamp(_Position(), point, followVelocity_, positionDuration_, deltaTime);
}

void VTFCameraAnimationController::SetPosition(float radius, float vertical, float horizontal,
                                               const Ref<engine::Transform>& target,
                                               float deltaTime) {
  if (deltaTime == 0 || !target) return;
  Set_Position(GetPosition(radius, vertical, horizontal, target, enableFollow_, deltaTime));
}

// Measures where the camera stands so that an orbit can start there. An offset of (3, 4, 0) gives
// radius 5, a vertical angle of about 53.1 and a horizontal angle of 270. The clamps matter
// because rounding can push a ratio just past 1, where asin and acos return NaN.
SimpleCameraData VTFCameraAnimationController::CalcAngle(const glm::dvec3& cam,
                                                         const glm::dvec3& target) {
  SimpleCameraData data;
  glm::dvec3 d = cam - target;
  double radius = glm::length(d);
  double flat = std::sqrt(d.x * d.x + d.z * d.z);
  // A camera on its target, or straight above it, has no angle of its own: the formula's
  // divisions by zero would give NaN, so those angles count as 0 (and 90 for the turn).
  double vertical = radius > 1e-9 ? std::asin(std::clamp(d.y / radius, -1.0, 1.0)) : 0.0;
  double turn = flat > 1e-9 ? std::acos(std::clamp(d.x / flat, -1.0, 1.0)) : glm::half_pi<double>();
  data.radius = static_cast<float>(radius);
  data.verticalAngle = static_cast<float>(glm::degrees(vertical));
  data.horizontalAngle = static_cast<float>(270.0 - glm::degrees(turn));
  return data;
}

glm::quat VTFCameraAnimationController::GetLookatRotation(const Ref<engine::Transform>& target) {
  if (!target) return _Rotation();
  glm::dvec3 direction = target->Position() - _Position();
  // Too close to the target there is no direction to normalize, so the identity rotation stands
  // in.
  if (glm::length(direction) < 0.00001) return glm::quat(1, 0, 0, 0);
  // The engine's forward is +z.
  return glm::quatLookAtLH(glm::normalize(glm::vec3(direction)), up_);
}

void VTFCameraAnimationController::SetImmediately(const Ptr<data::VTFCameraAnimation>& data,
                                                  const Ref<engine::Transform>& target) {
  target_ = target;
  if (!data) return;
  if (data->__isset.enablePosition) {
    // With following off, GetPosition returns the exact point. The time of 1 passed below only
    // gets past SetPosition's check for a zero step.
    enableFollow_ = false;
    SetPosition(data->Radius() / kThousand, data->VerticalAngle() / kThousand,
                data->HorizontalAngle() / kThousand, target, 1);
  }
  // Must come after the position is set, because the look rotation is worked out from where the
  // camera now stands.
  if (data->__isset.enableLookAt) Set_Rotation(GetLookatRotation(target));
  if (data->__isset.zoomValue) Set_FOV(data->ZoomValue() / kThousand);
}

// Replaces any callback still waiting, which then never runs. With null data the target and
// callback change, but the goals and switches of the previous animation stay in force.
void VTFCameraAnimationController::StartAnimation(const Ptr<data::VTFCameraAnimation>& data,
                                                  const Ref<engine::Transform>& target,
                                                  OnFinishCameraMove onFinish) {
  isEnable_ = true;
  onFinish_ = std::move(onFinish);
  target_ = target;
  if (!data) return;
  enablePosition_ = data->EnablePosition();
  if (enablePosition_) {
    currentData_ = target ? CalcAngle(_Position(), target->Position()) : SimpleCameraData{};
    // A field the record leaves out takes the current value as its goal, so that part of the orbit
    // holds still. A record with only a radius moves the camera straight in or out.
    targetData_.radius = data->__isset.radius ? data->Radius() / kThousand : currentData_.radius;
    targetData_.verticalAngle = data->__isset.verticalAngle ? data->VerticalAngle() / kThousand
                                                            : currentData_.verticalAngle;
    targetData_.horizontalAngle = data->__isset.horizontalAngle
                                      ? std::fmod(data->HorizontalAngle() / kThousand, 360.0f)
                                      : currentData_.horizontalAngle;
    enableFollow_ = data->EnableFollow();
    positionDuration_ = Seconds(data->PositionDuration());
  }
  enableZoom_ = data->EnableZoom();
  if (enableZoom_) {
    targetFov_ = data->ZoomValue() / kThousand;
    targetData_.fov = targetFov_;
    zoomDuration_ = Seconds(data->ZoomDuration());
  }
  enableLookAt_ = data->EnableLookAt();
  if (enableLookAt_) {
    lookatDuration_ = Seconds(data->LookAtDuration());
    // The turn begins from the camera's present angles, otherwise the view would jump on the first
    // step.
    glm::vec3 now = EulerDegrees(_Rotation());
    lookAtX = now.x;
    lookAtY = now.y;
    lookAtZ = now.z;
  }
}

void VTFCameraAnimationController::LateUpdate() {
  float scale = GameTimeScale();
  float dt = FrameTime();
  if (!isEnable_ || scale <= 0 || isShaking_) return;
  // A frame with no elapsed time moves nothing but can still reach the finish check below.
  bool stepping = dt != 0;
  if (enablePosition_ && stepping) {
    currentData_.verticalAngle = SmoothDamp(currentData_.verticalAngle, targetData_.verticalAngle,
                                            sphereMoveVerticalVelocity_, positionDuration_, dt);
    currentData_.horizontalAngle =
        SmoothDamp(currentData_.horizontalAngle, targetData_.horizontalAngle,
                   sphereMoveHorizontalVelocity_, positionDuration_, dt);
    currentData_.radius = SmoothDamp(currentData_.radius, targetData_.radius,
                                     sphereMoveRadiusVelocity_, positionDuration_, dt);
    // The orbit moves first, so the turn further down aims from this frame's position.
    SetPosition(currentData_.radius, currentData_.verticalAngle, currentData_.horizontalAngle,
                target_, dt);
  }
  if (enableZoom_ && stepping) {
    Set_FOV(SmoothDamp(_FOV(), targetFov_, zoomVelocity_, zoomDuration_, dt));
  }
  if (enableLookAt_ && stepping) {
    glm::vec3 goal = EulerDegrees(GetLookatRotation(target_));
    float* angles[3] = {&lookAtX, &lookAtY, &lookAtZ};
    float* velocities[3] = {&lookAtVx, &lookAtVy, &lookAtVz};
    for (int axis = 0; axis < 3; ++axis) {
      float& angle = *angles[axis];
      // Picks the shorter way round. From 350 to a goal of 10, fmod gives -340, which becomes 20,
      // so the angle heads for 370 instead of sweeping back. From 10 to 350 the difference of 340
      // becomes -20. The kept angles may therefore leave the 0 to 360 range, and fmod drops the
      // full turns.
      float d = std::fmod(goal[axis] - angle, 360.0f);
      if (d < 0) d += 360.0f;
      if (d > 180.0f) d -= 360.0f;
      angle = SmoothDamp(angle, angle + d, *velocities[axis], lookatDuration_, dt);
    }
    Set_Rotation(glm::quat(glm::radians(glm::vec3(lookAtX, lookAtY, lookAtZ))));
  }
  // While following, the callback is held back, since the goal moves with the target. The turn is
  // not waited for, and with neither zoom nor orbit enabled the callback runs on the first update
  // that gets here.
  if (onFinish_ && !enableFollow_) {
    if (enableZoom_ && std::abs(_FOV() - targetFov_) > kArrived) return;
    if (enablePosition_ &&
        (std::abs(currentData_.radius - targetData_.radius) > kArrived ||
         std::abs(currentData_.verticalAngle - targetData_.verticalAngle) > kArrived ||
         std::abs(currentData_.horizontalAngle - targetData_.horizontalAngle) > kArrived)) {
      return;
    }
    // Moved out and cleared before the call, because the callback may start another animation, and
    // clearing afterwards would wipe out the callback it had just set.
    OnFinishCameraMove finish = std::move(onFinish_);
    onFinish_ = nullptr;
    finish();
  }
}

void VTFCameraAnimationController::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTFCameraAnimationController>(
      [](engine::ComponentDescriber<VTFCameraAnimationController>& d) {
        d.Field("mainCam", &VTFCameraAnimationController::mainCam)
            .Field("shakeOffset", &VTFCameraAnimationController::shakeOffset);
      });
}

}  // namespace vt::battle
