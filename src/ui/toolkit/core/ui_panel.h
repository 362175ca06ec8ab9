#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "ui/toolkit/core/ui_draw_call.h"
#include "ui/toolkit/core/ui_rect.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui {

class UIPanelContainer;

// The render queue the first panel starts at: the first of the blended queues.
constexpr int kFirstUIRenderQueue = 3000;

// Owns a set of widgets: sorts them by depth and material, batches runs of widgets that share
// material, texture and shader into draw calls, gives every panel its render queues, and clips
// its widgets to a rectangle (hard, soft, or nested through the panels above it). Scroll views
// scroll by moving its clip offset. A panel put in the cached state keeps its widgets and draw
// calls but hides them and does no work, so a hidden screen costs nothing.
class UIPanel : public UIRect {
 public:
  enum class RenderQueue { Automatic = 0, StartAt = 1, Explicit = 2 };
  enum class Clipping { None = 0, TextureMask = 1, SoftClip = 3, ConstrainButDontClip = 4 };

  // Changes of clip offset or region smaller than this are ignored.
  static constexpr float kClipEpsilon = 0.001f;
  // Below this alpha the panel shows nothing.
  static constexpr float kMinVisibleAlpha = 0.001f;

  UIPanel();
  ~UIPanel() override;

  // All enabled panels, sorted by `CompareFunc`.
  static std::vector<Ref<UIPanel>>& list();

  Callback<void()> onGeometryUpdated;
  bool showInPanelTool = true;
  bool generateNormals = false;
  bool generateUV2 = false;
  // Whether the draw calls cast and receive shadows; the UI's never do, by default.
  int shadowMode = 0;
  bool widgetsAreStatic = false;
  bool cullWhileDragging = true;
  bool alwaysOnScreen = false;
  bool anchorOffset = false;
  bool softBorderPadding = true;
  RenderQueue renderQueue = RenderQueue::Automatic;
  int startingRenderQueue = kFirstUIRenderQueue;
  std::vector<Ref<UIWidget>> widgets;
  std::vector<Ref<UIDrawCall>> drawCalls;
  glm::mat4 worldToLocal{1};
  glm::vec4 drawCallClipRange{0, 0, 1, 1};
  Callback<void(UIPanel& panel)> onClipMove;
  Callback<Ptr<engine::Material>(UIWidget& widget, const Ptr<engine::Material>& material)>
      onCreateMaterial;
  Callback<void(UIDrawCall& dc)> onCreateDrawCall;
  Ptr<engine::Texture> mClipTexture;
  bool useSortingOrder = false;

  // Depth among panels, and the sorting order the draw calls carry.
  int depth() const { return mDepth; }
  void SetDepth(int value);
  // How far a screen over others lifts the panels under `root`, so that no panel of a screen
  // below (a side column at depth 5) draws over it; `ClearStackLift` takes it away. A panel takes
  // the lift of the nearest object above it that has one, where it stands now, so parts and dialogs
  // moved under a screen after they woke rise with it. A panel is drawn and hit at `DrawnDepth()`.
  static void SetStackLift(engine::SceneObject& root, int lift);
  static void ClearStackLift(engine::SceneObject& root);
  // By the root's id, which outlives the root: a screen that is gone takes its lift with it.
  static void ClearStackLift(int rootId);
  static std::size_t StackLiftCount() { return sStackLifts.size(); }
  int StackLift() const;
  int DrawnDepth() const { return mDepth + StackLift(); }
  // Sorts by drawn depth, then order; the lift is looked up once a panel, where it stands now.
  static void SortPanels(std::vector<Ref<UIPanel>>& panels);
  int sortingOrder() const { return mSortingOrder; }
  void SetSortingOrder(int value);
  const std::string& sortingLayerName() const { return mSortingLayerName; }
  void SetSortingLayerName(const std::string& value);

  float alpha() const override { return mAlpha; }
  void SetAlpha(float value) override;
  float CalculateFinalAlpha(int frameID) override;

  Clipping clipping() const { return mClipping; }
  void SetClipping(Clipping value);
  bool hasClipping() const {
    return mClipping == Clipping::SoftClip || mClipping == Clipping::TextureMask;
  }
  bool hasCumulativeClipping() const { return clipCount() != 0; }
  int clipCount() const;
  Ref<UIPanel> parentPanel() const { return mParentPanel; }
  const glm::vec2& clipOffset() const { return mClipOffset; }
  void SetClipOffset(const glm::vec2& value);
  // The clip rectangle before the offset: centre x, y, width, height.
  const glm::vec4& baseClipRegion() const { return mClipRange; }
  void SetBaseClipRegion(const glm::vec4& value);
  glm::vec4 finalClipRegion();
  const glm::vec2& clipSoftness() const { return mClipSoftness; }
  void SetClipSoftness(const glm::vec2& value);
  glm::vec2 GetViewSize();
  // The centre of the clip rectangle in world space.
  glm::vec3 CalculateConstrainOffset(const glm::vec2& min, const glm::vec2& max);

