/*
 * Scrolls content by moving its own transform and shifting the panel's clip offset the opposite
 * way, so the visible window stays put while the content slides under it. A drag moves the content
 * at once and feeds `mMomentum`, the wheel feeds `mScroll`, and LateUpdate turns both into
 * movement until they fade. These moves end in MoveRelative, which also refreshes the scroll bars,
 * while a bar moved by the user comes back through OnScrollBar to SetDragAmount. The measured
 * bounds are cached until `mCalculatedBounds` is cleared, and `mIgnoreCallbacks` keeps view and
 * bars from answering each other.
 */
#include "ui/toolkit/controls/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_button.h"
#include "ui/toolkit/controls/ui_center_on_child.h"
#include "ui/toolkit/controls/ui_drag_drop_item.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_event_trigger.h"
#include "ui/toolkit/controls/ui_scroll_bar.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::ui {
namespace {

// How much of each drag step goes into the momentum, and how quickly it follows.
constexpr float kMomentumShare = 0.01f;
constexpr float kMomentumFollow = 0.67f;
// The wheel's amount decays with this strength (times `faster`).
constexpr float kWheelDecay = 20;
// Each wheel step moves the content by this share of a unit of momentum.
constexpr float kWheelStep = 0.05f;
// Momentum decays with this strength while the finger holds the content still.
constexpr float kHeldDampen = 9;
// A rubber-band pull past the edge moves the content by half of each step.
constexpr float kRubberBand = 0.5f;
// Slack for rounding errors, so that content which just fits does not count as sticking out.
constexpr float kFitsEpsilon = 0.001f;

}  // namespace

void UIScrollView::Awake() {
  mTrans = &GetTransform();
  mPanel = GetComponent<UIPanel>();
  if (UIPanel* p = mPanel.Get()) {
    if (p->clipping() == UIPanel::Clipping::None) {
      p->SetClipping(UIPanel::Clipping::ConstrainButDontClip);
    }
    // Queued for Update, so several panel changes before it need not each measure the content.
    p->onUpdateScroll = Bind(this, [this] { QueueUpdateScrollbars(); });
  }
  if (movement != Movement::Custom && customMovement == glm::vec2(1, 0) &&
      movement == Movement::Vertical) {
    customMovement = {0, 1};
  }
}

void UIScrollView::OnEnable() {
  Ref<UIScrollView> self(this);
  // `sList` holds an enabled view once; OnDisable takes it out again.
  if (std::find(sList.begin(), sList.end(), self) == sList.end()) sList.push_back(self);
  // Before Start the bars are not hooked up yet, and Start queues the first refresh itself.
  if (mStarted) QueueUpdateScrollbars();
}

void UIScrollView::OnDisable() {
  std::erase(sList, Ref<UIScrollView>(this));
  // A press does not outlive the disabling: after it, Drag does nothing until there is a new
  // press.
  mPressed = false;
}

void UIScrollView::Start() {
  mStarted = true;
  if (UIProgressBar* h = horizontalScrollBar.Get()) {
    EventDelegate::Add(h->onChange, Bind(this, &UIScrollView::OnScrollBar));
  }
  if (UIProgressBar* v = verticalScrollBar.Get()) {
    EventDelegate::Add(v->onChange, Bind(this, &UIScrollView::OnScrollBar));
  }
  QueueUpdateScrollbars();
}

const Bounds& UIScrollView::bounds() {
  // Measured only when asked for, in the view's own space. A box given through SetBounds is
  // returned as it is until ResetBounds.
  if (!mCalculatedBounds && !setBounds) {
    mBounds = PralMath::CalculateRelativeWidgetBounds(mTrans, mTrans);
    // Content that is not shown yet (a screen still loading, hidden until it opens) measures
    // nothing: it is measured again when next asked, not kept as an empty box that would leave
    // the view unbounded once the content shows.
    mCalculatedBounds = mBounds.size() != glm::vec3(0);
  }
  return mBounds;
}

