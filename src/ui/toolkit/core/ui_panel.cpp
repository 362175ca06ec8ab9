/*
 * Keeps a global list of panels in drawing order and, once per frame, brings their widgets and
 * draw calls up to date. One panel's late update does the work for the whole list: a first pass
 * refreshes each panel's matrix, widgets and draw calls, a second hands out render queues in list
 * order. Many setters only raise flags such as `mRebuild` or `mResized`, or set a remembered frame
 * number to -1, and leave the work to that update. Clipping is resolved by walking up the chain of
 * parent panels, so that chain has to be refreshed whenever the hierarchy changes.
 */
#include "ui/toolkit/core/ui_panel.h"

#include <algorithm>

#include <cmath>
#include <limits>
#include "base/numbers.h"
#include "engine/time/clock.h"
#include "ui/toolkit/core/better_list.h"

#include "engine/scene/instance_id.h"
#include "engine/scene/scene.h"
#include "ui/toolkit/controls/spring_position.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_layout.h"
#include "ui/toolkit/core/ui_panel_container.h"
#include "ui/toolkit/core/ui_root.h"

namespace vt::ui {
namespace {

// How firmly a target that is not constrained at once springs back inside.
constexpr float kConstrainSpring = 13;

// Differences up to `kClipEpsilon` count as equal, so a region computed again with slight rounding
// does not mark the panel as resized.
bool ClipRegionDiffers(const glm::vec4& a, const glm::vec4& b) {
  for (int i = 0; i < 4; ++i) {
    if (std::abs(a[i] - b[i]) > UIPanel::kClipEpsilon) return true;
  }
  return false;
}

}  // namespace

std::vector<Ref<UIPanel>>& UIPanel::list() {
  return sList;
}

UIPanel::UIPanel() = default;
UIPanel::~UIPanel() = default;

// Ranks by drawn depth, then order key, then instance id, so two different panels tie only if all
// three match. A null on either side compares as equal.
int UIPanel::CompareFunc(const Ref<UIPanel>& a, const Ref<UIPanel>& b) {
  UIPanel* pa = a.Get();
  UIPanel* pb = b.Get();
  if (pa == pb || pa == nullptr || pb == nullptr) return 0;
  const int da = pa->DrawnDepth();
  const int db = pb->DrawnDepth();
  if (da != db) return da < db ? -1 : 1;
  int oa = pa->OrderKey();
  int ob = pb->OrderKey();
  if (oa != ob) return oa < ob ? -1 : 1;
  int ia = pa->cacheInstanceId();
  int ib = pb->cacheInstanceId();
  return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

// An order of -1 means that none was given. Keys set by `BringToFront` come from the same sequence
// as instance ids, so both kinds can be compared directly.
int UIPanel::OrderKey() {
  return mOrder != -1 ? mOrder : cacheInstanceId();
}

// Drops null references first, because the comparison dereferences both sides. Each drawn depth is
// recorded before the sort, so the comparison reads fixed numbers, and `UpdateAllPanels` can later
// tell from the record that a panel's depth has changed since.
void UIPanel::SortPanels(std::vector<Ref<UIPanel>>& panels) {
  std::erase_if(panels, [](const Ref<UIPanel>& p) { return !p; });
  for (const Ref<UIPanel>& panel : panels) panel->mSortedDepth = panel->DrawnDepth();
  StableSort(panels.begin(), panels.end(), [](const Ref<UIPanel>& a, const Ref<UIPanel>& b) {
    UIPanel* pa = a.Get();
    UIPanel* pb = b.Get();
    if (pa->mSortedDepth != pb->mSortedDepth) return pa->mSortedDepth < pb->mSortedDepth;
    int oa = pa->OrderKey();
    int ob = pb->OrderKey();
    if (oa != ob) return oa < ob;
    return pa->cacheInstanceId() < pb->cacheInstanceId();
  });
}

namespace {
void SortList(std::vector<Ref<UIPanel>>& panels) {
  UIPanel::SortPanels(panels);
}
}  // namespace

// The lift is stored under the root object's id and applies to the panels below it. Setting the
// same value again returns early, which spares the sort and the layout notice.
void UIPanel::SetStackLift(engine::SceneObject& root, int lift) {
  auto found = sStackLifts.find(root.Id());
  if (found != sStackLifts.end() && found->second == lift) return;
  sStackLifts[root.Id()] = lift;
  SortList(list());
  NotePanelLayoutChanged();
}

void UIPanel::ClearStackLift(engine::SceneObject& root) {
  ClearStackLift(root.Id());
}

void UIPanel::ClearStackLift(int rootId) {
  if (sStackLifts.erase(rootId) == 0) return;
  SortList(list());
  NotePanelLayoutChanged();
}

// Walks from the panel's own object up to the root and takes the first lift it meets. A nested
// lift therefore replaces the outer one: 10 set inside a tree lifted by 100 gives 10, not 110.
int UIPanel::StackLift() const {
  if (sStackLifts.empty()) return 0;
  for (const engine::Transform* t = &Object().GetTransform(); t != nullptr; t = t->Parent()) {
    auto found = sStackLifts.find(t->Object().Id());
    if (found != sStackLifts.end()) return found->second;
  }
  return 0;
}

// Works on its own copy of the list, sorted first so that the fresh ids follow the current drawing
// order. The order key only breaks ties, so a panel stays behind those with a greater drawn depth.
void UIPanel::BringToFront(std::vector<Ref<UIPanel>> panels) {
  SortList(panels);
  if (panels.empty()) return;
  // Fresh ids come after every id given so far, objects' included, so the panels rank as new
  // ones would, in the order they had.
  for (const Ref<UIPanel>& panel : panels) panel->mOrder = engine::NewInstanceId();
  SortList(list());
  NotePanelLayoutChanged();
}

void UIPanel::SetDepth(int value) {
  if (mDepth == value) return;
  mDepth = value;
  SortList(list());
}

void UIPanel::SetSortingOrder(int value) {
  if (mSortingOrder == value) return;
  mSortingOrder = value;
  UpdateDrawCalls(0);
}

void UIPanel::SetSortingLayerName(const std::string& value) {
  if (mSortingLayerName == value) return;
  mSortingLayerName = value;
  UpdateDrawCalls(0);
}

void UIPanel::SetAlpha(float value) {
  // Clamping comes before the comparison, so setting 1.5 on a panel that is already at 1 changes
  // nothing.
  float a = std::clamp(value, 0.0f, 1.0f);
  if (mAlpha == a) return;
  bool wasVisible = mAlpha > kMinVisibleAlpha;
  mAlphaFrameID = -1;
  mResized = true;
  mAlpha = a;
  for (const Ref<UIWidget>& w : widgets) {
    if (UIWidget* widget = w.Get()) widget->Invalidate(false);
  }
  for (int i = 0; i < mChildren.size; ++i) {
    if (UIRect* child = mChildren.buffer[i].Get()) child->Invalidate(true);
  }
  // Only crossing the visibility threshold, in either direction, asks for a full rebuild; other
  // fades go through the widgets invalidated above.
  if (wasVisible != (mAlpha > kMinVisibleAlpha)) mRebuild = true;
}

// Multiplies alphas up the parent chain once per frame and keeps the product: 0.5 under a parent
// whose final alpha is 0.5 gives 0.25. Setting `mAlphaFrameID` to -1 forces a new product within
// the same frame.
float UIPanel::CalculateFinalAlpha(int frameID) {
  if (mAlphaFrameID != frameID) {
    mAlphaFrameID = frameID;
    UIRect* p = parent().Get();
    finalAlpha = p != nullptr ? p->CalculateFinalAlpha(frameID) * mAlpha : mAlpha;
  }
  return finalAlpha;
}

void UIPanel::SetClipping(Clipping value) {
  if (mClipping == value) return;
  mResized = true;
  mClipping = value;
  mMatrixFrame = -1;
}

// Counts this panel too: a clipping panel inside one clipping parent gives 2.
int UIPanel::clipCount() const {
  int count = 0;
  for (const UIPanel* p = this; p != nullptr; p = p->mParentPanel.Get()) {
    if (p->hasClipping()) ++count;
  }
  return count;
}

void UIPanel::SetClipOffset(const glm::vec2& value) {
  // Both axes must be within the tolerance for the move to be ignored. The stored offset stays as
  // it was in that case, so a run of tiny steps adds up until it passes the tolerance.
  if (std::abs(mClipOffset.x - value.x) <= kClipEpsilon &&
      std::abs(mClipOffset.y - value.y) <= kClipEpsilon) {
    return;
  }
  mClipOffset = value;
  InvalidateClipping();
  if (onClipMove) onClipMove(*this);
}

// Each level looks for panels whose direct parent is this one and recurses into them, so
// grandchildren are reached as well. Only panels in the global list are found.
void UIPanel::InvalidateClipping() {
  mResized = true;
  mMatrixFrame = -1;
  // Panels inside this one clip by this one's rectangle too.
  for (const Ref<UIPanel>& p : list()) {
    if (UIPanel* panel = p.Get();
        panel != nullptr && panel != this && panel->mParentPanel.Get() == this) {
      panel->InvalidateClipping();
    }
  }
}

void UIPanel::SetBaseClipRegion(const glm::vec4& value) {
  if (!ClipRegionDiffers(mClipRange, value)) return;
  mResized = true;
  mClipRange = value;
  mMatrixFrame = -1;
  if (onUpdateScroll) onUpdateScroll();
  if (onClipMove) onClipMove(*this);
}

void UIPanel::SetClipSoftness(const glm::vec2& value) {
  if (mClipSoftness == value) return;
  mClipSoftness = value;
  mResized = true;
}

// With clipping the size is the clip region's width and height. Without it the panel spans the
// screen, scaled by the root's pixel size adjustment when there is a root.
glm::vec2 UIPanel::GetViewSize() {
  if (mClipping != Clipping::None) return {mClipRange.z, mClipRange.w};
  glm::vec2 size = PralTools::screenSize(Scene());
  if (Ref<UIRoot> r = root()) size *= r->pixelSizeAdjustment();
  return size;
}

// Gives centre x, centre y, width and height in the panel's space. An unclipped panel is centred
// on its anchor camera, brought into that space, or on its own origin when there is no camera.
glm::vec4 UIPanel::finalClipRegion() {
  glm::vec2 size = GetViewSize();
  if (mClipping != Clipping::None) {
    return {mClipRange.x + mClipOffset.x, mClipRange.y + mClipOffset.y, size.x, size.y};
  }
  glm::vec4 cr(0, 0, size.x, size.y);
  if (engine::Camera* cam = anchorCamera()) {
    glm::dvec3 local = cachedTransform().InverseTransformPoint(cam->GetTransform().Position());
    cr.x = static_cast<float>(local.x);
    cr.y = static_cast<float>(local.y);
  }
  return cr;
}

glm::vec3 UIPanel::CalculateConstrainOffset(const glm::vec2& min, const glm::vec2& max) {
  glm::vec4 cr = finalClipRegion();
  float offsetX = cr.z * 0.5f;
  float offsetY = cr.w * 0.5f;
  glm::vec2 minRect(min.x, min.y);
  glm::vec2 maxRect(max.x, max.y);
  glm::vec2 minArea(cr.x - offsetX, cr.y - offsetY);
  glm::vec2 maxArea(cr.x + offsetX, cr.y + offsetY);
  // The soft border comes off both sides: a region 200 wide centred on 0 with a softness of 10
  // leaves -90 to 90.
  if (softBorderPadding && mClipping == Clipping::SoftClip) {
    minArea += mClipSoftness;
    maxArea -= mClipSoftness;
  }
  return glm::vec3(PralMath::ConstrainRect(minRect, maxRect, minArea, maxArea), 0);
}

// The corners run bottom left, top left, top right, bottom right, an order that `GetSides` depends
// on.
const std::array<glm::vec3, 4>& UIPanel::localCorners() {
  if (mClipping == Clipping::None) {
    glm::vec2 size = GetViewSize();
    glm::vec4 cr = finalClipRegion();
    float x0 = cr.x - size.x * 0.5f;
    float y0 = cr.y - size.y * 0.5f;
    mCorners = {glm::vec3(x0, y0, 0), glm::vec3(x0, y0 + size.y, 0),
                glm::vec3(x0 + size.x, y0 + size.y, 0), glm::vec3(x0 + size.x, y0, 0)};
    return mCorners;
  }
  float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
  float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
  float x1 = x0 + mClipRange.z;
  float y1 = y0 + mClipRange.w;
  mCorners = {glm::vec3(x0, y0, 0), glm::vec3(x0, y1, 0), glm::vec3(x1, y1, 0),
              glm::vec3(x1, y0, 0)};
  return mCorners;
}

// Overwrites the array that `localCorners` returns, as both share `mCorners`. A reference kept
// from one call changes with the next call of either, so copy the corners if they must last.
const std::array<glm::vec3, 4>& UIPanel::worldCorners() {
  localCorners();
  engine::Transform& t = cachedTransform();
  for (glm::vec3& c : mCorners) c = glm::vec3(t.TransformPoint(glm::dvec3(c)));
  return mCorners;
}

// Averaging neighbouring corners gives the midpoints of the left, top, right and bottom edges, in
// that order. `OnAnchor` reads the sides of its targets by the same indices.
const std::array<glm::vec3, 4>& UIPanel::GetSides(engine::Transform* relativeTo) {
  const std::array<glm::vec3, 4>& c = worldCorners();
  std::array<glm::vec3, 4> world = {(c[0] + c[1]) * 0.5f, (c[1] + c[2]) * 0.5f,
                                    (c[2] + c[3]) * 0.5f, (c[3] + c[0]) * 0.5f};
  for (int i = 0; i < 4; ++i) {
    mSides[i] = relativeTo != nullptr
                    ? glm::vec3(relativeTo->InverseTransformPoint(glm::dvec3(world[i])))
                    : world[i];
  }
  return mSides;
}

void UIPanel::Invalidate(bool includeChildren) {
  mAlphaFrameID = -1;
  UIRect::Invalidate(includeChildren);
}

// Rounds the position to whole units and brings the size down to an even number of at least 2, so
// that half of it is whole too: a width of 101.4 becomes 101, then 100. The point given becomes
// the centre of the clip region, not a corner.
void UIPanel::SetRect(float x, float y, float width, float height) {
  int finalWidth = SaturateToInt32(std::floor(width + 0.5f));
  int finalHeight = SaturateToInt32(std::floor(height + 0.5f));
  finalWidth = (finalWidth >> 1) << 1;
  finalHeight = (finalHeight >> 1) << 1;
  engine::Transform& t = cachedTransform();
  glm::dvec3 pos = t.LocalPosition();
  pos.x = std::floor(x + 0.5f);
  pos.y = std::floor(y + 0.5f);
  if (finalWidth < 2) finalWidth = 2;
  if (finalHeight < 2) finalHeight = 2;
  SetBaseClipRegion(glm::vec4(pos.x, pos.y, finalWidth, finalHeight));
}

void UIPanel::ParentHasChanged() {
  UIRect::ParentHasChanged();
  engine::Transform* up = cachedTransform().Parent();
  // The search starts at the parent because starting at the panel's own object would find this
  // panel itself.
  mParentPanel = up != nullptr ? up->Object().GetComponentInParent<UIPanel>() : nullptr;
}

// Tests a point against this panel's own clip area only; parents are not asked. A point on the
// edge counts as inside.
bool UIPanel::IsVisible(const glm::vec3& worldPos) {
  if (mAlpha < kMinVisibleAlpha) return false;
  if (mClipping == Clipping::None || mClipping == Clipping::ConstrainButDontClip) return true;
  UpdateTransformMatrix();
  glm::vec3 pos = glm::vec3(worldToLocal * glm::vec4(worldPos, 1));
  return pos.x >= mMin.x && pos.y >= mMin.y && pos.x <= mMax.x && pos.y <= mMax.y;
}

bool UIPanel::IsVisible(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                        const glm::vec3& d) {
  UpdateTransformMatrix();
  glm::vec3 p[4] = {
      glm::vec3(worldToLocal * glm::vec4(a, 1)), glm::vec3(worldToLocal * glm::vec4(b, 1)),
      glm::vec3(worldToLocal * glm::vec4(c, 1)), glm::vec3(worldToLocal * glm::vec4(d, 1))};
  // The box around the four corners is tested, not the corners one by one. A widget larger than
  // the clip area, with each corner outside it, therefore still counts as visible.
  glm::vec2 lo(p[0]), hi(p[0]);
  for (const glm::vec3& v : p) {
    lo = glm::min(lo, glm::vec2(v));
    hi = glm::max(hi, glm::vec2(v));
  }
  // Visible unless wholly to one side of the clip rectangle.
  return !(hi.x < mMin.x || hi.y < mMin.y || lo.x > mMax.x || lo.y > mMax.y);
}

bool UIPanel::IsVisible(UIWidget& w) {
  UIPanel* p = this;
  while (p != nullptr) {
    // A panel that does not clip is passed over, its alpha included, unless the widget asks to be
    // hidden off screen.
    if ((p->mClipping == Clipping::None || p->mClipping == Clipping::ConstrainButDontClip) &&
        !w.hideIfOffScreen) {
      p = p->mParentPanel.Get();
      continue;
    }
    if (p->mAlpha < kMinVisibleAlpha) return false;
    if (p->mClipping != Clipping::None && p->mClipping != Clipping::ConstrainButDontClip) {
      const std::array<glm::vec3, 4>& c = w.worldCorners();
      if (!p->IsVisible(c[0], c[1], c[2], c[3])) return false;
    }
    p = p->mParentPanel.Get();
  }
  return true;
}

// Stricter than `IsVisible`: all four corners must lie inside each clipping panel up the chain, so
// a widget that is half scrolled out fails. Alpha plays no part here.
bool UIPanel::IsVisibleAll(UIWidget& w) {
  for (UIPanel* p = this; p != nullptr; p = p->mParentPanel.Get()) {
    bool clips = p->mClipping != Clipping::None && p->mClipping != Clipping::ConstrainButDontClip;
    if (!clips && !w.hideIfOffScreen) continue;
    if (!clips) continue;
    p->UpdateTransformMatrix();
    const std::array<glm::vec3, 4>& c = w.worldCorners();
    for (const glm::vec3& corner : c) {
      glm::vec3 pos = glm::vec3(p->worldToLocal * glm::vec4(corner, 1));
      if (pos.x < p->mMin.x || pos.y < p->mMin.y || pos.x > p->mMax.x || pos.y > p->mMax.y) {
        return false;
      }
    }
  }
  return true;
}

// The walk starts at the widget's own panel, so widgets in nested panels count as affected too.
bool UIPanel::Affects(UIWidget& w) const {
  for (UIPanel* p = w.panel.Get(); p != nullptr; p = p->mParentPanel.Get()) {
    if (p == this) return true;
  }
  return false;
}

void UIPanel::SetDirty() {
  for (const Ref<UIDrawCall>& dc : drawCalls) {
    if (UIDrawCall* call = dc.Get()) call->isDirty = true;
  }
  Invalidate(true);
}

void UIPanel::Refresh() {
  mRebuild = true;
  // Forgetting the last update's frame lets the shared update run again within the current one.
  // That run goes through the whole list, not just this panel.
  mUpdateFrame = -1;
  if (list().empty()) return;
  UIPanel* first = list().front().Get();
  if (first != nullptr) first->LateUpdate();
}

void UIPanel::SortWidgets() {
  mSortWidgets = false;
  StableSort(widgets.begin(), widgets.end(), [](const Ref<UIWidget>& a, const Ref<UIWidget>& b) {
    return UIWidget::PanelCompareFunc(a, b) < 0;
  });
}

void UIPanel::AddWidget(UIWidget& w) {
  mUpdateScroll = true;
  Ref<UIWidget> ref(&w);
  if (std::find(widgets.begin(), widgets.end(), ref) == widgets.end()) {
    // A place can only be searched for in a sorted list. While a sort is still due, the newcomer
    // is appended and the whole list sorted instead.
    if (widgets.empty() || mSortWidgets) {
      widgets.push_back(ref);
      if (mSortWidgets) SortWidgets();
    } else {
      // Most widgets arrive in depth order: look for the place from the end.
      auto it = widgets.end();
      while (it != widgets.begin() && UIWidget::PanelCompareFunc(ref, *(it - 1)) < 0) --it;
      widgets.insert(it, ref);
    }
  }
  FindDrawCall(w);
  w.OnAddToPanel(*this);
  if (mCache) w.SetIsCache(true);
}

void UIPanel::RemoveWidget(UIWidget& w) {
  Ref<UIWidget> ref(&w);
  auto it = std::find(widgets.begin(), widgets.end(), ref);
  if (it == widgets.end()) return;
  widgets.erase(it);
  if (UIDrawCall* dc = w.drawCall.Get()) {
    int depth = w.depth();
    // A widget at either end of the call's depth range may be what set that range, so the calls
    // are built again. In a call spanning depths 3 to 7, removing a widget at 5 only marks the
    // call dirty.
    if (depth == dc->depthStart || depth == dc->depthEnd) mRebuild = true;
    dc->isDirty = true;
    w.drawCall = nullptr;
  }
  w.OnRemoveFromPanel(*this);
}

void UIPanel::RemoveAllWidgets() {
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (UIWidget* w = it->Get()) {
      if (UIDrawCall* dc = w->drawCall.Get()) dc->isDirty = true;
      w->drawCall = nullptr;
    }
  }
  widgets.clear();
  mRebuild = true;
}

void UIPanel::RemoveAllChildren() {
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (UIWidget* w = it->Get()) w->RemoveAllChildren();
  }
  UIRect::RemoveAllChildren();
}

