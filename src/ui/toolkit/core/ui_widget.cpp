/*
 * Keeps a widget's colour, size, pivot and anchored rectangle, and turns them into vertices in the
 * space of the panel that draws it. Setters mostly raise flags: `mChanged` asks for a new fill,
 * `mMoved` for the old vertices to be transformed again. `UpdateTransform` works out the matrix
 * and `UpdateGeometry` then uses up both flags, so an idle widget costs little. Changing the
 * material takes the widget off its panel, and `OnUpdate` puts it back through `CreatePanel`.
 */
#include "ui/toolkit/core/ui_widget.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/numbers.h"
#include "engine/input/collider.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_draw_call.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {
namespace {

// Colour changes below this (squared, over the four channels) are ignored.
constexpr float kColorEpsilon = 1e-10f;
// Final alpha at or below this hides a widget.
constexpr float kMinVisibleAlpha = 0.001f;
// A move of the widget's corners below this (squared) needs no new vertices.
constexpr float kMoveEpsilon = 1e-6f;
// The local position moves only when it changed by more than this (squared).
constexpr float kPositionEpsilon = 0.001f;

// Stays squared to spare the root, so limits compared with it are squared too: 1e-10 stands for a
// distance of 0.00001.
float SquaredDistance(const glm::vec4& a, const glm::vec4& b) {
  glm::vec4 d = a - b;
  return glm::dot(d, d);
}

bool IsLeftPivot(Pivot p) {
  return p == Pivot::TopLeft || p == Pivot::Left || p == Pivot::BottomLeft;
}
bool IsRightPivot(Pivot p) {
  return p == Pivot::TopRight || p == Pivot::Right || p == Pivot::BottomRight;
}
bool IsBottomPivot(Pivot p) {
  return p == Pivot::BottomLeft || p == Pivot::Bottom || p == Pivot::BottomRight;
}
bool IsTopPivot(Pivot p) {
  return p == Pivot::TopLeft || p == Pivot::Top || p == Pivot::TopRight;
}

}  // namespace

UIWidget::UIWidget() = default;
UIWidget::~UIWidget() = default;

void UIWidget::SetColor(const glm::vec4& value) {
  if (SquaredDistance(mColor, value) < kColorEpsilon) return;
  // Children multiply this alpha into their own, so they are invalidated only when alpha changed,
  // not for a mere change of hue.
  bool alphaChanged = mColor.a != value.a;
  mColor = value;
  Invalidate(alphaChanged);
}

void UIWidget::SetColorNoAlpha(float r, float g, float b) {
  if (mColor.r == r && mColor.g == g && mColor.b == b) return;
  mColor.r = r;
  mColor.g = g;
  mColor.b = b;
  Invalidate(false);
}

void UIWidget::SetAlpha(float value) {
  if (mColor.a == value) return;
  mColor.a = value;
  Invalidate(true);
}

// Multiplies alpha up the chain of parents: 0.5 under a parent whose final alpha is 0.5 gives
// 0.25. The result is kept per frame id, so many children asking in one frame walk the chain once;
// `Invalidate` sets the id to -1 to drop the kept value.
float UIWidget::CalculateFinalAlpha(int frameID) {
  if (mAlphaFrameID != frameID) {
    mAlphaFrameID = frameID;
    UIRect* p = parent().Get();
    finalAlpha = p != nullptr ? p->CalculateFinalAlpha(frameID) * mColor.a : mColor.a;
  }
  return finalAlpha;
}

// Hiding stores the alpha and showing restores it: 0.6 becomes 0, then 0.6 again. Hiding twice
// returns early, else the stored value would be overwritten with 0. A widget that was never hidden
// this way but has alpha 0 has nothing stored and comes back at 1.
void UIWidget::SetActive(bool active) {
  if (!active) {
    if (alpha() == 0) return;
    cacheAlpha = alpha();
    SetAlpha(0);
  } else {
    if (alpha() != 0) return;
    SetAlpha(cacheAlpha == 0 ? 1.0f : cacheAlpha);
  }
}