void UIScrollView::SetBounds(const Bounds& value) {
  mBounds = value;
  setBounds = true;
}

void UIScrollView::ResetBounds() {
  setBounds = false;
  mCalculatedBounds = false;
  bounds();
}

bool UIScrollView::canMoveHorizontally() const {
  return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
         (movement == Movement::Custom && customMovement.x != 0);
}

bool UIScrollView::canMoveVertically() const {
  return movement == Movement::Vertical || movement == Movement::Unrestricted ||
         (movement == Movement::Custom && customMovement.y != 0);
}

bool UIScrollView::shouldMoveHorizontally() {
  UIPanel* p = mPanel.Get();
  if (p == nullptr) return false;
  float size = bounds().size().x;
  // The soft border counts on both sides, as content has to scroll clear of it: content 380 wide
  // with a softness of 15 needs 410, which is too much for a view of 400. An excess that rounds to
  // 0 is ignored.
  if (p->clipping() == UIPanel::Clipping::SoftClip) size += p->clipSoftness().x * 2;
  return std::round(size - p->GetViewSize().x) > 0;
}

bool UIScrollView::shouldMoveVertically() {
  UIPanel* p = mPanel.Get();
  if (p == nullptr) return false;
  float size = bounds().size().y;
  if (p->clipping() == UIPanel::Clipping::SoftClip) size += p->clipSoftness().y * 2;
  return std::round(size - p->GetViewSize().y) > 0;
}

// Looks at where the content lies and not just at its size. With a clip region from -200 to 200,
// content from -150 to 210 is only 360 wide but still may move, as 210 is past the edge.
bool UIScrollView::shouldMove() {
  if (!disableDragIfFits) return true;
  UIPanel* p = mPanel.Get();
  if (p == nullptr) return true;
  glm::vec4 clip = p->finalClipRegion();
  Bounds b = bounds();
  glm::vec2 half(clip.z != 0 ? clip.z * 0.5f : PralTools::screenSize(Scene()).x,
                 clip.w != 0 ? clip.w * 0.5f : PralTools::screenSize(Scene()).y);
  if (canMoveHorizontally()) {
    if (b.min().x + kFitsEpsilon < clip.x - half.x) return true;
    if (b.max().x - kFitsEpsilon > clip.x + half.x) return true;
  }
  if (canMoveVertically()) {
    if (b.min().y + kFitsEpsilon < clip.y - half.y) return true;
    if (b.max().y - kFitsEpsilon > clip.y + half.y) return true;
  }
  return false;
}

// Returns whether the content had to be brought back. The correction is sprung only for
// MomentumAndSpring and when `instant` is false; in the other cases the content moves at once.
bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
  UIPanel* p = mPanel.Get();
  if (p == nullptr) return false;
  Bounds b = bounds();
  glm::vec3 constraint = p->CalculateConstrainOffset(glm::vec2(b.min()), glm::vec2(b.max()));
  if (!horizontal) constraint.x = 0;
  if (!vertical) constraint.y = 0;
  // The squared length is compared, so `kRestrictEpsilon` is a squared distance.
  if (glm::dot(constraint, constraint) <= kRestrictEpsilon) return false;
  if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
    glm::vec3 pos = glm::vec3(mTrans->LocalPosition()) + constraint;
    // The spring's goal is rounded so that the content comes to rest on whole units.
    pos.x = PralMath::Round(pos.x);
    pos.y = PralMath::Round(pos.y);
    SpringPanel::Begin(Object(), pos, springStrength, false, nullptr);
  } else {
    MoveRelative(constraint);
    // Momentum ends only on an axis that was corrected, so the content can go on gliding along the
    // other one.
    if (std::abs(constraint.x) > 0.01f) mMomentum.x = 0;
    if (std::abs(constraint.y) > 0.01f) mMomentum.y = 0;
    if (std::abs(constraint.z) > 0.01f) mMomentum.z = 0;
    mScroll = 0;
  }
  return true;
}