void UIPanel::UpdateLayers() {
  int layer = Object().Layer();
  if (mLayer == layer) return;
  mLayer = layer;
  for (const Ref<UIWidget>& ref : widgets) {
    if (UIWidget* w = ref.Get(); w != nullptr && w->Object().Layer() != layer) {
      w->Object().SetLayer(layer);
    }
  }
  ResetAnchors();
  mCam = nullptr;
}

void UIPanel::UpdateWidgets() {
  int frame = Frame();
  bool forceVisible = mForced;
  bool clips = hasCumulativeClipping();
  // Indexing with the size read anew each round keeps the loop valid if a widget's update changes
  // the list.
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    UIWidget* w = widgets[i].Get();
    if (w == nullptr || w->panel.Get() != this || !w->Enabled()) continue;
    // Widgets keep themselves up to date here rather than in their own hooks, so that a moved
    // panel or a changed clip is seen by all of them in the same frame.
    // The clip test is redone when something moved; the alpha test every frame, since a widget
    // that fades in from nothing (a toggle's mark) must start drawing where it stands.
    bool moved = w->UpdateTransform(frame) || mResized || mHasMoved;
    bool byAlpha = forceVisible || w->CalculateFinalAlpha(frame) > kMinVisibleAlpha;
    // A widget at rest keeps its last clip result. Forced panels, and those with no clipping on
    // them or above, pass without the corner test.
    bool byPanel = moved ? forceVisible || !clips || IsVisible(*w) : !w->isCulledByPanel();
    if (w->UpdateVisibility(byAlpha, byPanel)) mRebuild = mRebuild || !w->drawCall;
    if (w->UpdateGeometry(frame)) {
      // With a rebuild pending, `UpdateSelf` goes on to fill all draw calls, so looking after a
      // single one here would be wasted.
      if (!mRebuild) {
        if (UIDrawCall* dc = w->drawCall.Get()) {
          dc->isDirty = true;
        } else {
          FindDrawCall(*w);
        }
      }
    }
  }
  // Cleared only after the loop, because the test for each widget reads it.
  mResized = false;
}

