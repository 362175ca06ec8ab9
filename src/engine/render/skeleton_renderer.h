#pragma once

#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/render/renderer.h"

namespace vt::engine {

// Draws the 2D skeleton of its object: takes the triangles the skeleton animation builds each
// frame, one sub-mesh per run of texture and blend mode, each with a material of its own.
// Textures are found by the names the skeleton's regions give.
class SkeletonRenderer final : public Renderer, public SkeletonMeshSink {
 public:
  SkeletonRenderer();

  // The texture that regions naming `name` sample.
  void SetTexture(const std::string& name, Ptr<Texture> texture);

  void OnSkeletonMesh(const SkeletonMesh& mesh) override;
  const Ptr<Mesh>& DrawMesh() const override { return mesh_; }

 protected:
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  struct RunMaterial {
    std::string texture;
    SkeletonBlend blend;
    Ptr<Material> material;
  };
  const Ptr<Material>& MaterialFor(const std::string& texture, SkeletonBlend blend);
  // Whether the mesh already holds what `source` draws, with the same materials.
  bool Draws(const SkeletonMesh& source) const;

  Ptr<Mesh> mesh_;
  std::vector<std::pair<std::string, Ptr<Texture>>> textures_;
  std::vector<RunMaterial> runMaterials_;
  std::vector<Ptr<Material>> drawn_;
};

}  // namespace vt::engine
