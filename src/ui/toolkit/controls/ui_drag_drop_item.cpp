/*
 * Lets an object be picked up, moved with the pointer and dropped into a container. A drag
 * gesture, a hold timed in Update or a click leads to StartDragging, which drags either this
 * object or a fresh clone. OnDragDropStart lifts the item out of its parent and turns off its
 * button and colliders, OnDragDropMove follows the pointer, and OnDragDropRelease picks the new
 * parent and restores what was turned off. `mDragging` guards each stage, while the shared list
 * `sDragged` holds the items under way and is trimmed by OnDragDropEnd.
 */
#include "ui/toolkit/controls/ui_drag_drop_item.h"

#include <algorithm>
#include <cmath>

#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "ui/toolkit/controls/spring_position.h"
#include "ui/toolkit/controls/ui_button.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::ui {
namespace {

// The drag-scroll component comes back on a frame after the drop, so the release that ended
// the drag does not reach the view.
constexpr int kDragScrollDelayFrames = 1;

}  // namespace

bool UIDragDropItem::IsDragged(const engine::SceneObject& go) {
  // Entries are checked before use because the list is shared and a reference in it may be empty.
  for (const Ref<UIDragDropItem>& item : sDragged) {
    if (item && &item->Object() == &go) return true;
  }
  return false;
}

void UIDragDropItem::Awake() {
  mTrans = &GetTransform();
  mDragScrollView = GetComponent<UIDragScrollView>();
}

void UIDragDropItem::OnPress(bool isPressed) {
  if (!interactable || UICamera::currentTouchID < -1) return;
  if (isPressed) {
    // A repeated press without a release must not restart the hold timer.
    if (mPressed) return;
    mPressed = true;
    // Unscaled time keeps the hold working while the game's time scale is zero. Pressed at 10.0
    // with a delay of 1, the drag begins on the first update after 11.0.
    mDragStartTime = Scene().GetTime().UnscaledTime() + pressAndHoldDelay;
    return;
  }
  if (mPressed) mPressed = false;
  if (mDragging && clickToDrag) {
    // A click-to-drag item is put down by the second press.
  }
}

void UIDragDropItem::Update() {
  if (mEnableDragScrollIn > 0) {
    // Counts down the delay set on release; at zero the drag-scroll component is switched back on,
    // once.
    --mEnableDragScrollIn;
    if (mEnableDragScrollIn == 0) EnableDragScrollView();
  }
  if (restriction == Restriction::PressAndHold && mPressed && !mDragging &&
      mDragStartTime < Scene().GetTime().UnscaledTime()) {
    StartDragging();
  }
}

void UIDragDropItem::OnDragStart() {
  if (!interactable || !IsActiveAndEnabled()) return;
  if (restriction != Restriction::None && restriction != Restriction::PressAndHold) {
    UICamera::MouseOrTouch* touch = UICamera::currentTouch;
    // Without a touch the direction cannot be judged, so no drag starts.
    if (touch == nullptr) return;
    glm::vec2 d = touch->totalDelta;
    // Across the item's axis the drag belongs to the scroll view.
    if (restriction == Restriction::Horizontal && std::abs(d.x) < std::abs(d.y)) return;
    // A total movement of (30, 10) starts a horizontal item and is refused by a vertical one;
    // equal amounts pass both tests.
    if (restriction == Restriction::Vertical && std::abs(d.x) > std::abs(d.y)) return;
  }
  // Such an item starts only from Update once its hold time is over, so moving the pointer earlier
  // does not pick it up.
  if (restriction == Restriction::PressAndHold) return;
  StartDragging();
}