// More than a query: the second pass of `UpdateAllPanels` reads the stored result. Turning valid
// again asks for a rebuild, because the draw calls were destroyed while the panel was invalid.
bool UIPanel::IsValid() {
  engine::Camera* cam = anchorCamera();
  bool valid = (cam == nullptr || cam->IsActiveAndEnabled()) && !widgets.empty();
  if (valid && !mValid) mRebuild = true;
  mValid = valid;
  return valid;
}

// The order matters: widgets are tested against the refreshed matrix, and their updates decide
// whether all draw calls are filled again or only the dirty ones.
void UIPanel::UpdateSelf() {
  UpdateTransformMatrix();
  UpdateLayers();
  UpdateWidgets();
  if (mRebuild) {
    mRebuild = false;
    FillAllDrawCalls();
  } else {
    FillDirtyDrawCalls();
    // The flag is read again because filling the dirty calls may raise it. Clearing it before the
    // full fill lets a request made during that fill survive until the next update.
    if (mRebuild) {
      mRebuild = false;
      FillAllDrawCalls();
    }
  }
  if (mUpdateScroll) {
    // Cleared before the callback, so that a widget added by the callback raises it again for the
    // next update.
    mUpdateScroll = false;
    if (onUpdateScroll) onUpdateScroll();
  }
  mHasMoved = false;
}

