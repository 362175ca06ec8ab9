#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "actors/battle_services.h"
#include "actors/simple_camera_data.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_base_mono.h"

namespace vt::engine {
class Camera;
class Transform;
}  // namespace vt::engine
namespace vt::data {
class VTFCameraAnimation;
}

namespace vt::battle {

using actors::SimpleCameraData;

// Moves the battle camera: orbits it around a target point, zooms it and turns it towards the
// target, each with critically damped smoothing, and shakes it. One lives with the battle scene.
class VTFCameraAnimationController : public core::VTMono, public actors::IBattleCamera {
 public:
  using OnFinishCameraMove = std::function<void()>;

  Ref<engine::Camera> mainCam;
  glm::vec3 shakeOffset{0};

  static Ref<VTFCameraAnimationController> Instance() { return instance_; }

  // Shakes the live controller's camera when the record asks for it; the rest of the record is
  // for the battle field's own moves.
  static void PlayCameraAnimation(const Ptr<data::VTFCameraAnimation>& anim,
                                  const Ref<engine::Transform>& host);

  void DoShake(float duration);
  // The playing actions' shake.
  void Shake(int milliseconds, const Ref<engine::Transform>& host) override;
  void SetImmediately(const Ptr<data::VTFCameraAnimation>& data,
                      const Ref<engine::Transform>& target);
  void StartAnimation(const Ptr<data::VTFCameraAnimation>& data,
                      const Ref<engine::Transform>& target, OnFinishCameraMove onFinish);
  void SetPosition(float radius, float vertical, float horizontal,
                   const Ref<engine::Transform>& target, float deltaTime);
  glm::dvec3 GetPosition(float radius, float vertical, float horizontal,
                         const Ref<engine::Transform>& target, bool follow, float deltaTime);
  // The orbit the camera stands on now around `target`.
  static SimpleCameraData CalcAngle(const glm::dvec3& cam, const glm::dvec3& target);

  bool IsShaking() const { return isShaking_; }
  const SimpleCameraData& TargetData() const { return targetData_; }
  const SimpleCameraData& CurrentData() const { return currentData_; }
  float TargetFov() const { return targetFov_; }

  // The camera's pose; the field of view is the orthographic size.
  Ref<engine::Transform> _Transform();
  glm::dvec3 _Position();
  void Set_Position(const glm::dvec3& position);
  glm::quat _Rotation();
  void Set_Rotation(const glm::quat& rotation);
  float _FOV();
  void Set_FOV(float size);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 public:
  void LateUpdate() override;

 private:
  glm::quat GetLookatRotation(const Ref<engine::Transform>& target);

  static inline Ref<VTFCameraAnimationController> instance_;

  bool isShaking_ = false;
  float shakeTime_ = 0;
  SimpleCameraData targetData_;
  SimpleCameraData currentData_;
  bool isEnable_ = true;
  Ref<engine::Transform> target_;
  bool enablePosition_ = false;
  float positionDuration_ = 0.001f;
  bool enableFollow_ = false;
  float sphereMoveRadiusVelocity_ = 0;
  float sphereMoveVerticalVelocity_ = 0;
  float sphereMoveHorizontalVelocity_ = 0;
  glm::dvec3 followVelocity_{0};
  bool enableZoom_ = false;
  float targetFov_ = 0;
  float zoomDuration_ = 0.001f;
  float zoomVelocity_ = 0;
  bool enableLookAt_ = false;
  float lookatDuration_ = 0.001f;
  // The camera's Euler angles in degrees as the turn smooths them, and their velocities.
  float lookAtX = 0, lookAtY = 0, lookAtZ = 0;
  float lookAtVx = 0, lookAtVy = 0, lookAtVz = 0;
  glm::vec3 up_{0, 1, 0};
  OnFinishCameraMove onFinish_;
};

// Critically damped smoothing of `current` towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
glm::dvec3 SmoothDamp(const glm::dvec3& current, const glm::dvec3& target, glm::dvec3& velocity,
                      float smoothTime, float deltaTime);

}  // namespace vt::battle
