// A panel's draw calls: finding the call a widget joins, filling the calls from the panel's
// widgets, and giving them the panel's clipping, transform and layer each frame.
#include <cmath>
#include <limits>
#include <vector>

#include "base/numbers.h"
#include "engine/scene/scene.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_layout.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {
namespace {

// Softness of a clip edge below this counts as none: the edge is hard.
constexpr float kHardEdge = 1000;
constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

// Depth alone picks the call: the first call's range is open downwards and the last one's upwards.
// With calls covering depths 0 to 3 and 5 to 8, a widget at -2 falls to the first and one at 20 to
// the second, while depth 4 fits neither and asks for a rebuild. So does a call found there with
// another material, texture or shader.
Ref<UIDrawCall> UIPanel::FindDrawCall(UIWidget& w) {
  Ptr<engine::Material> mat = w.material();
  Ptr<engine::Texture> tex = w.mainTexture();
  Ptr<engine::Shader> shader = w.shader();
  int depth = w.depth();
  for (std::size_t i = 0; i < drawCalls.size(); ++i) {
    UIDrawCall* dc = drawCalls[i].Get();
    if (dc == nullptr) continue;
    int start = i == 0 ? std::numeric_limits<int>::min() : dc->depthStart;
    int end = i + 1 == drawCalls.size() ? std::numeric_limits<int>::max() : dc->depthEnd;
    if (start <= depth && end >= depth) {
      if (dc->baseMaterial() == mat && dc->mainTexture() == tex && dc->shader() == shader) {
        // A hidden widget gets null without a rebuild, since the calls that stand are right
        // without it.
        if (w.isVisible()) {
          w.drawCall = drawCalls[i];
          if (w.hasVertices()) dc->isDirty = true;
          return w.drawCall;
        }
      } else {
        mRebuild = true;
      }
      return nullptr;
    }
  }
  mRebuild = true;
  return nullptr;
}

// Refills one call in place, in the order of the panel's list, from widgets that FindDrawCall or
// FillAllDrawCalls linked to it before.
void UIPanel::FillDrawCall(UIDrawCall& dc) {
  dc.verts.clear();
  dc.uvs.clear();
  dc.cols.clear();
  dc.norms.clear();
  dc.tans.clear();
  mOnRenderMaterials.clear();
  int count = 0;
  Ref<UIDrawCall> self(&dc);
  for (const Ref<UIWidget>& ref : widgets) {
    UIWidget* w = ref.Get();
    if (w == nullptr || w->drawCall != self) continue;
    if (w->isVisible() && w->hasVertices()) {
      w->WriteToBuffers(dc.verts, dc.uvs, dc.cols, generateNormals ? &dc.norms : nullptr,
                        generateNormals ? &dc.tans : nullptr);
      ++count;
    } else {
      w->drawCall = nullptr;
    }
  }
  dc.widgetCount = count;
  dc.UpdateGeometry();
  dc.isDirty = false;
}

void UIPanel::FillAllDrawCalls() {
  ++sRebuildCount;
  NotePanelLayoutChanged();
  // Runs are built from neighbours in the list, so the order must be settled before they are cut.
  if (mSortWidgets) SortWidgets();

  // The runs of widgets that share material, texture and shader, each a draw call.
  struct Batch {
    Ptr<engine::Material> material;
    Ptr<engine::Texture> texture;
    Ptr<engine::Shader> shader;
    std::size_t first;  // in widgets, from the first of the run to one past its last
    std::size_t end;
    Ref<UIDrawCall> call;
  };
  std::vector<Batch> batches;
  bool joinable = false;  // whether the next widget may join the last batch
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    UIWidget* w = widgets[i].Get();
    if (w == nullptr) continue;
    w->drawCall = nullptr;
    // A hidden widget doesn't end the run around it. Widgets with materials A, A (hidden), A, B
    // and otherwise alike give the ranges 0 to 3 and 3 to 4, so the filling pass below has to test
    // visibility again.
    if (!w->isVisible() || !w->hasVertices()) continue;
    Ptr<engine::Material> wm = w->material();
    if (onCreateMaterial) wm = onCreateMaterial(*w, wm);
    Ptr<engine::Texture> wt = w->mainTexture();
    Ptr<engine::Shader> ws = w->shader();
    if (joinable && batches.back().material == wm && batches.back().texture == wt &&
        batches.back().shader == ws) {
      batches.back().end = i + 1;
      continue;
    }
    // A widget with nothing to draw with is drawn by no batch, and ends the one before.
    joinable = wm || wt || ws;
    if (joinable) batches.push_back({std::move(wm), std::move(wt), std::move(ws), i, i + 1, {}});
  }