void UIPanel::ResetStatics() {
  sList.clear();
  sStackLifts.clear();
  mUpdateFrame = -1;
  sUpdateScene = nullptr;
}

void UIPanel::UpdateAllPanels(int frame) {
  mUpdateFrame = frame;
  std::vector<Ref<UIPanel>>& panels = list();
  // A part or dialog moved under a lifted screen after it was sorted rises with it now.
  bool moved = false;
  for (const Ref<UIPanel>& panel : panels) {
    if (panel && panel->DrawnDepth() != panel->mSortedDepth) moved = true;
  }
  if (moved) {
    SortList(panels);
    NotePanelLayoutChanged();
  }
  for (std::size_t i = 0; i < panels.size(); ++i) {
    UIPanel* p = panels[i].Get();
    if (p == nullptr || p->mCache) continue;
    if (p->IsValid()) {
      p->UpdateSelf();
    } else if (!p->drawCalls.empty()) {
      p->DestroyDrawCalls();
    }
  }
  // Starts after every panel has refilled, so the draw call counts are this frame's. Automatic
  // panels are laid end to end: if the first has 3 calls and the next 2, they start at the base
  // and at base + 3, and the counter ends at base + 5.
  int rq = kFirstUIRenderQueue;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    UIPanel* p = panels[i].Get();
    if (p == nullptr || p->mCache || !p->mValid) continue;
    int calls = static_cast<int>(p->drawCalls.size());
    if (p->renderQueue == RenderQueue::Automatic) {
      p->startingRenderQueue = rq;
      p->UpdateDrawCalls(static_cast<int>(i));
      rq += calls;
    } else if (p->renderQueue == RenderQueue::StartAt) {
      p->UpdateDrawCalls(static_cast<int>(i));
      // A panel with a fixed start keeps it and only pushes the counter past its last call, so
      // automatic panels later in the list land above it. Taking the maximum keeps the counter
      // from going back.
      if (calls != 0) rq = std::max(rq, p->startingRenderQueue + calls);
    } else {
      p->UpdateDrawCalls(static_cast<int>(i));
      // The remaining mode takes up one queue however many calls the panel has.
      if (calls != 0) rq = std::max(rq, p->startingRenderQueue + 1);
    }
  }
}

