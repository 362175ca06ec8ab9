/*
 * Picks a child of the scrolled content and springs the panel so that it lies in the middle.
 * Recenter finds the scroll view, chooses the active child nearest a point shifted by the
 * remaining momentum, lets a long drag override that choice with a neighbour, and hands the result
 * to CenterOn. CenterOn turns the child's distance from the centre into a new panel position,
 * starts a SpringPanel and reports the child. The scroll view is looked up on first use and kept,
 * and its scroll bars trigger another Recenter when their drag ends.
 */
#include "ui/toolkit/controls/ui_center_on_child.h"

#include <limits>

#include "base/log.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::ui {
namespace {

// The momentum a flick carries, judged over this many seconds.
constexpr float kFlickSeconds = 0.02f;

}  // namespace

bool UICenterOnChild::FindScrollView() {
  if (mScrollView) return true;
  // The search starts at the parent, so a scroll view on this same object is not considered.
  engine::Transform* up = GetTransform().Parent();
  mScrollView = up != nullptr ? up->Object().GetComponentInParent<UIScrollView>() : nullptr;
  if (!mScrollView) {
    LogWarning("{} requires UIScrollView on a parent object in order to work", TypeName());
    SetEnabled(false);
    return false;
  }
  mScrollView->centerOnChild = Ref<UICenterOnChild>(this);
  auto finished = Bind(this, &UICenterOnChild::OnDragFinished);
  // This replaces any listener the scroll bars already had.
  if (UIProgressBar* h = mScrollView->horizontalScrollBar.Get()) h->onDragFinished = finished;
  if (UIProgressBar* v = mScrollView->verticalScrollBar.Get()) v->onDragFinished = finished;
  return true;
}

void UICenterOnChild::Start() {
  Recenter();
}

void UICenterOnChild::OnEnable() {
  // Has no effect before the first successful lookup; FindScrollView does the registering then.
  if (mScrollView) mScrollView->centerOnChild = Ref<UICenterOnChild>(this);
}

void UICenterOnChild::OnDragFinished() {
  if (IsActiveAndEnabled()) Recenter();
}