void UIScrollView::DisableSpring() {
  SpringPanel::Stop(Object());
}

void UIScrollView::UpdateBar(UIProgressBar* bar, float contentMin, float contentMax, float viewMin,
                             float viewMax, bool inverted) {
  if (bar == nullptr) return;
  // Bars given after the view started are hooked up here, once.
  EventDelegate::Add(bar->onChange, Bind(this, &UIScrollView::OnScrollBar));
  // For content from 0 to 1000 and a view from 250 to 650, the range is 600, the value 250 / 600 =
  // 0.417 and the bar size 0.4; inverted, the value is 0.583. Content smaller than the view is
  // treated as equally large, which gives a range of 0 and a full bar.
  float viewSize = viewMax - viewMin;
  float contentSize = std::max(contentMax - contentMin, viewSize);
  float range = contentSize - viewSize;
  float value = range > 0 ? (viewMin - contentMin) / range : 0;
  if (inverted) value = 1 - value;
  // Guards against a notification raised while the bar is being set: OnScrollBar would otherwise
  // move the content in answer to the content's own move.
  mIgnoreCallbacks = true;
  if (auto* scrollBar = dynamic_cast<UIScrollBar*>(bar)) {
    scrollBar->SetBarSize(contentSize > 0 ? viewSize / contentSize : 1.0f);
  }
  bar->Set(std::clamp(value, 0.0f, 1.0f), false);
  bar->ForceUpdate();
  mIgnoreCallbacks = false;
  if (showScrollBars == ShowCondition::OnlyIfNeeded) {
    bar->SetAlpha(range > kFitsEpsilon ? 1.0f : 0.0f);
  } else if (showScrollBars == ShowCondition::WhenDragging) {
    bar->SetAlpha(isDragging() ? 1.0f : 0.0f);
  }
}

void UIScrollView::UpdateScrollbars(bool recalculateBounds) {
  UIPanel* p = mPanel.Get();
  if (p == nullptr) return;
  if (!horizontalScrollBar && !verticalScrollBar) return;
  if (recalculateBounds) {
    mCalculatedBounds = false;
  }
  Bounds b = bounds();
  glm::vec4 clip = p->finalClipRegion();
  glm::vec2 half(clip.z * 0.5f, clip.w * 0.5f);
  // The faded border is not counted as view, so a bar reaches its end only when the last of the
  // content is clear of the fade.
  if (p->clipping() == UIPanel::Clipping::SoftClip) half -= p->clipSoftness();
  UpdateBar(horizontalScrollBar.Get(), b.min().x, b.max().x, clip.x - half.x, clip.x + half.x,
            false);
  // Vertical bars run from the top down.
  UpdateBar(verticalScrollBar.Get(), b.min().y, b.max().y, clip.y - half.y, clip.y + half.y, true);
}