void UIPanel::LateUpdate() {
  if (mCache) return;
  int frame = Frame();
  // The first panel to get through updates the whole list, and the others return here. The scene
  // is compared as well, since two scenes can be at the same frame number.
  if (mUpdateFrame == frame && sUpdateScene == &Scene()) return;
  sUpdateScene = &Scene();
  engine::Camera* cam = anchorCamera();
  // Returning here leaves `mUpdateFrame` as it was, so a panel with a disabled camera does not
  // claim the frame's update.
  if (cam != nullptr && !cam->IsActiveAndEnabled()) return;
  // A panel whose widgets are all gone still runs the update once, so its draw calls go.
  if (widgets.empty() && drawCalls.empty()) return;
  UpdateAllPanels(frame);
}

// A cached panel keeps its draw calls, hidden rather than destroyed, and the updates skip it.
// Turning the cache off shows the same calls again.
void UIPanel::SetIsCache(bool cache) {
  if (mCache == cache) return;
  mCache = cache;
  for (const Ref<UIWidget>& ref : widgets) {
    if (UIWidget* w = ref.Get()) w->SetIsCache(cache);
  }
  for (const Ref<UIDrawCall>& dc : drawCalls) {
    if (UIDrawCall* call = dc.Get()) call->SetVisible(!cache);
  }
}