void UICenterOnChild::Recenter(int offsetX, int offsetY) {
  if (!FindScrollView()) return;
  UIPanel* panel = mScrollView->panel();
  if (panel == nullptr) return;
  engine::Transform& content = GetTransform();
  if (content.ChildCount() == 0) return;
  const std::array<glm::vec3, 4>& corners = panel->worldCorners();
  // Corners 0 and 2 are opposite, so their midpoint is the centre.
  glm::vec3 panelCenter = (corners[2] + corners[0]) * 0.5f;
  glm::vec3 momentum = mScrollView->currentMomentum();
  glm::vec3 carried = PralMath::SpringDampen(momentum, mScrollView->dampenStrength, kFlickSeconds);
  // The point moves against the motion: content still due to travel 50 to the left shifts it 50 to
  // the right, favouring the child that would arrive at the centre.
  glm::vec3 pickingPoint = panelCenter - carried;
  if ((offsetX != 0 || offsetY != 0) && content.ChildCount() >= 2) {
    // The spacing of the first two children stands for one step, so paging by offset expects
    // evenly spaced children.
    glm::dvec3 a = content.GetChild(0).LocalPosition();
    glm::dvec3 b = content.GetChild(1).LocalPosition();
    glm::dvec3 step(offsetX * std::abs(b.x - a.x), offsetY * std::abs(b.y - a.y), 0);
    // A step in the content's own units, scale included.
    pickingPoint += glm::vec3(content.TransformPoint(step) - content.TransformPoint(glm::dvec3(0)));
  }
  float best = std::numeric_limits<float>::max();
  engine::Transform* closest = nullptr;
  int index = 0;
  int closestIndex = -1;
  for (int i = 0; i < content.ChildCount(); ++i) {
    engine::Transform& t = content.GetChild(i);
    // Inactive children are skipped without being counted, so indices and the total refer to
    // active children only.
    if (!t.Object().ActiveInHierarchy()) continue;
    glm::vec3 d = glm::vec3(t.Position()) - pickingPoint;
    float sq = glm::dot(d, d);
    if (sq < best) {
      best = sq;
      closest = &t;
      closestIndex = index;
    }
    ++index;
  }
  mTotalCount = index;
  // A long enough drag that began on the centred child pages to its neighbour.
  UICamera::MouseOrTouch* touch = UICamera::currentTouch;
  if (nextPageThreshold > 0 && touch != nullptr && mCenteredObject &&
      touch->pressed == mCenteredObject) {
    // Subtracting the transformed origin cancels the content's position, leaving the drag's length
    // in the content's units.
    glm::vec3 totalDelta =
        glm::vec3(content.InverseTransformPoint(glm::dvec3(touch->totalDelta, 0)) -
                  content.InverseTransformPoint(glm::dvec3(0)));
    float delta = 0;
    switch (mScrollView->movement) {
      case UIScrollView::Movement::Horizontal: delta = totalDelta.x; break;
      case UIScrollView::Movement::Vertical: delta = -totalDelta.y; break;
      default: delta = glm::length(glm::vec2(totalDelta)); break;
    }
    if (std::abs(delta) > nextPageThreshold) {
      bool wraps = static_cast<bool>(GetComponent<UIWrapContent>());
      // A drag to the right, or downwards in a vertical view, gives a positive delta and goes back
      // one child. With a threshold of 40, a delta of 50 at index 2 leads to index 1.
      int next = mCenteredIndex + (delta > 0 ? -1 : 1);
      if (wraps) {
        // Adding the total first keeps the remainder from going negative: one back from index 0 of
        // 5 gives (-1 + 5) % 5 = 4. Without wrapping, the clamp below stays at 0.
        next = (next + mTotalCount) % std::max(mTotalCount, 1);
      } else {
        next = std::clamp(next, 0, std::max(mTotalCount - 1, 0));
      }
      // `next` counts active children, so it cannot be passed to GetChild directly.
      int seen = 0;
      for (int i = 0; i < content.ChildCount(); ++i) {
        engine::Transform& t = content.GetChild(i);
        if (!t.Object().ActiveInHierarchy()) continue;
        if (seen == next) {
          closest = &t;
          closestIndex = next;
          break;
        }
        ++seen;
      }
    }
  }
  mCenteredIndex = closestIndex;
  // When no child is active `closest` is null, which clears the centred object.
  CenterOn(closest, panelCenter);
}

void UICenterOnChild::CenterOn(engine::Transform* target, const glm::vec3& panelCenter) {
  UIPanel* panel = mScrollView ? mScrollView->panel() : nullptr;
  if (target != nullptr && panel != nullptr) {
    engine::Transform& panelTrans = panel->GetTransform();
    mCenteredObject = Ref<engine::SceneObject>(&target->Object());
    glm::vec3 cp = glm::vec3(panelTrans.InverseTransformPoint(target->Position()));
    glm::vec3 cc = glm::vec3(panelTrans.InverseTransformPoint(glm::dvec3(panelCenter)));
    glm::vec3 offset = cp - cc;
    if (!mScrollView->canMoveHorizontally()) offset.x = 0;
    if (!mScrollView->canMoveVertically()) offset.y = 0;
    offset.z = 0;
    // The panel moves opposite to the child's offset: a child 300 right of the centre, with the
    // panel at x = -100, sends the panel to -400. An axis the view cannot scroll keeps its place.
    glm::vec3 to = glm::vec3(panelTrans.LocalPosition()) - offset;
    SpringPanel::Begin(panel->Object(), to, springStrength, false, onFinished);
  } else {
    mCenteredObject = nullptr;
  }
  // Listeners are also called with an empty reference when nothing could be centred.
  if (onCenter) onCenter(mCenteredObject);
}

void UICenterOnChild::CenterOn(engine::Transform* target) {
  if (!FindScrollView()) return;
  UIPanel* panel = mScrollView->panel();
  if (panel == nullptr) return;
  const std::array<glm::vec3, 4>& corners = panel->worldCorners();
  CenterOn(target, (corners[2] + corners[0]) * 0.5f);
}

}  // namespace vt::ui
