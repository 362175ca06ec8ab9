/*
 * Writes position, scale and rotation to the object's transform from a tween's progress.
 * `UITweener::Sample` hands `OnUpdate` a factor that is already eased; `OnUpdate` mixes `from` and
 * `to` by it and stores the result. The `Begin` methods take the current pose as the start, and
 * for a duration of 0 or less they sample the end at once and disable the tween.
 */
#include "ui/toolkit/tween/tween_kinds.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.h"

namespace vt::ui {

glm::vec3 TweenPosition::value() {
  engine::Transform& t = GetTransform();
  return glm::vec3(worldSpace ? t.Position() : t.LocalPosition());
}

void TweenPosition::SetValue(const glm::vec3& v) {
  engine::Transform& t = GetTransform();
  if (worldSpace) {
    t.SetPosition(glm::dvec3(v));
  } else {
    t.SetLocalPosition(glm::dvec3(v));
  }
}

void TweenPosition::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  // The curve's result is not clamped, so a factor of 1.1 between 0 and 10 gives 11.
  SetValue(from * (1 - factor) + to * factor);
  if (OnUpdateCall) OnUpdateCall();
}

Ref<TweenPosition> TweenPosition::Begin(engine::SceneObject& go, float duration,
                                        const glm::vec3& pos, bool worldSpace) {
  Ref<TweenPosition> tween = UITweener::Begin<TweenPosition>(go, duration);
  if (!tween) return tween;
  // Must be set before `value()`, which picks world or local coordinates by this flag.
  tween->worldSpace = worldSpace;
  tween->from = tween->value();
  tween->to = pos;
  if (duration <= 0) {
    tween->Sample(1, true);
    tween->SetEnabled(false);
  }
  return tween;
}

glm::vec3 TweenScale::value() {
  return GetTransform().LocalScale();
}

void TweenScale::SetValue(const glm::vec3& v) {
  GetTransform().SetLocalScale(v);
  if (OnUpdateScale) OnUpdateScale();
}

void TweenScale::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  SetValue(from * (1 - factor) + to * factor);
  // Comes after the scale is written, so the table is told about the new size.
  mTableRefresh.After(*this, updateTable);
}

Ref<TweenScale> TweenScale::Begin(engine::SceneObject& go, float duration, const glm::vec3& scale) {
  return BeginTween<TweenScale>(go, duration, scale);
}

glm::quat TweenRotation::value() {
  return GetTransform().LocalRotation();
}

void TweenRotation::SetValue(const glm::quat& q) {
  GetTransform().SetLocalRotation(q);
}

void TweenRotation::SetStartToCurrentValue() {
  from = GetTransform().LocalEulerAngles();
}

void TweenRotation::SetEndToCurrentValue() {
  to = GetTransform().LocalEulerAngles();
}

void TweenRotation::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  if (quaternionLerp) {
    // The ends are in degrees and glm wants radians. `slerp` takes the shorter arc: from 0 to 270
    // about one axis it turns back by 90, while the other branch goes through all 270.
    glm::quat a(glm::radians(from));
    glm::quat b(glm::radians(to));
    SetValue(glm::slerp(a, b, factor));
  } else {
    GetTransform().SetLocalEulerAngles(from * (1 - factor) + to * factor);
  }
}

Ref<TweenRotation> TweenRotation::Begin(engine::SceneObject& go, float duration,
                                        const glm::quat& rot) {
  Ref<TweenRotation> tween = UITweener::Begin<TweenRotation>(go, duration);
  if (!tween) return tween;
  tween->from = tween->GetTransform().LocalEulerAngles();
  // `eulerAngles` gives radians; `to` is kept in degrees like `from`.
  tween->to = glm::degrees(glm::eulerAngles(rot));
  if (duration <= 0) {
    tween->Sample(1, true);
    tween->SetEnabled(false);
  }
  return tween;
}

}  // namespace vt::ui
