#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "engine/animation/animated_property_target.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace vt::engine {

class Camera;

// Base of everything that draws: meshes, lines, particles, text. Holds the materials (shared
// until `GetMaterial` makes the renderer a copy of its own), the sorting order inside a render
// queue, and registers with the scene's render module while enabled. Animation reaches its
// material's colour and named floats.
class Renderer : public Component, public AnimatedPropertyTarget {
 public:
  const std::vector<Ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<Ptr<Material>> materials);
  // The first material, shared with whoever else holds it; null when there is none.
  Ptr<Material> SharedMaterial() const;
  void SetSharedMaterial(Ptr<Material> material);
  // The renderer's own copy of its first material, made at the first call, so that changes to
  // it show on this renderer only. Null when it has no material.
  Ptr<Material> GetMaterial();
  // The same for every material.
  const std::vector<Ptr<Material>>& GetMaterials();

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

  // For the scene renderer: before any camera draws (text lays itself out here), then for each
  // camera that sees the renderer (camera-facing geometry is built here), the mesh to draw and
  // the matrix from its vertices to the world.
  virtual void PrepareFrame() {}
  virtual void PrepareForCamera(const Camera& camera) { (void)camera; }
  virtual const Ptr<Mesh>& DrawMesh() const = 0;
  virtual glm::dmat4 DrawMatrix() const;
  // Where the renderer is, for sorting blended geometry by distance.
  glm::dvec3 SortPosition() const;
  // Whether this draw, its vertices taken by `toClip` (projection times model-view), paints
  // every pixel of the view opaque: one of its quads spans the view, opaque in its vertex
  // colours, the material's colour and the texture under it, with a shader that paints only
  // those (`ShaderSource::paintsTextureTimesColor`) and its clipping off. What was drawn before
  // it into the view cannot be seen then. The answer is kept while nothing it reads changes.
  bool HidesView(const glm::mat4& toClip) const;

  // Animated colour and floats change the renderer's own material.
  glm::vec4 AnimatedColor() const override;
  void SetAnimatedColor(const glm::vec4& color) override;
  bool GetAnimatedFloat(std::string_view name, float& value) const override;
  void SetAnimatedFloat(std::string_view name, float value) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  friend class RenderModule;

  std::vector<Ptr<Material>> materials_;
  std::vector<bool> ownMaterial_;
  // What the last HidesView read and answered.
  struct CoverAnswer {
    int meshId = 0;
    std::uint64_t meshVersion = 0;
    int materialId = 0;
    std::uint64_t materialVersion = 0;
    int textureId = 0;
    std::uint64_t textureVersion = 0;
    glm::mat4 toClip{0};
    bool hides = false;
  };
  mutable CoverAnswer cover_;
  int moduleSlot_ = -1;  // index in the module's list while registered
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
};

// Holds the mesh that a mesh renderer on the same object draws.
class MeshFilter final : public Component {
 public:
  const Ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(Ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 protected:
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  Ptr<Mesh> mesh_;
};

// Draws the mesh of the object's mesh filter with its materials.
class MeshRenderer final : public Renderer {
 public:
  const Ptr<Mesh>& DrawMesh() const override;

 private:
  mutable Ref<MeshFilter> filter_;
};

}  // namespace vt::engine
