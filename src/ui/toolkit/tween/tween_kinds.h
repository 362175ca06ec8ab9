#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/callback.h"
#include "ui/toolkit/tween/tween_table_refresh.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::ui {

class UIWidget;

// Moves the object's local position, or its world position with `worldSpace`.
class TweenPosition : public UITweener {
 public:
  glm::vec3 from{0};
  glm::vec3 to{0};
  bool worldSpace = false;
  // Told after every step.
  Callback<void()> OnUpdateCall;

  glm::vec3 value();
  void SetValue(const glm::vec3& v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

  static Ref<TweenPosition> Begin(engine::SceneObject& go, float duration, const glm::vec3& pos,
                                  bool worldSpace = false);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Scales the object.
class TweenScale : public UITweener {
 public:
  glm::vec3 from{1};
  glm::vec3 to{1};
  // The layout table above measures its cells again and lays them out after each step.
  bool updateTable = false;
  Callback<void()> OnUpdateScale;

  glm::vec3 value();
  void SetValue(const glm::vec3& v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

  static Ref<TweenScale> Begin(engine::SceneObject& go, float duration, const glm::vec3& scale);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  TweenTableRefresh mTableRefresh;
};

// Turns the object between two sets of Euler angles (degrees).
class TweenRotation : public UITweener {
 public:
  glm::vec3 from{0};
  glm::vec3 to{0};
  bool quaternionLerp = false;

  glm::quat value();
  void SetValue(const glm::quat& q);
  void SetStartToCurrentValue() override;
  void SetEndToCurrentValue() override;

  static Ref<TweenRotation> Begin(engine::SceneObject& go, float duration, const glm::quat& rot);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// A timer with a group id and finish listeners; it moves nothing.
class UITweenerGroup : public UITweener {
 protected:
  void OnUpdate(float factor, bool isFinished) override {
    (void)factor;
    (void)isFinished;
  }
};

// Starts a kind's tween from the current value and jumps to the end at once for a duration of
// 0, without telling the listeners.
template <class T, class V>
Ref<T> BeginTween(engine::SceneObject& go, float duration, const V& target, float delayTime = 0) {
  Ref<T> tween = UITweener::Begin<T>(go, duration, delayTime);
  if (!tween) return tween;
  tween->from = tween->value();
  tween->to = target;
  if (duration <= 0) {
    tween->Sample(1, true);
    tween->SetEnabled(false);
  }
  return tween;
}

}  // namespace vt::ui