void UIDragDropItem::StartDragging() {
  if (!interactable || mDragging) return;
  if (cloneOnDrag) {
    // This object stays where it is and forgets the press; the clone takes over the drag.
    mPressed = false;
    engine::Transform* parent = mTrans->Parent();
    Ref<engine::SceneObject> clone = Scene().Clone(Object(), parent);
    clone->GetTransform().SetLocalPosition(mTrans->LocalPosition());
    clone->GetTransform().SetLocalRotation(mTrans->LocalRotation());
    clone->GetTransform().SetLocalScale(mTrans->LocalScale());
    Ref<UIDragDropItem> item = clone->GetComponent<UIDragDropItem>();
    if (!item) return;
    // The clone must be an ordinary item, or its release would take the branch that destroys it
    // instead of dropping it.
    item->cloneOnDrag = false;
    item->OnClone(Object());
    // The clone received no press of its own, so the state a press and a started drag would leave
    // is set by hand.
    item->mPressed = true;
    item->mDragging = true;
    item->OnDragDropStart();
    if (UICamera::MouseOrTouch* touch = UICamera::currentTouch) {
      // Redirects the touch in progress to the clone, so that it, not this object, is the one
      // being dragged.
      touch->dragged = clone;
      touch->pressed = clone;
    }
    return;
  }
  mDragging = true;
  OnDragDropStart();
}

void UIDragDropItem::SetCollidersEnabled(bool enabled) {
  for (const Ref<engine::Collider>& c : Object().GetComponents<engine::Collider>()) {
    if (c) c->SetEnabled(enabled);
  }
}

void UIDragDropItem::SetButtonEnabled(bool enabled) {
  if (Ref<UIButton> b = GetComponent<UIButton>()) b->SetEnabled(enabled);
}

void UIDragDropItem::FindContainers() {
  // Reads the parent as it is now: called before the item is lifted it finds the containers being
  // left, and after the drop those being joined.
  engine::Transform* parent = mTrans->Parent();
  mGrid = parent != nullptr ? parent->Object().GetComponent<UIGrid>() : nullptr;
  mTable = parent != nullptr ? parent->Object().GetComponent<UITable>() : nullptr;
}

void UIDragDropItem::OnDragDropStart() {
  Ref<UIDragDropItem> self(this);
  // An item is listed at most once, so the single removal at the end is enough.
  if (std::find(sDragged.begin(), sDragged.end(), self) == sDragged.end()) sDragged.push_back(self);
  SetButtonEnabled(false);
  // With its colliders off, the item does not come between the pointer and the surface it is
  // dropped on.
  SetCollidersEnabled(false);
  if (UIDragScrollView* dsv = mDragScrollView.Get()) dsv->SetEnabled(false);
  // Must come before the move to the drag root, since a drop outside any container returns the
  // item to this parent.
  mParent = mTrans->Parent() != nullptr ? Ref<engine::Transform>(mTrans->Parent()) : nullptr;
  FindContainers();
  // Without a drag root the item stays under its parent while it is dragged.
  if (engine::Transform* root = UIDragDropRoot::root().Get()) mTrans->SetParent(root, true);
  // A running tween or spring would keep writing the position and fight the pointer.
  if (Ref<TweenPosition> tp = GetComponent<TweenPosition>()) tp->SetEnabled(false);
  if (Ref<SpringPosition> sp = GetComponent<SpringPosition>()) sp->SetEnabled(false);
  PralTools::MarkParentAsChanged(Object());
  // Asked for after the item has left, so the grid or table can close the gap.
  if (UIGrid* grid = mGrid.Get()) grid->SetRepositionNow(true);
  if (UITable* table = mTable.Get()) table->SetRepositionNow(true);
}

void UIDragDropItem::OnDrag(glm::vec2 delta) {
  if (!interactable || !mDragging || !IsActiveAndEnabled()) return;
  OnDragDropMove(delta);
}

void UIDragDropItem::OnDragDropMove(glm::vec2 delta) {
  // The finger's step on the screen, brought into the item's parent space through the camera.
  engine::Camera* cam = PralTools::FindCameraForLayer(Scene(), Object().Layer());
  UICamera::MouseOrTouch* touch = UICamera::currentTouch;
  if (cam == nullptr || touch == nullptr) return;
  // Both screen points use the item's own depth. With the pointer at x = 210 after a step of 10,
  // the points for 210 and 200 are converted, and their difference moves the item while keeping
  // the spot where it was grabbed.
  double depth = cam->WorldToScreenPoint(mTrans->Position()).z;
  glm::dvec3 now = cam->ScreenToWorldPoint(glm::dvec3(touch->pos, depth));
  glm::dvec3 before = cam->ScreenToWorldPoint(glm::dvec3(touch->pos - delta, depth));
  mTrans->SetPosition(mTrans->Position() + (now - before));
}