  // Each batch takes the draw call that drew with the same material, texture and shader before,
  // so that its material (and with it the picture) stands when the panel is rebuilt for a
  // widget that came, went or changed its depth; only the batches left over take other calls,
  // which make their materials anew.
  std::vector<Ref<UIDrawCall>> spare;
  spare.swap(drawCalls);
  for (Batch& batch : batches) {
    for (Ref<UIDrawCall>& call : spare) {
      UIDrawCall* dc = call.Get();
      if (dc != nullptr && dc->baseMaterial() == batch.material &&
          dc->mainTexture() == batch.texture && dc->shader() == batch.shader) {
        batch.call = std::move(call);
        // The slot is emptied so that a second batch with the same key can't claim the call, and
        // the passes below see it as taken.
        call = nullptr;
        break;
      }
    }
  }
  std::size_t nextSpare = 0;
  for (Batch& batch : batches) {
    if (batch.call) continue;
    while (nextSpare < spare.size() && !spare[nextSpare]) ++nextSpare;
    if (nextSpare < spare.size()) {
      batch.call = std::move(spare[nextSpare]);
      spare[nextSpare] = nullptr;
      batch.call->Set(batch.material, batch.texture, batch.shader);
    } else {
      batch.call = UIDrawCall::Create(*this, batch.material, batch.texture, batch.shader);
      if (onCreateDrawCall) onCreateDrawCall(*batch.call);
    }
  }

  for (Batch& batch : batches) {
    UIDrawCall* dc = batch.call.Get();
    dc->verts.clear();
    dc->uvs.clear();
    dc->cols.clear();
    dc->norms.clear();
    dc->tans.clear();
    // The range starts inverted, so the first widget drawn sets both ends; FindDrawCall relies on
    // the result.
    dc->depthStart = std::numeric_limits<int>::max();
    dc->depthEnd = std::numeric_limits<int>::min();
    dc->SetVisible(!mCache);
    int count = 0;
    for (std::size_t i = batch.first; i < batch.end; ++i) {
      UIWidget* w = widgets[i].Get();
      if (w == nullptr || !w->isVisible() || !w->hasVertices()) continue;
      dc->depthStart = std::min(dc->depthStart, w->depth());
      dc->depthEnd = std::max(dc->depthEnd, w->depth());
      w->drawCall = batch.call;
      ++count;
      w->WriteToBuffers(dc->verts, dc->uvs, dc->cols, generateNormals ? &dc->norms : nullptr,
                        generateNormals ? &dc->tans : nullptr);
    }
    // Widgets may claim vertices and yet write none. Their links are undone before the call goes
    // to spare, where the loop at the end destroys it.
    if (dc->verts.empty()) {
      for (std::size_t i = batch.first; i < batch.end; ++i) {
        if (UIWidget* w = widgets[i].Get(); w != nullptr && w->drawCall == batch.call) {
          w->drawCall = nullptr;
        }
      }
      spare.push_back(std::move(batch.call));
      continue;
    }
    dc->widgetCount = count;
    dc->UpdateGeometry();
    dc->isDirty = false;
    drawCalls.push_back(std::move(batch.call));
  }
  for (const Ref<UIDrawCall>& extra : spare) {
    if (extra) UIDrawCall::Destroy(extra);
  }
  if (onGeometryUpdated) onGeometryUpdated();
}

// Refills the dirty calls without batching anew and tells whether any was refilled. A call whose
// object is gone sets mRebuild but doesn't count as a change.
bool UIPanel::FillDirtyDrawCalls() {
  bool changed = false;
  for (std::size_t i = 0; i < drawCalls.size();) {
    UIDrawCall* dc = drawCalls[i].Get();
    if (dc == nullptr) {
      // Its object went with the scene it was in: batch again from scratch.
      mRebuild = true;
      ++i;
      continue;
    }
    if (dc->isDirty) {
      FillDrawCall(*dc);
      changed = true;
      if (dc->verts.empty()) {
        UIDrawCall::Destroy(drawCalls[i]);
        // The next call slides into this index, so i stays where it is.
        drawCalls.erase(drawCalls.begin() + static_cast<long>(i));
        continue;
      }
    }
    ++i;
  }
  if (changed) NotePanelLayoutChanged();
  if (changed && onGeometryUpdated) onGeometryUpdated();
  return changed;
}

void UIPanel::DestroyDrawCalls() {
  for (const Ref<UIDrawCall>& dc : drawCalls) UIDrawCall::Destroy(dc);
  drawCalls.clear();
  for (const Ref<UIWidget>& ref : widgets) {
    if (UIWidget* w = ref.Get()) w->drawCall = nullptr;
  }
}

