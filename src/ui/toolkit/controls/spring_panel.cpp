/*
 * Springs an object towards a target position frame by frame, shifting its panel's clip offset the
 * opposite way and keeping the scroll view's bars in step. Begin sets up the component and enables
 * it; Update moves it and disables it on arrival or when the bounds stop it.
 */
#include "ui/toolkit/controls/spring_panel.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {

Ref<SpringPanel> SpringPanel::current;

// An object has one spring, reused if present: a new call replaces the target and the callback,
// and the earlier callback is dropped without being run.
Ref<SpringPanel> SpringPanel::Begin(engine::SceneObject& go, const glm::vec3& pos, float strength,
                                    bool restrictWithinBounds, OnFinished onFinish) {
  Ref<SpringPanel> sp = go.GetComponent<SpringPanel>();
  if (!sp) sp = go.AddComponent<SpringPanel>();
  sp->target = pos;
  sp->strength = strength;
  sp->restrictWithinBounds = restrictWithinBounds;
  sp->onFinished = std::move(onFinish);
  sp->SetEnabled(true);
  return sp;
}

void SpringPanel::Stop(engine::SceneObject& go) {
  if (Ref<SpringPanel> sp = go.GetComponent<SpringPanel>(); sp && sp->Enabled()) {
    sp->SetEnabled(false);
  }
}

void SpringPanel::Start() {
  mPanel = GetComponent<UIPanel>();
  mDrag = GetComponent<UIScrollView>();
}

void SpringPanel::ReportFinished() {
  // Restoring the previous value lets a callback finish another spring without losing the outer
  // one.
  Ref<SpringPanel> before = current;
  current = Ref<SpringPanel>(this);
  if (onFinished) onFinished();
  current = before;
}

void SpringPanel::Update() {
  if (!mPanel) mPanel = GetComponent<UIPanel>();
  if (!mDrag) mDrag = GetComponent<UIScrollView>();
  // Unscaled time keeps the spring moving when game time is slowed or stopped.
  mDelta += static_cast<float>(Scene().GetTime().UnscaledDeltaTime());
  engine::Transform& t = GetTransform();
  glm::vec3 before = glm::vec3(t.LocalPosition());
  glm::vec3 next = PralMath::SpringLerp(before, target, strength, mDelta);
  bool finished = false;
  glm::vec3 left = before - target;
  if (glm::dot(left, left) < kArrivedSquared) {
    next = target;
    SetEnabled(false);
    finished = true;
  } else {
    next = glm::vec3(PralMath::Round(next.x), PralMath::Round(next.y), PralMath::Round(next.z));
    glm::vec3 step = next - before;
    if (glm::dot(step, step) < kStallSquared) {
      // The step rounds to nothing: time gathers until it does not.
      if (onFinished) {
        OnFinished once = std::move(onFinished);
        // Cleared before the call, so the callback runs once at the first stall and not again on
        // arrival; the spring itself stays enabled.
        onFinished = nullptr;
        Ref<SpringPanel> was = current;
        current = Ref<SpringPanel>(this);
        once();
        current = was;
      }
      return;
    }
  }
  mDelta = 0;
  t.SetLocalPosition(glm::dvec3(next));
  glm::vec3 offset = next - before;
  if (UIPanel* panel = mPanel.Get()) {
    glm::vec2 co = panel->clipOffset();
    // Moving by +5 turns a clip offset of 20 into 15, so the clipped region stays put while the
    // content moves.
    panel->SetClipOffset({co.x - offset.x, co.y - offset.y});
  }
  if (UIScrollView* view = mDrag.Get()) {
    view->UpdateScrollbars(false);
    if (!finished && restrictWithinBounds) {
      if (view->RestrictWithinBounds(true)) {
        // Measures what is left of the step after the bounds pulled it back. If almost nothing is,
        // the spring ends here, as it would otherwise push against the edge every frame.
        glm::vec3 back = glm::vec3(t.LocalPosition()) - before;
        if (glm::dot(back, back) < kNoProgress * kNoProgress) {
          SetEnabled(false);
          finished = true;
        }
      }
    }
  }
  if (finished) ReportFinished();
}

}  // namespace vt::ui