// Clamps to the minimum first, then does nothing if the width is unchanged or is derived from the
// height. With both sides anchored, the pivot decides which edge gives way: a left pivot moves the
// right edge, a right pivot the left one, and a middle pivot both.
void UIWidget::SetWidth(int value) {
  int min = minWidth();
  if (value < min) value = min;
  if (mWidth == value || keepAspectRatio == AspectRatioSource::BasedOnHeight) return;
  // A widget held by no anchor (a label that sizes itself counts as anchored, and has none)
  // changes size about its pivot and stays where it stands; only an anchored side moves.
  if (!isAnchoredHorizontally() || (!leftAnchor.target && !rightAnchor.target)) {
    SetDimensions(value, mHeight);
    return;
  }
  if (leftAnchor.target && rightAnchor.target) {
    if (IsLeftPivot(mPivot)) {
      PralMath::AdjustWidget(*this, 0, 0, value - mWidth, 0);
    } else if (IsRightPivot(mPivot)) {
      PralMath::AdjustWidget(*this, mWidth - value, 0, 0, 0);
    } else {
      int diff = value - mWidth;
      // Each edge takes half, so the difference is made even to keep both halves whole: 5 becomes
      // 4, two units a side. Growing by 1 therefore changes nothing, while shrinking by 1 becomes
      // -2.
      diff = diff - (diff & 1);
      if (diff != 0) PralMath::AdjustWidget(*this, -diff * 0.5f, 0, diff * 0.5f, 0);
    }
  } else if (leftAnchor.target) {
    PralMath::AdjustWidget(*this, 0, 0, value - mWidth, 0);
  } else {
    PralMath::AdjustWidget(*this, mWidth - value, 0, 0, 0);
  }
}

// Works as `SetWidth` does, turned by a quarter: a bottom pivot moves the top edge, a top pivot
// the bottom one, and here it is `BasedOnWidth` that blocks the change.
void UIWidget::SetHeight(int value) {
  int min = minHeight();
  if (value < min) value = min;
  if (mHeight == value || keepAspectRatio == AspectRatioSource::BasedOnWidth) return;
  if (!isAnchoredVertically() || (!bottomAnchor.target && !topAnchor.target)) {
    SetDimensions(mWidth, value);
    return;
  }
  if (bottomAnchor.target && topAnchor.target) {
    if (IsBottomPivot(mPivot)) {
      PralMath::AdjustWidget(*this, 0, 0, 0, value - mHeight);
    } else if (IsTopPivot(mPivot)) {
      PralMath::AdjustWidget(*this, 0, mHeight - value, 0, 0);
    } else {
      int diff = value - mHeight;
      diff = diff - (diff & 1);
      if (diff != 0) PralMath::AdjustWidget(*this, 0, -diff * 0.5f, 0, diff * 0.5f);
    }
  } else if (bottomAnchor.target) {
    PralMath::AdjustWidget(*this, 0, 0, 0, value - mHeight);
  } else {
    PralMath::AdjustWidget(*this, 0, mHeight - value, 0, 0);
  }
}

// Sets the size without applying the minimum, which callers such as `SetWidth` and `SetRect` do
// beforehand. A kept aspect ratio overrides one of the arguments: with `BasedOnWidth` and a ratio
// of 2, a width of 200 gives a height of 100 whatever `h` says. In `Free` mode the ratio follows
// the size instead, so that a later switch of mode starts from the current proportions.
void UIWidget::SetDimensions(int w, int h) {
  if (mWidth == w && mHeight == h) return;
  mWidth = w;
  mHeight = h;
  if (keepAspectRatio == AspectRatioSource::BasedOnWidth) {
    mHeight = PralMath::RoundToInt(mWidth / aspectRatio);
  } else if (keepAspectRatio == AspectRatioSource::BasedOnHeight) {
    mWidth = PralMath::RoundToInt(mHeight * aspectRatio);
  } else if (keepAspectRatio == AspectRatioSource::Free) {
    aspectRatio = mWidth / static_cast<float>(mHeight);
  }
  // Makes `UpdateTransform` go on even though the transform's own version has not changed.
  mMoved = true;
  if (autoResizeBoxCollider) ResizeCollider();
  if (autoResizeBounds && onResizeBounds) onResizeBounds();
  MarkAsChanged();
}