// Does nothing once a container is known, so it can be called both on awake and on start; the
// second call catches a container that was not there for the first.
void UIPanel::FindContainer() {
  if (container) return;
  Ref<UIPanelContainer> found = Object().GetComponentInParent<UIPanelContainer>();
  if (found) {
    container = found;
    found->AddPanel(*this);
  }
}

void UIPanel::SetForced(bool forced) {
  if (mForced == forced) return;
  mForced = forced;
  // Makes the next update redo the clip test for each widget; without it, widgets at rest would
  // keep the result from before the change.
  mResized = true;
}

void UIPanel::ConstrainTargetToBounds(engine::Transform& target, bool immediate) {
  engine::Transform* parentTrans = target.Parent();
  Bounds b = PralMath::CalculateRelativeWidgetBounds(parentTrans != nullptr ? parentTrans : &target,
                                                     &target);
  // Into this panel's space, then the offset that brings the bounds inside the clip area.
  glm::vec3 lo = b.min();
  glm::vec3 hi = b.max();
  if (parentTrans != nullptr) {
    glm::dmat4 toPanel = cachedTransform().WorldToLocal() * parentTrans->LocalToWorld();
    lo = glm::vec3(toPanel * glm::dvec4(glm::dvec3(lo), 1));
    hi = glm::vec3(toPanel * glm::dvec4(glm::dvec3(hi), 1));
  }
  // Rotation or negative scale between the two spaces can swap the corners, so minimum and maximum
  // are taken again.
  glm::vec3 offset = CalculateConstrainOffset(glm::min(lo, hi), glm::max(lo, hi));
  if (glm::dot(offset, offset) <= 0) return;
  // The difference of two transformed points turns the offset into a world-space direction, free
  // of the panel's position. The w of 0 below does the same on the way into the parent's space.
  glm::dvec3 worldOffset = cachedTransform().TransformPoint(glm::dvec3(offset)) -
                           cachedTransform().TransformPoint(glm::dvec3(0));
  glm::dvec3 localOffset =
      parentTrans != nullptr ? glm::dvec3(parentTrans->WorldToLocal() * glm::dvec4(worldOffset, 0))
                             : worldOffset;
  glm::dvec3 to = target.LocalPosition() + localOffset;
  if (immediate) {
    target.SetLocalPosition(to);
  } else {
    SpringPosition::Begin(target.Object(), glm::vec3(to), kConstrainSpring)->ignoreTimeScale = true;
  }
}