// `x` runs from 0 at the left to 1 at the right, `y` from 0 at the top to 1 at the bottom. For
// content from 0 to 1000 under a clip region 400 wide without softness, the region's centre can go
// from 200 to 800, and x = 0.25 puts it at 350.
void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
  UIPanel* p = mPanel.Get();
  if (p == nullptr) return;
  // A spring still running would pull the content away from the place set here.
  DisableSpring();
  Bounds b = bounds();
  if (b.min().x == b.max().x || b.min().y == b.max().y) return;
  glm::vec4 clip = p->finalClipRegion();
  float hx = clip.z * 0.5f;
  float hy = clip.w * 0.5f;
  float left = b.min().x + hx;
  float right = b.max().x - hx;
  float bottom = b.min().y + hy;
  float top = b.max().y - hy;
  if (p->clipping() == UIPanel::Clipping::SoftClip) {
    // Softness lengthens the travel at both ends, so the outermost content can be scrolled out of
    // the fade.
    left -= p->clipSoftness().x;
    right += p->clipSoftness().x;
    bottom -= p->clipSoftness().y;
    top += p->clipSoftness().y;
  }
  float ox = PralMath::Lerp(left, right, std::clamp(x, 0.0f, 1.0f));
  float oy = PralMath::Lerp(top, bottom, std::max(0.0f, std::min(1.0f, y)));
  // Without the flag the content itself is moved. With it only the clip offset is set and the bars
  // are refreshed, so a full placement takes both kinds of call, as in ResetPosition.
  if (!updateScrollbars) {
    glm::dvec3 pos = mTrans->LocalPosition();
    if (canMoveHorizontally()) pos.x += clip.x - ox;
    if (canMoveVertically()) pos.y += clip.y - oy;
    mTrans->SetLocalPosition(pos);
  }
  if (canMoveHorizontally()) clip.x = ox;
  if (canMoveVertically()) clip.y = oy;
  // The clip offset counts from the base region, so the base centre is taken off the wanted one.
  glm::vec4 base = p->baseClipRegion();
  p->SetClipOffset({clip.x - base.x, clip.y - base.y});
  // The content is measured again only while no touch owns the drag (-10); during a drag the
  // cached box serves.
  if (updateScrollbars) UpdateScrollbars(mDragID == -10);
}

void UIScrollView::ResetPosition() {
  if (!Object().ActiveInHierarchy()) return;
  mCalculatedBounds = false;
  glm::vec2 pv = PralMath::GetPivotOffset(contentPivot);
  // The first call moves the content, the second refreshes the bars for the new place. The pivot's
  // y is flipped because SetDragAmount counts from the top.
  SetDragAmount(pv.x, 1 - pv.y, false);
  SetDragAmount(pv.x, 1 - pv.y, true);
}