void UIWidget::SetPivot(Pivot value) {
  if (mPivot == value) return;
  // Keeps the widget where it is on the screen: the origin moves with the pivot.
  glm::vec3 before = worldCorners()[0];
  // `before` is a copy of the corner, which matters because both `worldCorners` calls write to the
  // same array.
  SetRawPivot(value);
  mMatrixFrame = -1;
  glm::vec3 after = worldCorners()[0];
  engine::Transform& t = cachedTransform();
  glm::dvec3 pos = t.Position() + glm::dvec3(before - after);
  t.SetPosition(pos);
  glm::dvec3 local = t.LocalPosition();
  // Rounds the origin to whole units, so the corner may end up as much as half a unit from where
  // it was on each axis.
  local.x = std::floor(local.x + 0.5);
  local.y = std::floor(local.y + 0.5);
  t.SetLocalPosition(local);
}

// Changes the pivot without touching the transform, so the rectangle shifts around the origin.
// `SetPivot` adds the move that makes up for it.
void UIWidget::SetRawPivot(Pivot value) {
  if (mPivot == value) return;
  mPivot = value;
  if (autoResizeBoxCollider) ResizeCollider();
  if (autoResizeBounds && onResizeBounds) onResizeBounds();
  MarkAsChanged();
}

glm::vec2 UIWidget::pivotOffset() const {
  return PralMath::GetPivotOffset(pivot());
}

// The panel drops the widget while the old depth still stands and takes it back under the new one;
// only then can it sort the widgets and rebuild its draw calls.
void UIWidget::SetDepth(int value) {
  if (mDepth == value) return;
  if (UIPanel* p = panel.Get()) p->RemoveWidget(*this);
  mDepth = value;
  if (UIPanel* p = panel.Get()) {
    p->AddWidget(*this);
    p->SortWidgets();
    p->RebuildAllDrawCalls();
  }
}

// Ranks widgets across panels: depth 5 in a panel of depth 2 gives 2005. The panel's depth decides
// as long as widget depths stay within a span of less than 1000. Without a panel the widget's own
// depth is returned.
int UIWidget::raycastDepth() {
  UIPanel* p = panel.Get();
  return p != nullptr ? mDepth + p->depth() * 1000 : mDepth;
}

// `mDrawRegion` holds fractions of the rectangle. For a width of 100 about a centre pivot the
// edges are -50 and 50, and a left fraction of 0.25 moves the drawn left edge to -25. The values 0
// and 1 return the full edges without arithmetic, so no rounding creeps in.
glm::vec4 UIWidget::drawingDimensions() const {
  glm::vec2 offset = pivotOffset();
  float x0 = -offset.x * mWidth;
  float y0 = -offset.y * mHeight;
  float x1 = x0 + mWidth;
  float y1 = y0 + mHeight;
  return {mDrawRegion.x == 0 ? x0 : x0 + (x1 - x0) * mDrawRegion.x,
          mDrawRegion.y == 0 ? y0 : y0 + (y1 - y0) * mDrawRegion.y,
          mDrawRegion.z == 1 ? x1 : x0 + (x1 - x0) * mDrawRegion.z,
          mDrawRegion.w == 1 ? y1 : y0 + (y1 - y0) * mDrawRegion.w};
}

// Corners go bottom left, top left, top right, bottom right. The returned array is shared with
// `worldCorners`, so the next call of either overwrites it; copy what must last.
const std::array<glm::vec3, 4>& UIWidget::localCorners() {
  glm::vec2 offset = pivotOffset();
  float x0 = -offset.x * mWidth;
  float y0 = -offset.y * mHeight;
  float x1 = x0 + mWidth;
  float y1 = y0 + mHeight;
  mCorners = {glm::vec3(x0, y0, 0), glm::vec3(x0, y1, 0), glm::vec3(x1, y1, 0),
              glm::vec3(x1, y0, 0)};
  return mCorners;
}

const std::array<glm::vec3, 4>& UIWidget::worldCorners() {
  localCorners();
  engine::Transform& t = cachedTransform();
  for (glm::vec3& c : mCorners) c = glm::vec3(t.TransformPoint(glm::dvec3(c)));
  return mCorners;
}

