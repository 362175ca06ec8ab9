/*
 * Keeps the tree of rects and the anchors that tie a rect's edges to other rects, cameras or plain
 * transforms. A rect enters its parent's child list when it looks the parent up, and Invalidate
 * walks that list. ResetAnchors resolves the anchor targets to their rects or cameras before
 * UpdateAnchorsInternal follows them; Update sees to that order and works once a frame. Disabling
 * a rect drops its cached links, unless it is in the cached state.
 */
#include "ui/toolkit/core/ui_rect.h"

#include <cmath>

#include "base/numbers.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_root.h"

namespace vt::ui {
namespace {

glm::vec3 ToVec3(const glm::dvec3& v) {
  return glm::vec3(v);
}

}  // namespace

// Rounds halves upwards: 2.5 becomes 3 and -2.5 becomes -2.
void UIRect::AnchorPoint::Set(float relativeValue, float absoluteValue) {
  relative = relativeValue;
  absolute = SaturateToInt32(std::floor(absoluteValue + 0.5f));
}

void UIRect::AnchorPoint::Set(const Ref<engine::Transform>& t, float relativeValue,
                              float absoluteValue) {
  target = t;
  Set(relativeValue, absoluteValue);
}

void UIRect::AnchorPoint::SetToNearest(float offsetFromStart, float offsetFromMiddle,
                                       float offsetFromEnd) {
  // Picks the edge (0, half or 1) that needs the smallest offset.
  float startDistance = std::abs(offsetFromStart), middleDistance = std::abs(offsetFromMiddle),
        endDistance = std::abs(offsetFromEnd);
  if (startDistance < middleDistance && startDistance < endDistance) {
    Set(0, offsetFromStart);
  } else if (middleDistance < startDistance && middleDistance < endDistance) {
    Set(0.5f, offsetFromMiddle);
  } else {
    Set(1, offsetFromEnd);
  }
}

// The sides run left, top, right, bottom. With left 100, right 300 and relative 0.5, a position of
// 230 lies 30 past the target point at 200, so absolute becomes 30. A target that can't give sides
// through an enabled rect is taken as a point at parentPos, and relative plays no part.
void UIRect::AnchorPoint::SetHorizontal(const glm::vec3& parentPos, float localPos) {
  std::array<glm::vec3, 4> sides;
  if (rect && rect->Enabled() && GetSides(nullptr, sides)) {
    (void)parentPos;
    float targetPos = sides[0].x + (sides[2].x - sides[0].x) * relative;
    absolute = SaturateToInt32(std::floor(localPos - targetPos + 0.5f));
  } else if (target) {
    absolute = SaturateToInt32(std::floor(localPos - parentPos.x + 0.5f));
  }
}

void UIRect::AnchorPoint::SetVertical(const glm::vec3& parentPos, float localPos) {
  std::array<glm::vec3, 4> sides;
  if (rect && rect->Enabled() && GetSides(nullptr, sides)) {
    float targetPos = sides[3].y + (sides[1].y - sides[3].y) * relative;
    absolute = SaturateToInt32(std::floor(localPos - targetPos + 0.5f));
  } else if (target) {
    absolute = SaturateToInt32(std::floor(localPos - parentPos.y + 0.5f));
  }
}

// Asks the rect first, then the camera ResetAnchors found, then one on the target itself. False
// means the target is missing or has neither, and sides is left as it was.
bool UIRect::AnchorPoint::GetSides(engine::Transform* relativeTo,
                                   std::array<glm::vec3, 4>& sides) const {
  if (!target) return false;
  if (UIRect* r = rect.Get()) {
    sides = r->GetSides(relativeTo);
    return true;
  }
  engine::Camera* cam = targetCam.Get();
  if (cam == nullptr) cam = target->Object().GetComponent<engine::Camera>().Get();
  if (cam == nullptr) return false;
  // The camera's view rectangle at the depth of the UI, as the sides of a rect.
  glm::ivec4 px = cam->PixelRect();
  glm::dvec3 bl = cam->ScreenToWorldPoint({px.x, px.y, 0});
  glm::dvec3 tr = cam->ScreenToWorldPoint({px.x + px.z, px.y + px.w, 0});
  glm::dvec3 c = (bl + tr) * 0.5;
  std::array<glm::dvec3, 4> world = {glm::dvec3(bl.x, c.y, c.z), glm::dvec3(c.x, tr.y, c.z),
                                     glm::dvec3(tr.x, c.y, c.z), glm::dvec3(c.x, bl.y, c.z)};
  for (int i = 0; i < 4; ++i) {
    sides[i] = relativeTo != nullptr ? ToVec3(relativeTo->InverseTransformPoint(world[i]))
                                     : ToVec3(world[i]);
  }
  return true;
}

UIRect::UIRect() = default;
UIRect::~UIRect() = default;

engine::Transform& UIRect::cachedTransform() {
  if (mTrans == nullptr) mTrans = &GetTransform();
  return *mTrans;
}

engine::SceneObject& UIRect::cachedSceneObject() {
  if (mGo == nullptr) mGo = &Object();
  return *mGo;
}

int UIRect::cacheInstanceId() {
  if (mInstancxeId == -1) mInstancxeId = static_cast<int>(Object().Id());
  return mInstancxeId;
}

int UIRect::Frame() const {
  return static_cast<int>(Scene().GetTime().FrameCount());
}

// An empty mParent is looked up again, so a destroyed parent doesn't stay cached. The search
// starts one object up and so can't find this rect itself.
Ref<UIRect> UIRect::parent() {
  if (!mParentFound || !mParent) {
    mParentFound = true;
    engine::Transform* up = cachedTransform().Parent();
    mParent = up != nullptr ? up->Object().GetComponentInParent<UIRect>() : nullptr;
    if (UIRect* p = mParent.Get()) {
      Ref<UIRect> self(this);
      if (!p->mChildren.Contains(self)) p->mChildren.Add(self);
    }
  }
  return mParent;
}

// The topmost rect does the search and the rects below ask it. The result is kept even when null,
// until mRootSet is cleared.
Ref<UIRoot> UIRect::root() {
  if (Ref<UIRect> p = parent()) return p->root();
  if (!mRootSet) {
    mRootSet = true;
    mRoot = cachedTransform().Object().GetComponentInParent<UIRoot>();
  }
  return mRoot;
}

engine::Camera* UIRect::anchorCamera() {
  if (!mCam) mCam = PralTools::FindCameraForLayer(Scene(), Object().Layer());
  return mCam.Get();
}

// Reaches the rects listed in mChildren, so a rect that hasn't looked up its parent isn't told.
void UIRect::Invalidate(bool includeChildren) {
  mChanged = true;
  if (!includeChildren) return;
  for (int i = 0; i < mChildren.size; ++i) {
    if (UIRect* child = mChildren.buffer[i].Get()) child->Invalidate(true);
  }
}

// The returned reference is to mSides, which the next call overwrites. With no camera the four
// sides fall together on the rect's own position.
const std::array<glm::vec3, 4>& UIRect::GetSides(engine::Transform* relativeTo) {
  // A rect with no area of its own reports the view of the camera that draws it.
  AnchorPoint view;
  view.target = Ref<engine::Transform>(&cachedTransform());
  engine::Camera* cam = anchorCamera();
  if (cam != nullptr) {
    view.target = Ref<engine::Transform>(&cam->GetTransform());
    view.targetCam = Ref<engine::Camera>(cam);
    if (view.GetSides(relativeTo, mSides)) return mSides;
  }
  glm::vec3 p = relativeTo != nullptr
                    ? ToVec3(relativeTo->InverseTransformPoint(cachedTransform().Position()))
                    : ToVec3(cachedTransform().Position());
  mSides.fill(p);
  return mSides;
}

void UIRect::SetAnchor(const Ref<engine::Transform>& t) {
  leftAnchor.target = t;
  rightAnchor.target = t;
  topAnchor.target = t;
  bottomAnchor.target = t;
  ResetAnchors();
  UpdateAnchors();
}

// Offsets are measured from the target's own edges, so 10, 10, -10, -10 insets the rect by 10 all
// round. A null object clears the targets but still stores the offsets.
void UIRect::SetAnchor(const Ref<engine::SceneObject>& go, int left, int bottom, int right,
                       int top) {
  Ref<engine::Transform> t = go ? Ref<engine::Transform>(&go->GetTransform()) : nullptr;
  leftAnchor.target = t;
  rightAnchor.target = t;
  topAnchor.target = t;
  bottomAnchor.target = t;
  leftAnchor.relative = 0;
  rightAnchor.relative = 1;
  bottomAnchor.relative = 0;
  topAnchor.relative = 1;
  leftAnchor.absolute = left;
  rightAnchor.absolute = right;
  bottomAnchor.absolute = bottom;
  topAnchor.absolute = top;
  ResetAnchors();
  UpdateAnchors();
}

void UIRect::ResetAnchors() {
  mAnchorsCached = true;
  for (AnchorPoint* a : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) {
    // A camera is sought where there is no rect, as GetSides would ask the rect first anyway.
    a->rect = a->target ? a->target->Object().GetComponent<UIRect>() : nullptr;
    a->targetCam =
        a->target && !a->rect ? a->target->Object().GetComponent<engine::Camera>() : nullptr;
  }
  mParentFound = false;
  mAnchorsCached = true;
  mUpdateAnchors = true;
}

void UIRect::ResetAndUpdateAnchors() {
  ResetAnchors();
  if (isAnchoredHorizontally() || isAnchoredVertically()) {
    mUpdateFrame = -1;
    mUpdateAnchors = true;
    UpdateAnchorsInternal(Frame());
  }
}

void UIRect::UpdateAnchors() {
  if (isAnchoredHorizontally() || isAnchoredVertically()) UpdateAnchorsInternal(Frame());
}

void UIRect::UpdateAnchorsInternal(int frame) {
  // Stamped before the targets are followed, so a ring of anchors ends: if A hangs on B and B on
  // A, B finds A already at this frame and doesn't update it again.
  mUpdateFrame = frame;
  bool anchored = false;
  // Targets first follow their own anchors, so that chains of anchors settle in one frame.
  for (AnchorPoint* a : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) {
    if (!a->target) continue;
    anchored = true;
    if (UIRect* r = a->rect.Get(); r != nullptr && r->mUpdateFrame != frame) r->Update();
  }
  if (anchored) OnAnchor();
  // One-time modes stop here; Update then leaves the anchors alone until ResetAnchors or OnEnable
  // sets the flag again.
  if (updateAnchors == AnchorUpdate::OnStart || updateAnchors == AnchorUpdate::OnEnable) {
    mUpdateAnchors = false;
  }
}

glm::vec3 UIRect::GetLocalPos(const AnchorPoint& ac, engine::Transform* trans) {
  if (!ac.target) return glm::vec3(0);
  glm::dvec3 world = ac.target->Position();
  return trans != nullptr ? ToVec3(trans->InverseTransformPoint(world)) : ToVec3(world);
}

void UIRect::ParentHasChanged() {
  mParentFound = false;
  Ref<UIRect> before = mParent;
  mParent = nullptr;
  Ref<UIRect> now = parent();
  if (before != now) {
    if (UIRect* old = before.Get()) old->mChildren.Remove(Ref<UIRect>(this));
    mRootSet = false;
    mRoot = nullptr;
  }
}

void UIRect::RegisterSyncCtrl(const Ref<ISyncCtrl>& ctrl) {
  if (!ctrl) return;
  if (!syncCtrls.Contains(ctrl)) syncCtrls.Add(ctrl);
}

void UIRect::UnRegisterSyncCtrl(const Ref<ISyncCtrl>& ctrl) {
  syncCtrls.Remove(ctrl);
}

void UIRect::OnSyncValue() {
  for (int i = 0; i < syncCtrls.size; ++i) {
    // A copy: a controller may unregister while being told.
    Ref<ISyncCtrl> ctrl = syncCtrls.buffer[static_cast<std::size_t>(i)];
    if (ISyncCtrl* c = ctrl.Get()) c->OnSyncHost(*this);
  }
}

void UIRect::RemoveAllChildren() {
  if (UIRect* p = parent().Get()) p->mChildren.Clear();
}

void UIRect::Awake() {
  mStarted = false;
  mGo = &Object();
  mTrans = &GetTransform();
  OnAwakeRect();
}

void UIRect::OnEnable() {
  if (mCache) return;
  // No frame is numbered -1, so the next Update does its work even if this frame's has run.
  mUpdateFrame = -1;
  if (updateAnchors == AnchorUpdate::OnEnable) {
    mAnchorsCached = false;
    mUpdateAnchors = true;
  }
  // Before Start has run, initialising is left to it, so it isn't done twice.
  if (mStarted) OnInit();
  mUpdateFrame = -1;
}

void UIRect::OnInit() {
  mChanged = true;
  mRootSet = false;
  mParentFound = false;
  // Called for its effect: it puts the rect back in the parent's child list, from which OnDisable
  // removed it.
  parent();
}

void UIRect::OnDisable() {
  if (mCache) return;
  OnDisableRect();
  // Uses the stored link, since parent() could search and register the rect again.
  if (UIRect* p = mParent.Get()) p->mChildren.Remove(Ref<UIRect>(this));
  mParent = nullptr;
  mRoot = nullptr;
  mRootSet = false;
  mParentFound = false;
}

void UIRect::Start() {
  mStarted = true;
  OnInit();
  OnStart();
}

void UIRect::Update() {
  if (!mAnchorsCached) ResetAnchors();
  int frame = Frame();
  // A rect anchored to this one may already have called Update this frame; the second call then
  // skips the work.
  if (mUpdateFrame != frame) {
    if (updateAnchors == AnchorUpdate::OnUpdate || mUpdateAnchors) {
      UpdateAnchorsInternal(frame);
    } else {
      mUpdateFrame = frame;
    }
    OnUpdate();
  }
}

void UIRect::OnDestroy() {
  // A rect destroyed while cached skipped the cleanup in OnDisable, so it leaves the parent's list
  // here.
  if (UIRect* p = mParent.Get()) p->mChildren.Remove(Ref<UIRect>(this));
  syncCtrls.Release();
}

}  // namespace vt::ui