void UIDragDropItem::OnDragEnd() {
  if (!interactable || !IsActiveAndEnabled() || !mDragging) return;
  UICamera::MouseOrTouch* touch = UICamera::currentTouch;
  // The drop surface is what the touch is over, or the hovered object when there is no current
  // touch.
  OnDragDropRelease(touch != nullptr ? touch->current : UICamera::hoveredObject());
}

void UIDragDropItem::OnClick() {
  if (clickToDrag && !mDragging && interactable) {
    int frame = static_cast<int>(Scene().GetTime().FrameCount());
    // A second click in the same frame is ignored, so one frame cannot start the drag twice.
    if (mIgnoreClick == frame) return;
    mIgnoreClick = frame;
    StartDragging();
  }
}

void UIDragDropItem::OnDragDropRelease(const Ref<engine::SceneObject>& surface) {
  if (!cloneOnDrag) {
    for (const Ref<UIDragScrollView>& dsv :
         Object().GetComponentsInChildren<UIDragScrollView>(true)) {
      // The old scroll view may not be the one the item lands in, so the link is cleared before
      // the item gets its new parent.
      if (dsv) dsv->scrollView = nullptr;
    }
    SetButtonEnabled(true);
    SetCollidersEnabled(true);
    Ref<UIDragDropContainer> container =
        surface ? surface->GetComponentInParent<UIDragDropContainer>() : nullptr;
    if (UIDragDropContainer* c = container.Get()) {
      // A container may name another transform to hold its items; otherwise the item goes under
      // the container itself.
      engine::Transform* target = c->reparentTarget ? c->reparentTarget.Get() : &c->GetTransform();
      mTrans->SetParent(target, true);
    } else if (engine::Transform* back = mParent.Get()) {
      mTrans->SetParent(back, true);
    }
    glm::dvec3 pos = mTrans->LocalPosition();
    // The move keeps the world position, so any depth left over from the drag is flattened here.
    pos.z = 0;
    mTrans->SetLocalPosition(pos);
    PralTools::MarkParentAsChanged(Object());
    // Looked up again because the parent may have changed; the layout requests below go to the new
    // grid or table.
    FindContainers();
    mEnableDragScrollIn = kDragScrollDelayFrames;
    if (UIGrid* grid = mGrid.Get()) grid->SetRepositionNow(true);
    if (UITable* table = mTable.Get()) table->SetRepositionNow(true);
  } else {
    Scene().Destroy(Ref<engine::SceneObject>(&Object()));
  }
  // Cleared before OnDragDropEnd, so an OnDisable that follows does not end the drag a second
  // time.
  mDragging = false;
  OnDragDropEnd(surface);
}

void UIDragDropItem::OnDragDropEnd(const Ref<engine::SceneObject>& surface) {
  (void)surface;
  // The item must leave the shared list here, or IsDragged would go on reporting it.
  std::erase(sDragged, Ref<UIDragDropItem>(this));
  mParent = nullptr;
}

void UIDragDropItem::EnableDragScrollView() {
  if (UIDragScrollView* dsv = mDragScrollView.Get()) dsv->SetEnabled(true);
}

void UIDragDropItem::OnDisable() {
  // An item disabled in mid-drag ends it without a drop surface and is not given a new parent.
  if (mDragging) {
    mDragging = false;
    OnDragDropEnd(nullptr);
  }
  mPressed = false;
}

void UIDragDropItem::OnApplicationPause(bool paused) {
  // Losing focus ends a drag where it is.
  if (paused && mDragging) OnDragDropRelease(nullptr);
}

}  // namespace vt::ui