// Returns the middles of the left, top, right and bottom edges, in that order, in the space of
// `relativeTo` or in world space when it is null. `OnAnchor` relies on this order, reading x from
// entries 0 and 2 and y from entries 3 and 1.
const std::array<glm::vec3, 4>& UIWidget::GetSides(engine::Transform* relativeTo) {
  glm::vec2 offset = pivotOffset();
  float x0 = -offset.x * mWidth;
  float y0 = -offset.y * mHeight;
  float x1 = x0 + mWidth;
  float y1 = y0 + mHeight;
  float cx = (x0 + x1) * 0.5f;
  float cy = (y0 + y1) * 0.5f;
  engine::Transform& t = cachedTransform();
  std::array<glm::vec3, 4> local = {glm::vec3(x0, cy, 0), glm::vec3(cx, y1, 0),
                                    glm::vec3(x1, cy, 0), glm::vec3(cx, y0, 0)};
  for (int i = 0; i < 4; ++i) {
    glm::dvec3 world = t.TransformPoint(glm::dvec3(local[i]));
    mSides[i] = relativeTo != nullptr ? glm::vec3(relativeTo->InverseTransformPoint(world))
                                      : glm::vec3(world);
  }
  return mSides;
}

// Frame id -1 makes the next `CalculateFinalAlpha` work the alpha out anew, even within the same
// frame.
void UIWidget::Invalidate(bool includeChildren) {
  mChanged = true;
  mAlphaFrameID = -1;
  if (includeChildren) UIRect::Invalidate(true);
}

// Takes the bottom left corner and the size in the parent's space, and places the origin where the
// pivot falls in that rectangle. Sizes are rounded, saturated to the int range and held to the
// minimum.
void UIWidget::SetRect(float x, float y, float width, float height) {
  glm::vec2 po = pivotOffset();
  float fx = std::floor(x + 0.5f);
  float fy = std::floor(y + 0.5f);
  int fw = SaturateToInt32(std::floor(width + 0.5f));
  int fh = SaturateToInt32(std::floor(height + 0.5f));
  // With a centre pivot the origin is rounded, not the edge. For x = 10 and a width of 101 the
  // edge becomes 10.5, and adding half the width puts the origin on 61.
  if (po.x == 0.5f) fx = std::floor(x + fw * 0.5f + 0.5f) - fw * 0.5f;
  if (po.y == 0.5f) fy = std::floor(y + fh * 0.5f + 0.5f) - fh * 0.5f;
  fx += po.x * width;
  fy += po.y * height;
  engine::Transform& t = cachedTransform();
  glm::dvec3 local = t.LocalPosition();
  local.x = fx;
  local.y = fy;
  t.SetLocalPosition(local);
  SetDimensions(std::max(fw, minWidth()), std::max(fh, minHeight()));
  // Anchors have to learn the new edges as well, or the next `OnAnchor` would work the former
  // rectangle out again from their old offsets.
  if (isAnchoredHorizontally() || isAnchoredVertically()) {
    engine::Transform* parentTrans = t.Parent();
    glm::vec3 pp = parentTrans != nullptr ? glm::vec3(parentTrans->Position()) : glm::vec3(0);
    if (leftAnchor.target) leftAnchor.SetHorizontal(pp, x);
    if (rightAnchor.target) rightAnchor.SetHorizontal(pp, x + width);
    if (bottomAnchor.target) bottomAnchor.SetVertical(pp, y);
    if (topAnchor.target) topAnchor.SetVertical(pp, y + height);
  }
}

// Looks for a panel again only if the widget has one; a widget without one is picked up by
// `OnUpdate`. The old panel must be left first, since `CreatePanel` returns at once while `panel`
// is set.
void UIWidget::ParentHasChanged() {
  UIRect::ParentHasChanged();
  if (!panel) return;
  Ref<UIPanel> p = UIPanel::Find(cachedTransform(), true, Object().Layer());
  if (p != panel) {
    RemoveFromPanel();
    CreatePanel();
  }
}

void UIWidget::SetMaterial(Ptr<engine::Material> value) {
  if (mMat == value) return;
  // Leaves the panel while the old material is still in place, so the panel never holds the widget
  // under a material it was not batched by.
  RemoveFromPanel();
  mMat = std::move(value);
  MarkAsChanged();
}

Ptr<engine::Texture> UIWidget::mainTexture() const {
  Ptr<engine::Material> mat = material();
  return mat ? mat->MainTexture() : nullptr;
}