void UIScrollView::MoveRelative(const glm::vec3& relative) {
  glm::dvec3 pos = mTrans->LocalPosition() + glm::dvec3(relative);
  mTrans->SetLocalPosition(pos);
  if (UIPanel* p = mPanel.Get()) {
    // The offset takes the opposite step: content moved up by 30 lowers the clip offset by 30, and
    // the window stays where it was.
    glm::vec2 co = p->clipOffset();
    p->SetClipOffset({co.x - relative.x, co.y - relative.y});
  }
  // The bounds are relative to the view's own transform, so moving it does not change them and no
  // new measurement is needed.
  UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(const glm::vec3& absolute) {
  glm::vec3 a = glm::vec3(mTrans->InverseTransformPoint(glm::dvec3(absolute)));
  // Taking off the converted origin leaves a pure displacement, without the transform's own
  // position in it.
  glm::vec3 b = glm::vec3(mTrans->InverseTransformPoint(glm::dvec3(0)));
  glm::vec3 local = a - b;
  // The view's own scale and rotation map into its parent's space, where it moves.
  glm::vec3 scale = mTrans->LocalScale();
  MoveRelative(local * scale);
}

void UIScrollView::OnScrollBar() {
  if (mIgnoreCallbacks) return;
  mIgnoreCallbacks = true;
  // A missing bar counts as 0, the left or top end of its axis.
  float x = horizontalScrollBar ? horizontalScrollBar->value() : 0;
  float y = verticalScrollBar ? verticalScrollBar->value() : 0;
  SetDragAmount(x, y, false);
  mIgnoreCallbacks = false;
}

// Uses the plane stored by Press, so the finger is measured against something that stays still
// while the content moves. `hit` is left untouched when the result is false.
bool UIScrollView::PlaneHit(glm::vec2 screenPos, glm::dvec3& hit) const {
  UICamera* cam = UICamera::current.Get();
  engine::Camera* camera = cam != nullptr ? cam->cachedCamera() : nullptr;
  if (camera == nullptr) return false;
  engine::Ray ray = camera->ScreenPointToRay(glm::dvec2(screenPos));
  double denom = glm::dot(mPlaneNormal, ray.direction);
  if (std::abs(denom) < 1e-12) return false;
  double dist = glm::dot(mPlaneOrigin - ray.origin, mPlaneNormal) / denom;
  hit = ray.origin + ray.direction * dist;
  return true;
}

namespace {

// The object moves a view or takes the drag itself.
bool TakesTheDrag(engine::SceneObject& pressed) {
  if (pressed.GetComponent<UIDragScrollView>() || pressed.GetComponent<UIDragDropItem>() ||
      pressed.GetComponent<UISlider>()) {
    return true;
  }
  for (const Ref<UIEventTrigger>& trigger : pressed.GetComponents<UIEventTrigger>()) {
    // A trigger counts only with a valid drag handler; one that only handles clicks leaves the
    // drag to the view.
    if (EventDelegate::IsValid(trigger->onDragStart) || EventDelegate::IsValid(trigger->onDrag) ||
        EventDelegate::IsValid(trigger->onDragEnd)) {
      return true;
    }
  }
  return false;
}

}  // namespace

Ref<UIScrollView> UIScrollView::CarrierOf(engine::SceneObject& pressed) {
  // No carrier for an object that handles the drag itself, so one drag does not drive two things.
  if (TakesTheDrag(pressed)) return nullptr;
  return pressed.GetComponentInParent<UIScrollView>();
}

Ref<UIScrollView> UIScrollView::CarrierAt(engine::SceneObject& pressed, glm::vec2 screenPos,
                                          engine::Camera& camera) {
  // A button outside the lists keeps its taps to itself.
  if (TakesTheDrag(pressed) || pressed.GetComponent<UIButton>()) return nullptr;
  Ref<UIScrollView> best;
  int bestDepth = 0;
  for (const Ref<UIScrollView>& view :
       pressed.GetTransform().Root().Object().GetComponentsInChildren<UIScrollView>(false)) {
    UIPanel* panel = view ? view->panel() : nullptr;
    if (!panel || !view->IsActiveAndEnabled() || !panel->hasClipping()) continue;
    // The clipped area's corners on the screen: bottom left and top right.
    const std::array<glm::vec3, 4>& corners = panel->worldCorners();
    const glm::dvec3 low = camera.WorldToScreenPoint(glm::dvec3(corners[0]));
    const glm::dvec3 high = camera.WorldToScreenPoint(glm::dvec3(corners[2]));
    // The corners are ordered first, as a turned view or camera can swap them on the screen.
    const bool inside =
        screenPos.x >= std::min(low.x, high.x) && screenPos.x <= std::max(low.x, high.x) &&
        screenPos.y >= std::min(low.y, high.y) && screenPos.y <= std::max(low.y, high.y);
    if (!inside) continue;
    // Among overlapping views the greatest panel depth wins; at equal depth the one found first
    // stays.
    if (!best || panel->depth() > bestDepth) {
      best = view;
      bestDepth = panel->depth();
    }
  }
  return best;
}

void UIScrollView::Press(bool pressed) {
  if (mPressed == pressed) return;
  // With a smooth start the drag is not begun by the press but by the first call of Drag.
  if (smoothDragStart && pressed) {
    mDragStarted = false;
    mDragStartOffset = glm::vec2(0);
  }
  if (!IsActiveAndEnabled()) return;
  // -10 means that no touch owns the drag. Only the touch that owns it gives it up on release.
  if (!pressed && mDragID == UICamera::currentTouchID) mDragID = -10;
  // The content may have changed since it was last measured, so shouldMove has to see fresh
  // bounds.
  mCalculatedBounds = false;
  mShouldMove = shouldMove();
  if (!mShouldMove) return;
  mPressed = pressed;
  if (pressed) {
    mMomentum = glm::vec3(0);
    mScroll = 0;
    DisableSpring();
    mLastPos = glm::dvec3(0);
    // The plane is fixed for the whole drag; following the moving content would disturb the steps
    // measured on it.
    mPlaneOrigin = mTrans->Position();
    mPlaneNormal = mTrans->TransformDirection({0, 0, -1});
    // Momentum can leave fractions in both the clip offset and the position, so both are rounded
    // before the drag builds on them.
    if (UIPanel* p = mPanel.Get()) {
      glm::vec2 co = p->clipOffset();
      p->SetClipOffset({PralMath::Round(co.x), PralMath::Round(co.y)});
    }
    glm::dvec3 local = mTrans->LocalPosition();
    local.x = PralMath::RoundToInt(local.x);
    local.y = PralMath::RoundToInt(local.y);
    mTrans->SetLocalPosition(local);
    if (!smoothDragStart) {
      mDragStarted = true;
      mDragStartOffset = glm::vec2(0);
      if (onDragStarted) onDragStarted();
    }
    if (UICamera::currentTouch != nullptr) PlaneHit(UICamera::currentTouch->pos, mLastPos);
  } else {
    // Centring on a child takes the place of the check against the edges.
    if (centerOnChild) {
      centerOnChild->Recenter();
    } else if (restrictWithinPanel && mPanel && mPanel->hasClipping()) {
      RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(),
                           canMoveVertically());
    }
    if (mDragStarted && onDragFinished) onDragFinished();
    if (!mShouldMove && onStoppedMoving) onStoppedMoving();
  }
}

