#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace vt::ui {

class UIPanel;

// Where a draw call's clipping comes from: one rectangle per clipping panel, from its own panel
// up through the panels above it.
struct UIClipRect {
  glm::vec4 range{0};  // centre offset and inverse half size, in the draw call's space
  glm::vec4 args{0};   // sharpness of the soft edge on x and y, angle (sin, cos)
};

// One batch of a panel: the vertices of a run of widgets that share material, texture and
// shader, drawn with one mesh and one material of its own, whose render queue the panels assign.
// It lives on an object of its own at the root of the scene, so that it never shows up among a
// widget's children, and draws in its panel's space.
class UIDrawCall final : public engine::Renderer {
 public:
  // The most panels whose clipping one draw call applies.
  static constexpr int kMaxClipRects = 4;

  int widgetCount = 0;
  int depthStart = 0x7fffffff;
  int depthEnd = -0x7fffffff - 1;
  Ref<UIPanel> manager;
  Ref<UIPanel> panel;
  Ptr<engine::Texture> clipTexture;
  bool alwaysOnScreen = false;
  std::vector<glm::vec3> verts;
  std::vector<glm::vec3> norms;
  std::vector<glm::vec4> tans;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec2> uv2;
  std::vector<glm::vec4> cols;
  bool isDirty = false;
  int mInstancxeId = -1;

  // Made by the panel: a draw call on a fresh root object on the panel's layer.
  static Ref<UIDrawCall> Create(UIPanel& owner, const Ptr<engine::Material>& material,
                                const Ptr<engine::Texture>& texture,
                                const Ptr<engine::Shader>& shader);
  // Destroys the draw call's object.
  static void Destroy(const Ref<UIDrawCall>& dc);

  const Ptr<engine::Material>& baseMaterial() const { return mMaterial; }
  const Ptr<engine::Texture>& mainTexture() const { return mTexture; }
  const Ptr<engine::Shader>& shader() const { return mShader; }
  // Changes what the draw call draws with; the material it draws with is made again.
  void Set(const Ptr<engine::Material>& material, const Ptr<engine::Texture>& texture,
           const Ptr<engine::Shader>& shader);

  int renderQueue() const { return mRenderQueue; }
  void SetRenderQueue(int queue);
  const std::string& sortingLayerName() const { return SortingLayerName(); }
  int sortingOrder() const { return SortingOrder(); }

  bool visible() const { return mVisible; }
  void SetVisible(bool visible);

  // The triangles drawn, from the buffers above: two per quad.
  int triangles() const { return static_cast<int>(verts.size() / 4) * 2; }
  // The material made for this draw call (a copy of the base with its queue and clipping).
  const Ptr<engine::Material>& dynamicMaterial() const { return mDynamicMat; }

  // Moves the buffers into the mesh. Keeps the mesh's storage, so a refill of the same size
  // allocates nothing.
  void UpdateGeometry();
  // Sets the clip properties for `count` clipping panels.
  void SetClipping(const std::array<UIClipRect, kMaxClipRects>& clips, int count);
  // Empties the buffers and the mesh.
  void ClearGeometry();

  const Ptr<engine::Mesh>& DrawMesh() const override { return mMesh; }
  glm::dmat4 DrawMatrix() const override;

  // Shader property names of the clip rectangles, by clipping panel.
  static const std::array<std::string, kMaxClipRects>& ClipRangeNames();
  static const std::array<std::string, kMaxClipRects>& ClipArgsNames();

 private:
  void RebuildMaterial();
  void SyncMaterial();

  Ptr<engine::Material> mMaterial;
  Ptr<engine::Texture> mTexture;
  Ptr<engine::Shader> mShader;
  Ptr<engine::Material> mDynamicMat;
  Ptr<engine::Mesh> mMesh = MakePtr<engine::Mesh>("UIDrawCall");
  int mRenderQueue = 3000;
  int mClipCount = -1;
  Ptr<engine::Texture> mClipTexture;  // the mask the material was given
  std::array<UIClipRect, kMaxClipRects> mClips{};
  bool mVisible = true;
};

}  // namespace vt::ui
