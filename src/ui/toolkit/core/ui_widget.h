#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "ui/toolkit/core/ui_geometry.h"
#include "ui/toolkit/core/ui_rect.h"

namespace vt::ui {

class UIPanel;
class UIDrawCall;
class UIWidget;

// Where a widget's own origin lies on its rectangle.
enum class Pivot {
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Left = 3,
  Center = 4,
  Right = 5,
  BottomLeft = 6,
  Bottom = 7,
  BottomRight = 8,
};

// Which side of a widget follows the other when one is set.
enum class AspectRatioSource { Free = 0, BasedOnWidth = 1, BasedOnHeight = 2, BasedOnMini = 3 };

using OnDimensionsChanged = Callback<void()>;
// Told after a widget filled its vertices, to add or change some.
using OnPostFillCallback =
    Callback<void(UIWidget& widget, int bufferOffset, std::vector<glm::vec3>& verts,
                  std::vector<glm::vec2>& uvs, std::vector<glm::vec4>& cols)>;
using HitCheck = Callback<bool(const glm::vec3& worldPosition)>;

// A rectangle that draws: colour, pivot, size, depth and material, and the vertices it fills for
// the panel that batches it. Sprites, textures and labels are widgets; a plain `UIWidget` draws
// nothing and serves as a container with a size (a hit area, a layout box).
class UIWidget : public UIRect {
 public:
  // The smallest width and height a widget may have.
  static constexpr int kMinSize = 2;
  // Anchored sides are kept within this distance of the origin.
  static constexpr float kAnchorLimit = 100000;
  static constexpr int kDefaultSize = 100;

  UIWidget();
  ~UIWidget() override;

  // The colour the widget was made with in its template; the kit never changes it.
  glm::vec4 ConfigColor{1, 1, 1, 1};

  OnDimensionsChanged onChange;
  OnPostFillCallback onPostFill;
  Callback<void(const Ptr<engine::Material>& material)> mOnRender;
  bool autoResizeBoxCollider = false;
  bool hideIfOffScreen = false;
  AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
  float aspectRatio = 1;
  HitCheck hitCheck;

  Ref<UIPanel> panel;
  UIGeometry geometry;
  bool fillGeometry = true;
  Ref<UIDrawCall> drawCall;
  float cacheAlpha = 0;
  // When set, every change of size or pivot calls `onResizeBounds`.
  bool autoResizeBounds = false;
  Callback<void()> onResizeBounds;

  // Colour and alpha.
  const glm::vec4& color() const { return mColor; }
  void SetColor(const glm::vec4& value);
  void SetColorNoAlpha(float r, float g, float b);
  float alpha() const override { return mColor.a; }
  void SetAlpha(float value) override;
  float CalculateFinalAlpha(int frameID) override;
  // Shows or hides the widget through its alpha, leaving its object alone.
  virtual void SetActive(bool active);

  // Size and pivot.
  int width() const { return mWidth; }
  void SetWidth(int value);
  int height() const { return mHeight; }
  void SetHeight(int value);
  void SetDimensions(int w, int h);
  virtual Pivot pivot() const { return mPivot; }
  virtual void SetPivot(Pivot value);
  Pivot rawPivot() const { return mPivot; }
  void SetRawPivot(Pivot value);
  glm::vec2 pivotOffset() const;
  virtual int minWidth() const { return kMinSize; }
  virtual int minHeight() const { return kMinSize; }
  // Border widths of sliced kinds: left, bottom, right, top.
  virtual glm::vec4 border() const { return glm::vec4(0); }
  virtual void SetBorder(const glm::vec4& value) { (void)value; }

  virtual int depth() const { return mDepth; }
  virtual void SetDepth(int value);
  // The depth of the panel that draws the widget, or 0.
  int raycastDepth();

