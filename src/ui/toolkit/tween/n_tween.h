#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace vt::ui {

// A uniform Catmull-Rom spline: it passes through every control point but the first and the
// last, which only shape its ends.
class CRSpline {
 public:
  CRSpline() = default;
  explicit CRSpline(std::vector<glm::vec3> points) : pts(std::move(points)) {}
  std::vector<glm::vec3> pts;
  glm::vec3 Interp(float t) const;
};

// Moves its object along a smooth curve through `suppliedPath`, at `speed` path units a second
// or over a given time, shaped by one of the easing functions; it can turn the object along the
// path. At the end it disables itself and sends `CallFunctionName` to `EventReceiver`.
class nTween : public engine::Component {
 public:
  enum class EaseType {
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,
  };
  using EaseFunction = float (*)(float start, float end, float value);

  CRSpline path;
  std::vector<glm::vec3> suppliedPath;
  std::vector<glm::vec3> vector3s;
  float speed = 2;
  float runningTime = 0;
  float time = 0;
  glm::vec3 preUpdate{0};
  glm::vec3 postUpdate{0};
  float percentage = 0;
  EaseFunction ease = nullptr;
  float lastRealTime = 0;
  bool useRealTime = false;
  EaseType easeType = EaseType::linear;
  bool lookAt = true;
  bool lookAtFrozeX = false;
  bool lookAtFrozeY = false;
  bool lookAtFrozeZ = false;
  bool isLocal = false;
  bool isOpenRandom = false;
  Ref<engine::SceneObject> EventReceiver;
  std::string CallFunctionName;
  Callback<void(const glm::vec3& before, const glm::vec3& after)> OnCurrentPosition;
  // Told when the move ends, before the finish message; the LineMove front listens here.
  Callback<void()> onArrive;

  void Play(bool reset, float progress, float totalTime);
  void SetPercentage(float progress) { runningTime = time * progress; }
  void RandomRunningTime();
  void OpenRandom(bool isOpen) { isOpenRandom = isOpen; }
  void GenerateMoveToPathTargets();
  virtual void ApplyMoveToPathTargets();
  void UpdatePercentage();
  void GetEasingFunction();
  glm::vec3 Interp_(float t) const { return path.Interp(std::clamp(t, 0.0f, 1.0f)); }
  float easeT() const;

  static float PathLength(const std::vector<glm::vec3>& points);
  static std::vector<glm::vec3> PathControlPointGenerator(const std::vector<glm::vec3>& points);
  static glm::vec3 Interp(const std::vector<glm::vec3>& pts, float t);
  static EaseFunction EasingFunction(EaseType type);
  static float punch(float amplitude, float value);

 protected:
  void Update() override;

 private:
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& p);
  float RealTime() const;
};

// An authored path: its points in order, with a path id read from its object's name.
class nTweenNodeList : public engine::Component {
 public:
  int pathId = 0;
  bool isLocal = false;
  float pathLength = 0;
  std::vector<glm::vec3> positionList{glm::vec3(0), glm::vec3(0)};

  std::vector<glm::vec3> ToArray() const { return positionList; }
  std::vector<glm::vec3> ToArrayReverse() const;

 protected:
  void Awake() override;
};

// The front of a timeline's LineMove step: a fresh mover on the target over a node list, and a
// call when the move ends.
class nTweenHelper : public engine::Component {
 public:
  Ref<nTweenNodeList> path;
  Ref<engine::SceneObject> target;
  nTween::EaseType easeType = nTween::EaseType::linear;
  bool enableLookAt = false;
  glm::vec3 lookAtF{0};
  float speed = 0.1f;
  bool isLocal = true;
  Callback<void()> callback;

  void Play(Callback<void()> onFinish = {});
  void OnEndPlay();
};

}  // namespace vt::ui