  const std::array<glm::vec3, 4>& localCorners() override;
  const std::array<glm::vec3, 4>& worldCorners() override;
  const std::array<glm::vec3, 4>& GetSides(engine::Transform* relativeTo) override;
  void Invalidate(bool includeChildren) override;
  void SetRect(float x, float y, float width, float height) override;
  void ParentHasChanged() override;
  bool canBeAnchored() const override { return mClipping != Clipping::None; }

  bool IsVisible(const glm::vec3& worldPos);
  bool IsVisible(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
  bool IsVisible(UIWidget& w);
  bool IsVisibleAll(UIWidget& w);
  bool Affects(UIWidget& w) const;

  void RebuildAllDrawCalls() { mRebuild = true; }
  void SetDirty();
  void Refresh();
  void SortWidgets();
  void AddWidget(UIWidget& w);
  void RemoveWidget(UIWidget& w);
  void RemoveAllWidgets();
  void RemoveAllChildren() override;
  void FillDrawCall(UIDrawCall& dc);
  void ConstrainTargetToBounds(engine::Transform& target, bool immediate);
  // The draw call that draws `w`, found or marked for the next update.
  Ref<UIDrawCall> FindDrawCall(UIWidget& w);

  bool IsCache() const override { return mCache; }
  void SetIsCache(bool cache) override;
  bool IsValid();
  void FindContainer();
  Ref<UIPanelContainer> Container() const { return container; }
  void SetContainer(const Ref<UIPanelContainer>& value) { container = value; }

  // Whether the scroll view's drag forces every widget to count as visible.
  void SetForced(bool forced);
  // Brings the clip rectangle and `drawCallClipRange` up to date for this frame.
  void UpdateClipRange() { UpdateTransformMatrix(); }
  // The panel's own update, normally run by the global late update.
  void UpdateSelf();
  // Mirrors `mUpdateScroll` for scroll views on the same object.
  Callback<void()> onUpdateScroll;
  // Render-queue assignment and drawing for all panels, once a frame.
  static void UpdateAllPanels(int frame);
  // Panels of one depth draw, and are hit, in the order they were made, unless brought forward.
  static int CompareFunc(const Ref<UIPanel>& a, const Ref<UIPanel>& b);
  // Puts `panels` above every panel of their depths that exists now, keeping their order among
  // themselves, as if they had just been made; panels made later still come above them. Disabled
  // panels keep the place for when they are enabled.
  static void BringToFront(std::vector<Ref<UIPanel>> panels);
  // The panel that should draw a widget under `trans` on `layer`: the nearest above, or one
  // made on the topmost object.
  static Ref<UIPanel> Find(engine::Transform& trans, bool createIfMissing = true, int layer = -1);
  // Forgets the frame of the last global update and the panel list (a new engine, a test).
  static void ResetStatics();
  // Counts panel rebuilds since start, for benchmarks.
  static int RebuildCount() { return sRebuildCount; }

 protected:
  void OnAwakeRect() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void OnInit() override;
  void OnAnchor() override;
  void OnStart() override;

 private:
  void UpdateTransformMatrix();
  void UpdateLayers();
  void UpdateWidgets();
  void UpdateDrawCalls(int sortOrder);
  void FillAllDrawCalls();
  bool FillDirtyDrawCalls();
  void DestroyDrawCalls();
  void InvalidateClipping();
  // The clip rectangles of this panel and those above it, in `dc`'s space.
  int CollectClipRects(std::array<UIClipRect, UIDrawCall::kMaxClipRects>& clips);

  Ref<UIPanelContainer> container;
  float mAlpha = 1;
  Clipping mClipping = Clipping::None;
  glm::vec4 mClipRange{0, 0, 300, 200};
  glm::vec2 mClipSoftness{4, 4};
  int mDepth = 0;
  // `DrawnDepth()` as the last sort of the panel list saw it.
  int mSortedDepth = 0;
  // The place among panels of one depth: the object's id until the panel is brought forward.
  int mOrder = -1;
  int OrderKey();
  int mSortingOrder = 0;
  std::string mSortingLayerName;
  bool mRebuild = false;
  bool mResized = false;
  glm::vec2 mClipOffset{0};
  int mMatrixFrame = -1;
  int mAlphaFrameID = -1;
  int mLayer = -1;
  glm::vec2 mMin{0};
  glm::vec2 mMax{0};
  bool mSortWidgets = false;
  bool mUpdateScroll = false;
  Ref<UIPanel> mParentPanel;
  bool mValid = true;
  bool mHasMoved = false;
  bool mForced = false;
  unsigned mTransformVersion = 0;
  std::array<glm::vec3, 4> mCorners{};
  std::vector<Ptr<engine::Material>> mOnRenderMaterials;
  static inline std::vector<Ref<UIPanel>> sList;
  // The lifts of screens' roots, by the objects' ids.
  static inline std::unordered_map<int, int> sStackLifts;
  static inline int mUpdateFrame = -1;
  static inline const engine::Scene* sUpdateScene = nullptr;
  static inline int sRebuildCount = 0;
};

}  // namespace vt::ui