void UIWidget::SetMainTexture(Ptr<engine::Texture> value) {
  (void)value;
  // Reached by kinds that do not override the setter, so a texture given to a plain widget fails
  // loudly and is not silently lost.
  throw InvalidOperationError(KindName() + " has no mainTexture setter");
}

Ptr<engine::Shader> UIWidget::shader() const {
  Ptr<engine::Material> mat = material();
  return mat ? mat->GetShader() : nullptr;
}

void UIWidget::SetShader(Ptr<engine::Shader> value) {
  (void)value;
  throw InvalidOperationError(KindName() + " has no shader setter");
}

std::string UIWidget::KindName() const {
  return TypeName();
}

// Reads the final alpha as last worked out and does not refresh it, so the answer reflects the
// latest `CalculateFinalAlpha`.
bool UIWidget::isVisible() const {
  return mIsVisibleByPanel && mIsVisibleByAlpha && mIsInFront && finalAlpha > kMinVisibleAlpha &&
         IsActiveAndEnabled();
}

void UIWidget::MarkAsChanged() {
  // A disabled widget needs no flag: `OnDisableRect` took it off its panel, and `CreatePanel`
  // invalidates it when it joins again.
  if (IsActiveAndEnabled()) mChanged = true;
  // Play mode rebuilds through the per-frame update; outside it the panel would have to be told.
  if (UIPanel* p = panel.Get(); p != nullptr && p->IsActiveAndEnabled() && !mPlayMode) {
    p->SetDirty();
  }
  CheckLayer();
}

void UIWidget::MakePixelPerfect() {
  engine::Transform& t = cachedTransform();
  glm::dvec3 pos = t.LocalPosition();
  pos.z = std::round(pos.z);
  glm::vec3 scale = t.LocalScale();
  // Scales are rounded to whole numbers, except those that would round to 0 and make the widget
  // vanish: 1.4 becomes 1, but 0.3 stays.
  t.SetLocalScale({std::round(scale.x) == 0 ? scale.x : std::round(scale.x),
                   std::round(scale.y) == 0 ? scale.y : std::round(scale.y), 1});
  // Odd sizes around a centre pivot need a half-unit origin so that edges fall on pixels.
  glm::vec2 po = pivotOffset();
  // With a centre pivot, 10.7 snaps to 10.5 for a size of 101, putting the edges on -40 and 61;
  // for a size of 100 it snaps to 11.
  auto snap = [](double v, int size, float offset) {
    double base = std::round(v);
    if (offset == 0.5f && (size & 1) == 1) base = std::floor(v) + 0.5;
    return base;
  };
  pos.x = snap(pos.x, mWidth, po.x);
  pos.y = snap(pos.y, mHeight, po.y);
  t.SetLocalPosition(pos);
}

void UIWidget::ResizeCollider() {
  PralTools::UpdateWidgetCollider(*this);
}

// Joins a panel only once the widget has started, is active and has none yet, so it can be called
// every update. Invalidating with children makes the first geometry update fill the vertices and
// refreshes the alpha beneath it.
void UIWidget::CreatePanel() {
  if (!mStarted || panel || !IsActiveAndEnabled()) return;
  panel = UIPanel::Find(cachedTransform(), true, Object().Layer());
  if (UIPanel* p = panel.Get()) {
    mParentFound = false;
    p->AddWidget(*this);
    CheckLayer();
    Invalidate(true);
  }
}

// Can be called repeatedly: without a panel it only clears the draw call. `panel` is cleared after
// `RemoveWidget`, and its being null is what lets `OnUpdate` join again.
void UIWidget::RemoveFromPanel() {
  if (UIPanel* p = panel.Get()) {
    p->RemoveWidget(*this);
    panel = nullptr;
  }
  drawCall = nullptr;
}

void UIWidget::CheckLayer() {
  // A widget moved to another layer than its panel's is drawn by the camera of its panel's
  // layer regardless; it follows the panel, as templates expect.
  UIPanel* p = panel.Get();
  if (p != nullptr && p->Object().Layer() != Object().Layer()) {
    Object().SetLayer(p->Object().Layer());
  }
}