// Works once a frame, and again within it if the transform's version moved on. A final region
// centred at (10, 0) and sized 200 by 100 gives mMin (-90, -50) and mMax (110, 50), while
// drawCallClipRange holds the centre and the half sizes 100 and 50.
void UIPanel::UpdateTransformMatrix() {
  int frame = Frame();
  engine::Transform& t = cachedTransform();
  unsigned version = t.Version();
  if (mMatrixFrame == frame && version == mTransformVersion) return;
  mHasMoved = version != mTransformVersion;
  if (mHasMoved) NotePanelLayoutChanged();
  mTransformVersion = version;
  mMatrixFrame = frame;
  worldToLocal = glm::mat4(t.WorldToLocal());
  glm::vec4 cr = finalClipRegion();
  glm::vec2 half(cr.z * 0.5f, cr.w * 0.5f);
  mMin = glm::vec2(cr.x, cr.y) - half;
  mMax = glm::vec2(cr.x, cr.y) + half;
  drawCallClipRange = glm::vec4(cr.x, cr.y, half.x, half.y);
}

// Walks from this panel upwards. Panels without clipping take no slot, and once kMaxClipRects are
// filled the outer ones are left out. Entries from the returned count on are not written.
int UIPanel::CollectClipRects(std::array<UIClipRect, UIDrawCall::kMaxClipRects>& clips) {
  int level = 0;
  for (UIPanel* p = this; p != nullptr && level < UIDrawCall::kMaxClipRects;
       p = p->mParentPanel.Get()) {
    if (!p->hasClipping()) continue;
    // A panel above may not have been updated yet this frame; its range has to be current before
    // it is read.
    p->UpdateTransformMatrix();
    glm::vec4 cr = p->drawCallClipRange;
    float angle = 0;
    if (p != this) {
      // Moves the upper panel's rectangle into this panel's space: if this panel stands at x 30
      // there, a centre at 0 becomes -30.
      glm::vec3 v =
          glm::vec3(p->cachedTransform().InverseTransformPoint(cachedTransform().Position()));
      glm::vec3 a = cachedTransform().LocalEulerAngles();
      glm::vec3 b = p->cachedTransform().LocalEulerAngles();
      angle = PralMath::WrapAngle(b.z - a.z);
      cr.x -= v.x;
      cr.y -= v.y;
    }
    glm::vec2 soft = p->mClipSoftness;
    float r = angle * -kDegreesToRadians;
    // An offset and a scale that bring the rectangle to -1 to 1. With centre 50 and half width 100
    // they are -0.5 and 0.01, so the right edge at 150 gives 1 and the left edge at -50 gives -1.
    clips[level].range = glm::vec4(-cr.x / cr.z, -cr.y / cr.w, 1.0f / cr.z, 1.0f / cr.w);
    // The half size over the softness: 100 over 4 gives 25. Zero softness would divide by zero and
    // takes kHardEdge instead.
    clips[level].args = glm::vec4(soft.x > 0 ? cr.z / soft.x : kHardEdge,
                                  soft.y > 0 ? cr.w / soft.y : kHardEdge, std::sin(r), std::cos(r));
    ++level;
  }
  return level;
}

void UIPanel::UpdateDrawCalls(int sortOrder) {
  std::array<UIClipRect, UIDrawCall::kMaxClipRects> clips;
  int clipLevels = CollectClipRects(clips);
  for (std::size_t i = 0; i < drawCalls.size(); ++i) {
    UIDrawCall* dc = drawCalls[i].Get();
    if (dc == nullptr) continue;
    // In explicit mode the calls share one queue; otherwise they get consecutive ones, so from
    // 3000 the third call draws at 3002, above the calls before it.
    dc->SetRenderQueue(renderQueue == RenderQueue::Explicit
                           ? startingRenderQueue
                           : startingRenderQueue + static_cast<int>(i));
    dc->alwaysOnScreen = alwaysOnScreen;
    dc->SetSortingOrder(useSortingOrder ? mSortingOrder : sortOrder);
    if (!mSortingLayerName.empty()) dc->SetSortingLayerName(mSortingLayerName);
    dc->clipTexture = mClipping == Clipping::TextureMask ? mClipTexture : nullptr;
    dc->SetClipping(clips, clipLevels);
    if (dc->Object().Layer() != Object().Layer()) dc->Object().SetLayer(Object().Layer());
    dc->SetVisible(!mCache);
  }
}

}  // namespace vt::ui