Ref<UIPanel> UIPanel::Find(engine::Transform& trans, bool createIfMissing, int layer) {
  Ref<UIPanel> found = trans.Object().GetComponentInParent<UIPanel>();
  if (found || !createIfMissing) return found;
  // No panel above: the topmost object of the tree gets one, as a screen's root would have.
  engine::Transform& top = trans.Root();
  found = top.Object().AddComponent<UIPanel>();
  // A negative layer leaves the top object's layer as it is.
  if (layer >= 0) top.Object().SetLayer(layer);
  return found;
}

void UIPanel::OnAwakeRect() {
  engine::Transform* up = cachedTransform().Parent();
  mParentPanel = up != nullptr ? up->Object().GetComponentInParent<UIPanel>() : nullptr;
  FindContainer();
}

void UIPanel::OnStart() {
  mLayer = Object().Layer();
  FindContainer();
}

void UIPanel::OnInit() {
  UIRect::OnInit();
  engine::Transform* up = cachedTransform().Parent();
  mParentPanel = up != nullptr ? up->Object().GetComponentInParent<UIPanel>() : nullptr;
}

void UIPanel::OnEnable() {
  if (mCache) return;
  mRebuild = true;
  mAlphaFrameID = -1;
  mMatrixFrame = -1;
  Ref<UIPanel> self(this);
  std::vector<Ref<UIPanel>>& panels = list();
  // A second entry would make the panel update twice per frame and take up render queues twice.
  if (std::find(panels.begin(), panels.end(), self) == panels.end()) panels.push_back(self);
  SortList(panels);
  UIRect::OnEnable();
  mMatrixFrame = -1;
}