// Returns whether either flag changed. A change also asks for a fill, because `UpdateGeometry`
// drops the vertices of a hidden widget and must make them again when it shows.
bool UIWidget::UpdateVisibility(bool visibleByAlpha, bool visibleByPanel) {
  if (mIsVisibleByAlpha == visibleByAlpha && mIsVisibleByPanel == visibleByPanel) return false;
  mChanged = true;
  mIsVisibleByAlpha = visibleByAlpha;
  mIsVisibleByPanel = visibleByPanel;
  return true;
}

bool UIWidget::UpdateTransform(int frame) {
  UIPanel* p = panel.Get();
  if (p == nullptr) return false;
  engine::Transform& t = cachedTransform();
  unsigned version = t.Version();
  unsigned panelVersion = p->cachedTransform().Version();
  // Versions tell whether the widget's or the panel's transform changed since the matrix was made.
  // If neither did and no resize is pending, the matrix still holds.
  if (mMatrixFrame != -1 && version == mTransformVersion && panelVersion == mPanelVersion &&
      !mMoved) {
    return false;
  }
  mMatrixFrame = frame;
  mTransformVersion = version;
  mPanelVersion = panelVersion;
  // The product is formed in double precision and narrowed at the end, so large world positions
  // that cancel out between widget and panel cost little accuracy.
  mLocalToPanel = glm::mat4(glm::dmat4(p->worldToLocal) * t.LocalToWorld());
  glm::vec4 dims = drawingDimensions();
  glm::vec3 bottomLeft = glm::vec3(mLocalToPanel * glm::vec4(dims.x, dims.y, 0, 1));
  glm::vec3 topRight = glm::vec3(mLocalToPanel * glm::vec4(dims.z, dims.w, 0, 1));
  glm::vec3 bottomLeftMove = bottomLeft - mLastBottomLeft;
  glm::vec3 topRightMove = topRight - mLastTopRight;
  // Compares corners in panel space, so a widget that travels with its panel needs no new
  // vertices. The stored corners change only when the limit is passed; a slow drift thus adds up
  // against them until it exceeds about 0.001 units and counts as a move.
  if (glm::dot(bottomLeftMove, bottomLeftMove) > kMoveEpsilon ||
      glm::dot(topRightMove, topRightMove) > kMoveEpsilon) {
    mMoved = true;
    mLastBottomLeft = bottomLeft;
    mLastTopRight = topRight;
  }
  return mMoved;
}

// Returns true when the panel must write its buffers again. A change refills the vertices, a mere
// move only transforms the existing ones, and neither leaves them alone. Each path clears
// `mMoved`, or the widget would count as moving in every later frame.
bool UIWidget::UpdateGeometry(int frame) {
  float alphaNow = CalculateFinalAlpha(frame);
  if (mIsVisibleByAlpha && mLastAlpha != alphaNow) mChanged = true;
  mLastAlpha = alphaNow;
  if (mChanged) {
    mChanged = false;
    if (mIsVisibleByAlpha && alphaNow > kMinVisibleAlpha && mIsVisibleByPanel) {
      bool hadVertices = geometry.hasVertices();
      // With `fillGeometry` off, the vertices already present are kept, and `onPostFill` still
      // gets to alter them.
      if (fillGeometry) {
        geometry.Clear();
        OnFill(geometry.verts, geometry.uvs, geometry.cols);
        ++mFillCount;
      }
      if (onPostFill) onPostFill(*this, 0, geometry.verts, geometry.uvs, geometry.cols);
      if (geometry.hasVertices()) {
        // The matrix may date from an earlier frame; `UpdateTransform` renews it only if something
        // moved.
        if (mMatrixFrame != frame) UpdateTransform(frame);
        geometry.ApplyTransform(mLocalToPanel, panel && panel->generateNormals);
        mMoved = false;
        return true;
      }
      mMoved = false;
      // An empty fill still matters if there were vertices before: the panel has to write its
      // buffers again to get rid of them.
      return hadVertices;
    }
    // The widget has just become hidden. Its vertices go, and true is returned once so that the
    // panel stops drawing them.
    if (geometry.hasVertices()) {
      if (fillGeometry) geometry.Clear();
      mMoved = false;
      return true;
    }
    mMoved = false;
    return false;
  }
  // Only the position changed, so the local vertices are still good and `OnFill` is spared.
  if (mMoved && geometry.hasVertices()) {
    geometry.ApplyTransform(mLocalToPanel, panel && panel->generateNormals);
    mMoved = false;
    return true;
  }
  mMoved = false;
  return false;
}