  const std::array<glm::vec3, 4>& localCorners() override;
  const std::array<glm::vec3, 4>& worldCorners() override;
  virtual glm::vec2 localSize() const { return {mWidth, mHeight}; }
  // The part of the rectangle that is drawn: left, bottom, right, top in local space.
  virtual glm::vec4 drawingDimensions() const;
  const std::array<glm::vec3, 4>& GetSides(engine::Transform* relativeTo) override;
  void Invalidate(bool includeChildren) override;
  void SetRect(float x, float y, float width, float height) override;
  void ParentHasChanged() override;

  // What draws it.
  virtual Ptr<engine::Material> material() const { return mMat; }
  virtual void SetMaterial(Ptr<engine::Material> value);
  virtual Ptr<engine::Texture> mainTexture() const;
  virtual void SetMainTexture(Ptr<engine::Texture> value);
  virtual Ptr<engine::Shader> shader() const;
  virtual void SetShader(Ptr<engine::Shader> value);

  bool isVisible() const;
  bool hasVertices() const { return geometry.hasVertices(); }
  virtual bool isSelectable() const { return true; }
  bool isCulledByPanel() const { return !mIsVisibleByPanel; }

  // Asks for fresh geometry at the next update.
  virtual void MarkAsChanged();
  virtual void MakePixelPerfect();
  void ResizeCollider();
  // Whether the object's box collider still has its default size.
  bool HasUnsizedCollider();
  void CreatePanel();
  void RemoveFromPanel();
  void CheckLayer();

  // For the panel: bring the widget's matrix and geometry up to date for `frame`. Return true
  // when the vertices the panel holds must be written again.
  bool UpdateTransform(int frame);
  bool UpdateGeometry(int frame);
  bool UpdateVisibility(bool visibleByAlpha, bool visibleByPanel);
  // Appends the panel-space vertices to a draw call's buffers.
  void WriteToBuffers(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u,
                      std::vector<glm::vec4>& c, std::vector<glm::vec3>* n,
                      std::vector<glm::vec4>* t);
  // How many times this widget filled its geometry; benchmarks read it to prove idle frames
  // rebuild nothing.
  int FillCount() const { return mFillCount; }

  // Draw order within a panel: depth, then material.
  static int PanelCompareFunc(const Ref<UIWidget>& left, const Ref<UIWidget>& right);
  static int FullCompareFunc(const Ref<UIWidget>& left, const Ref<UIWidget>& right);

  // Fills `verts`, `uvs` and `cols` (local space); a plain widget fills nothing.
  virtual void OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
                      std::vector<glm::vec4>& cols) {
    (void)verts;
    (void)uvs;
    (void)cols;
  }
  virtual void OnAddToPanel(UIPanel& p) { (void)p; }
  virtual void OnRemoveFromPanel(UIPanel& p) { (void)p; }

 protected:
  void OnAwakeRect() override;
  void OnInit() override;
  void OnDisableRect() override;
  void OnDestroy() override;
  void OnAnchor() override;
  void OnStart() override {}
  void OnUpdate() override;
  // The type name for the errors of setters a kind does not have.
  std::string KindName() const;

  glm::vec4 mColor{1, 1, 1, 1};
  Pivot mPivot = Pivot::Center;
  int mWidth = kDefaultSize;
  int mHeight = kDefaultSize;
  int mDepth = 0;
  bool boundless = false;
  Ptr<engine::Material> mMat;
  bool mPlayMode = true;
  glm::vec4 mDrawRegion{0, 0, 1, 1};
  glm::mat4 mLocalToPanel{1};
  bool mIsVisibleByAlpha = true;
  bool mIsVisibleByPanel = true;
  bool mIsInFront = true;
  float mLastAlpha = 0;
  bool mMoved = false;
  std::array<glm::vec3, 4> mCorners{};
  int mAlphaFrameID = -1;
  int mMatrixFrame = -1;
  glm::vec3 mLastBottomLeft{0};
  glm::vec3 mLastTopRight{0};
  unsigned mTransformVersion = 0;  // the transform's version the matrix was worked out for
  unsigned mPanelVersion = 0;
  int mFillCount = 0;
};

}  // namespace vt::ui