void UIScrollView::Drag() {
  if (!mPressed || !IsActiveAndEnabled() || !mShouldMove) return;
  UICamera::MouseOrTouch* touch = UICamera::currentTouch;
  if (touch == nullptr) return;
  if (mDragID == -10) mDragID = UICamera::currentTouchID;
  touch->clickNotification = UICamera::ClickNotification::BasedOnDelta;
  if (smoothDragStart && !mDragStarted) {
    mDragStarted = true;
    // What the finger covered before the drag began is taken off every later position too. The
    // first step is therefore zero, and the content does not jump to catch up.
    mDragStartOffset = touch->totalDelta;
    if (onDragStarted) onDragStarted();
    // The drag begins here: where the finger is now, less what it moved to start the drag.
    PlaneHit(touch->pos - mDragStartOffset, mLastPos);
  }
  glm::dvec3 current;
  if (!PlaneHit(touch->pos - mDragStartOffset, current)) return;
  glm::dvec3 step = current - mLastPos;
  mLastPos = current;
  glm::vec3 offset = glm::vec3(step);
  if (offset != glm::vec3(0)) {
    // The step is in world space but the movement limits apply to the view's own axes, so it is
    // converted, filtered and converted back. This keeps a rotated view moving along its own
    // direction.
    glm::dvec3 local = glm::inverse(glm::dmat3(mTrans->LocalToWorld())) * step;
    switch (movement) {
      case Movement::Horizontal: local.y = local.z = 0; break;
      case Movement::Vertical: local.x = local.z = 0; break;
      case Movement::Unrestricted: local.z = 0; break;
      case Movement::Custom:
        local.x *= customMovement.x;
        local.y *= customMovement.y;
        local.z = 0;
        break;
    }
    offset = glm::vec3(glm::dmat3(mTrans->LocalToWorld()) * local);
  }
  if (dragEffect == DragEffect::None) {
    mMomentum = glm::vec3(0);
  } else {
    // From rest, a step of 10 with a `momentumAmount` of 35 sets the target to 3.5 and leaves a
    // momentum of 2.345.
    glm::vec3 target = mMomentum + offset * (kMomentumShare * momentumAmount);
    mMomentum = mMomentum + (target - mMomentum) * kMomentumFollow;
  }
  if (!iOSDragEmulation || dragEffect != DragEffect::MomentumAndSpring) {
    MoveAbsolute(offset);
  } else {
    Bounds b = bounds();
    glm::vec3 constraint =
        mPanel ? mPanel->CalculateConstrainOffset(glm::vec2(b.min()), glm::vec2(b.max()))
               : glm::vec3(0);
    // A correction of one unit or less does not count as past the edge, so small inaccuracies do
    // not halve the drag.
    if (glm::length(constraint) > 1) {
      MoveAbsolute(offset * kRubberBand);
      mMomentum *= kRubberBand;
    } else {
      MoveAbsolute(offset);
    }
  }
  // Effects without a spring can stop hard at the edge during the drag itself; the springing one
  // is pulled back after release.
  if (restrictWithinPanel && mPanel && mPanel->clipping() != UIPanel::Clipping::None &&
      dragEffect != DragEffect::MomentumAndSpring && constrainOnDrag) {
    RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
  }
}