void UIWidget::WriteToBuffers(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u,
                              std::vector<glm::vec4>& c, std::vector<glm::vec3>* n,
                              std::vector<glm::vec4>* t) {
  geometry.WriteToBuffers(v, u, c, n, t);
  // Runs after the widget's own vertices are appended, so a custom writer can add to them or
  // change them; it is not given `n` or `t`.
  if (geometry.onCustomWrite) geometry.onCustomWrite(v, u, c);
}

int UIWidget::PanelCompareFunc(const Ref<UIWidget>& left, const Ref<UIWidget>& right) {
  UIWidget* a = left.Get();
  UIWidget* b = right.Get();
  // Empty references sort to the end, and so do widgets without a material among those of equal
  // depth.
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? 1 : -1);
  if (a->mDepth < b->mDepth) return -1;
  if (a->mDepth > b->mDepth) return 1;
  Ptr<engine::Material> ma = a->material();
  Ptr<engine::Material> mb = b->material();
  if (ma == mb) return 0;
  if (!ma) return 1;
  if (!mb) return -1;
  // A variant of a material sorts with its source, else a greyed icon would slip under the
  // ground it lies on whenever the two share a depth. Between the two no order holds: instance
  // ids fall as assets are made, so a variant would always go under its source's widgets (a
  // greyed button under its row's ground). They keep the order they came in, and a widget
  // given a variant comes back last among its peers, over the ground it was authored on.
  if (ma->SortId() != mb->SortId()) return ma->SortId() < mb->SortId() ? -1 : 1;
  return 0;
}

// Orders by panel depth first, counting a missing widget or panel as 0, and leaves ties to
// `PanelCompareFunc`.
int UIWidget::FullCompareFunc(const Ref<UIWidget>& left, const Ref<UIWidget>& right) {
  UIWidget* a = left.Get();
  UIWidget* b = right.Get();
  int pa = a != nullptr && a->panel ? a->panel->depth() : 0;
  int pb = b != nullptr && b->panel ? b->panel->depth() : 0;
  if (pa != pb) return pa < pb ? -1 : 1;
  return PanelCompareFunc(left, right);
}

void UIWidget::OnAwakeRect() {
  mPlayMode = true;
  ConfigColor = mColor;
}

// Leaves any panel it already has, so that joining starts afresh, and marks itself as moved so
// that the first `UpdateTransform` builds a matrix.
void UIWidget::OnInit() {
  UIRect::OnInit();
  RemoveFromPanel();
  mMoved = true;
  // A template sets the size before it adds the collider, and its colliders come at their
  // default size: such a collider takes the widget's size here.
  if (autoResizeBoxCollider || HasUnsizedCollider()) ResizeCollider();
  Update();
}

// Takes a size of 1 on every axis as the default, so a collider deliberately given that size
// counts too. The 2D collider is looked at only when there is no 3D one.
bool UIWidget::HasUnsizedCollider() {
  if (Ref<engine::BoxCollider> box = GetComponent<engine::BoxCollider>()) {
    return box->size == glm::vec3(1);
  }
  if (Ref<engine::BoxCollider2D> box = GetComponent<engine::BoxCollider2D>()) {
    return box->size == glm::vec2(1);
  }
  return false;
}

void UIWidget::OnDisableRect() {
  RemoveFromPanel();
}

void UIWidget::OnDestroy() {
  // Comes before the base class is torn down, so the panel does not keep a widget that is going
  // away.
  RemoveFromPanel();
  UIRect::OnDestroy();
}

