/*
 * Eases an object toward `target` frame by frame and reports its arrival. Begin reuses or adds the
 * component and enables it, Update moves the object and ends the run, and Finish skips straight to
 * the end. Both endings go through NotifyListeners, which publishes the component as `current`
 * while the callback runs.
 */
#include "ui/toolkit/controls/spring_position.h"

#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"

namespace vt::ui {

Ref<SpringPosition> SpringPosition::current;

Ref<SpringPosition> SpringPosition::Begin(engine::SceneObject& go, const glm::vec3& pos,
                                          float strength) {
  Ref<SpringPosition> sp = go.GetComponent<SpringPosition>();
  if (!sp) sp = go.AddComponent<SpringPosition>();
  sp->target = pos;
  sp->strength = strength;
  // A reused component may still carry an earlier caller's listener; set a new one after Begin
  // returns.
  sp->onFinished = nullptr;
  sp->SetEnabled(true);
  return sp;
}

void SpringPosition::Finish() {
  engine::Transform& t = GetTransform();
  if (worldSpace) {
    t.SetPosition(glm::dvec3(target));
  } else {
    t.SetLocalPosition(glm::dvec3(target));
  }
  NotifyListeners();
  SetEnabled(false);
}

void SpringPosition::NotifyListeners() {
  // Saved and put back, so a callback that ends another spring still finds the right `current`
  // afterwards.
  Ref<SpringPosition> before = current;
  current = Ref<SpringPosition>(this);
  if (onFinished) onFinished();
  current = before;
}

void SpringPosition::Update() {
  const engine::Time& time = Scene().GetTime();
  float delta = static_cast<float>(ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime());
  engine::Transform& t = GetTransform();
  glm::vec3 pos = worldSpace ? glm::vec3(t.Position()) : glm::vec3(t.LocalPosition());
  glm::vec3 next = PralMath::SpringLerp(pos, target, strength, delta);
  glm::vec3 left = next - target;
  bool arrived = glm::dot(left, left) < kArrivedSquared;
  // The limit is squared: within 0.1 units the object lands exactly on the target.
  if (arrived) next = target;
  if (worldSpace) {
    t.SetPosition(glm::dvec3(next));
  } else {
    t.SetLocalPosition(glm::dvec3(next));
  }
  if (updateScrollView) {
    if (Ref<UIScrollView> view = Object().GetComponentInParent<UIScrollView>()) {
      view->UpdateScrollbars(false);
    }
  }
  if (arrived) {
    // Switched off before the callback, so a listener that calls Begin on this object leaves it
    // running.
    SetEnabled(false);
    NotifyListeners();
  }
}

}  // namespace vt::ui