void UIScrollView::Scroll(float delta) {
  if (!IsActiveAndEnabled() || scrollWheelFactor == 0) return;
  DisableSpring();
  // The wheel measures the content anew, as a press does: rows added while the view showed (a
  // stack that came into an open bag) are within its reach.
  mCalculatedBounds = false;
  mShouldMove = mShouldMove || shouldMove();
  // Turning the wheel the other way drops what was left, so the content reverses at once and does
  // not first use up the old amount.
  if ((delta > 0) != (mScroll > 0)) mScroll = 0;
  mScroll += delta * scrollWheelFactor;
}

void UIScrollView::Update() {
  if (mUpdateScrollbars) {
    mUpdateScrollbars = false;
    UpdateScrollbars(true);
  }
}

void UIScrollView::LateUpdate() {
  // Unscaled time lets the content go on gliding while the game is paused.
  float delta = static_cast<float>(Scene().GetTime().UnscaledDeltaTime());
  if (!mShouldMove) return;
  if (!mPressed) {
    if (glm::length(mMomentum) > kStoppedMomentum || mScroll != 0) {
      glm::dvec3 wheel(0);
      if (movement == Movement::Horizontal) {
        wheel = {mScroll * kWheelStep, 0, 0};
      } else if (movement == Movement::Vertical) {
        wheel = {0, mScroll * kWheelStep, 0};
      } else if (movement == Movement::Unrestricted) {
        wheel = {mScroll * kWheelStep, mScroll * kWheelStep, 0};
      } else {
        wheel = {mScroll * customMovement.x * kWheelStep, mScroll * customMovement.y * kWheelStep,
                 0};
      }
      // The wheel's step is in the view's own units, as the momentum is in the world's.
      mMomentum -= glm::vec3(mTrans->TransformDirection(wheel));
      mScroll = PralMath::SpringLerp(mScroll, 0, kWheelDecay * faster, delta);
      // Gives this frame's distance and weakens `mMomentum` itself, which is why the pressed
      // branch below can call it and drop the result.
      glm::vec3 offset = PralMath::SpringDampen(mMomentum, dampenStrength / faster, delta);
      MoveAbsolute(offset);
      if (restrictWithinPanel && mPanel && mPanel->clipping() != UIPanel::Clipping::None) {
        if (centerOnChild && centerOnChild->IsActiveAndEnabled()) {
          // With a page threshold set the glide ends here; without one the view recentres as it
          // moves.
          if (centerOnChild->nextPageThreshold != 0) {
            mMomentum = glm::vec3(0);
            mScroll = 0;
          } else {
            centerOnChild->Recenter();
          }
        } else {
          RestrictWithinBounds(false, canMoveHorizontally(), canMoveVertically());
        }
      }
      if (onMomentumMove) onMomentumMove();
    } else {
      mScroll = 0;
      mMomentum = glm::vec3(0);
      // A spring still at work is moving the content, so the stop is reported only once it has
      // ended.
      if (Ref<SpringPanel> sp = GetComponent<SpringPanel>(); sp && sp->Enabled()) return;
      mShouldMove = false;
      if (onStoppedMoving) onStoppedMoving();
    }
  } else {
    mScroll = 0;
    // Only the fading matters here: a finger that rests before letting go leaves little momentum,
    // and the content is not flung.
    PralMath::SpringDampen(mMomentum, kHeldDampen, delta);
  }
}

}  // namespace vt::ui