void UIPanel::OnDisable() {
  NotePanelLayoutChanged();
  // A cached panel stays in the list with its draw calls while disabled.
  if (mCache) return;
  DestroyDrawCalls();
  std::vector<Ref<UIPanel>>& panels = list();
  std::erase(panels, Ref<UIPanel>(this));
  mAlphaFrameID = -1;
  mMatrixFrame = -1;
  UIRect::OnDisable();
}

void UIPanel::OnDestroy() {
  NotePanelLayoutChanged();
  if (UIPanelContainer* c = container.Get()) c->RemovePanel(*this);
  // Repeats the clean-up of `OnDisable`, which returns early for a cached panel and leaves both
  // its draw calls and its list entry.
  DestroyDrawCalls();
  std::erase(list(), Ref<UIPanel>(this));
  UIRect::OnDestroy();
}

void UIPanel::OnAnchor() {
  if (mClipping == Clipping::None) return;
  engine::Transform& trans = cachedTransform();
  engine::Transform* parentTrans = trans.Parent();
  glm::vec2 size = GetViewSize();
  glm::vec2 offset(trans.LocalPosition());
  float lt, bt, rt, tt;
  std::array<glm::vec3, 4> sides;
  // Works out an edge in the parent's space. Without a target the current edge stays; a target
  // with sides at 0 and 200, a relative of 0.5 and an absolute of 10 gives 110; a target without
  // sides counts as a point.
  auto horizontal = [&](const AnchorPoint& a, float fallback) {
    if (!a.target) return fallback;
    if (a.GetSides(parentTrans, sides)) {
      return PralMath::Lerp(sides[0].x, sides[2].x, a.relative) + a.absolute;
    }
    return GetLocalPos(a, parentTrans).x + a.absolute;
  };
  auto vertical = [&](const AnchorPoint& a, float fallback) {
    if (!a.target) return fallback;
    if (a.GetSides(parentTrans, sides)) {
      return PralMath::Lerp(sides[3].y, sides[1].y, a.relative) + a.absolute;
    }
    return GetLocalPos(a, parentTrans).y + a.absolute;
  };
  // The fallbacks are the current edges moved into the parent's space: a region 100 wide centred
  // on 0, in a panel at 30, has its left edge at -20.
  lt = horizontal(leftAnchor, mClipRange.x - 0.5f * size.x + offset.x);
  rt = horizontal(rightAnchor, mClipRange.x + 0.5f * size.x + offset.x);
  bt = vertical(bottomAnchor, mClipRange.y - 0.5f * size.y + offset.y);
  tt = vertical(topAnchor, mClipRange.y + 0.5f * size.y + offset.y);
  // The clip region is in the panel's space: take the panel's own place off.
  lt -= offset.x + mClipOffset.x;
  // The clip offset comes off as well, because `localCorners` adds it to the stored region. An
  // anchored edge at 110, with the panel at 30 and a clip offset of 5, is stored as 75.
  rt -= offset.x + mClipOffset.x;
  bt -= offset.y + mClipOffset.y;
  tt -= offset.y + mClipOffset.y;
  float w = rt - lt;
  float h = tt - bt;
  // Leaves room for the soft border on both sides, so a softness of 20 needs a width of at least
  // 40. The floor of 2 also keeps crossed anchors from giving a negative size.
  float minSize = std::max(2.0f, mClipSoftness.x * 2);
  w = std::max(w, minSize);
  h = std::max(h, std::max(2.0f, mClipSoftness.y * 2));
  glm::vec4 region((lt + rt) * 0.5f, (bt + tt) * 0.5f, w, h);
  SetBaseClipRegion(region);
}

}  // namespace vt::ui