// Works out the four edges in the parent's space from the anchors, then derives position and size
// from them. An edge is a point between two sides of its target plus an offset: with sides at -400
// and 400, relative 0 and absolute 10 give a left edge of -390, while relative 1 and absolute -10
// give a right edge of 390, so the width is 780.
void UIWidget::OnAnchor() {
  engine::Transform& trans = cachedTransform();
  engine::Transform* parentTrans = trans.Parent();
  glm::vec3 pos = glm::vec3(trans.LocalPosition());
  glm::vec2 pvt = pivotOffset();
  float lt, bt, rt, tt;
  std::array<glm::vec3, 4> sides;

  if (leftAnchor.target == bottomAnchor.target && leftAnchor.target == rightAnchor.target &&
      leftAnchor.target == topAnchor.target) {
    // One target for all four anchors means its sides are fetched once and serve every edge.
    if (leftAnchor.GetSides(parentTrans, sides)) {
      lt = PralMath::Lerp(sides[0].x, sides[2].x, leftAnchor.relative) + leftAnchor.absolute;
      rt = PralMath::Lerp(sides[0].x, sides[2].x, rightAnchor.relative) + rightAnchor.absolute;
      bt = PralMath::Lerp(sides[3].y, sides[1].y, bottomAnchor.relative) + bottomAnchor.absolute;
      tt = PralMath::Lerp(sides[3].y, sides[1].y, topAnchor.relative) + topAnchor.absolute;
      mIsInFront = true;
    } else {
      // The target has no sides, only a position, so the edges are plain offsets from that point
      // and `relative` plays no part. Only here can `hideIfOffScreen` hide the widget, when the
      // point's z is negative.
      glm::vec3 lp = GetLocalPos(leftAnchor, parentTrans);
      lt = lp.x + leftAnchor.absolute;
      bt = lp.y + bottomAnchor.absolute;
      rt = lp.x + rightAnchor.absolute;
      tt = lp.y + topAnchor.absolute;
      mIsInFront = !hideIfOffScreen || lp.z >= 0;
    }
  } else {
    mIsInFront = true;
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
    // An edge without a target falls back to where it stands now, so anchoring one side alone
    // stretches the widget instead of moving it.
    lt = horizontal(leftAnchor, pos.x - pvt.x * mWidth);
    rt = horizontal(rightAnchor, pos.x - pvt.x * mWidth + mWidth);
    bt = vertical(bottomAnchor, pos.y - pvt.y * mHeight);
    tt = vertical(topAnchor, pos.y - pvt.y * mHeight + mHeight);
  }

  glm::vec3 newPos(PralMath::Lerp(lt, rt, pvt.x), PralMath::Lerp(bt, tt, pvt.y), pos.z);
  int w = SaturateToInt32(std::floor(rt - lt + 0.5f));
  int h = SaturateToInt32(std::floor(tt - bt + 0.5f));

  // The position was taken from the full anchored rectangle, so a corrected size shrinks or grows
  // about the pivot. A ratio of 0 is skipped, as it would be divided by.
  if (keepAspectRatio != AspectRatioSource::Free && aspectRatio != 0) {
    if (keepAspectRatio == AspectRatioSource::BasedOnHeight) {
      w = PralMath::RoundToInt(h * aspectRatio);
    } else if (keepAspectRatio == AspectRatioSource::BasedOnWidth) {
      h = PralMath::RoundToInt(w / aspectRatio);
    } else if (keepAspectRatio == AspectRatioSource::BasedOnMini) {
      // Fits the widget inside the anchored area by cutting the side that is too long: 300 by 100
      // with a ratio of 2 becomes 200 by 100.
      if (w < PralMath::RoundToInt(h * aspectRatio)) {
        h = PralMath::RoundToInt(w / aspectRatio);
      } else if (h < PralMath::RoundToInt(w / aspectRatio)) {
        w = PralMath::RoundToInt(h * aspectRatio);
      }
    }
  }
  w = std::max(w, minWidth());
  h = std::max(h, minHeight());

  glm::vec3 moved = pos - newPos;
  // Moves of up to about 0.03 units are ignored, so rounding noise does not dirty the transform in
  // every update.
  if (glm::dot(moved, moved) > kPositionEpsilon) {
    trans.SetLocalPosition(glm::dvec3(newPos.x, newPos.y, trans.LocalPosition().z));
    if (mIsInFront) mChanged = true;
  }
  if (mWidth != w || mHeight != h) {
    // Written directly, because `SetDimensions` would apply the aspect ratio a second time or, in
    // `Free` mode, replace it.
    mWidth = w;
    mHeight = h;
    if (mIsInFront) mChanged = true;
    if (autoResizeBoxCollider) ResizeCollider();
    if (autoResizeBounds && onResizeBounds) onResizeBounds();
  }
}

void UIWidget::OnUpdate() {
  // Brings back a widget that left its panel, for instance after `SetMaterial`.
  if (!panel) CreatePanel();
}

}  // namespace vt::ui
