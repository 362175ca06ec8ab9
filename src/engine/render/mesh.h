#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"

namespace vt::engine {

enum class MeshTopology { Triangles, Lines };

// A run of indices that one material draws; a mesh without sub-meshes is drawn whole by each.
struct SubMesh {
  int firstIndex = 0;
  int indexCount = 0;
};

// Geometry a renderer draws: positions with optional vertex colours and texture coordinates,
// and indices into them. Colours default to white and coordinates to zero where not given.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");

  const std::string& Name() const { return name_; }
  int InstanceId() const { return instanceId_; }

  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<glm::vec4>& Colors() const { return colors_; }
  const std::vector<glm::vec2>& Uvs() const { return uvs_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  MeshTopology Topology() const { return topology_; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }

  void SetVertices(std::vector<glm::vec3> vertices);
  void SetColors(std::vector<glm::vec4> colors);
  void SetUvs(std::vector<glm::vec2> uvs);
  // Checks every index against the vertex count, so a bad mesh fails here and not in the GPU.
  void SetIndices(std::vector<std::uint32_t> indices,
                  MeshTopology topology = MeshTopology::Triangles);
  void Clear();

  const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
  std::vector<SubMesh>& EditSubMeshes() { return subMeshes_; }

  // Buffers for callers that rebuild a mesh every frame without new allocations (particles,
  // lines, text): change them, then call MarkChanged().
  std::vector<glm::vec3>& EditVertices() { return vertices_; }
  std::vector<glm::vec4>& EditColors() { return colors_; }
  std::vector<glm::vec2>& EditUvs() { return uvs_; }
  std::vector<std::uint32_t>& EditIndices() { return indices_; }
  void MarkChanged();
  // The same, from a caller that knows which vertices changed: the old and new places of those
  // lie inside `changedMin`..`changedMax` (in the mesh's own space), and the rest of the mesh
  // draws as before. An empty box (min above max) says nothing that shows changed.
  void MarkChanged(glm::vec3 changedMin, glm::vec3 changedMax);
  // Whether every change since `version` was marked with its part: then `changedMin` and
  // `changedMax` enclose them all. False when one of them changed the whole mesh, or too many
  // came since to be kept.
  bool ChangedPartSince(std::uint64_t version, glm::vec3& changedMin, glm::vec3& changedMax) const;

  // Axis-aligned bounds of the vertices, kept up to date by every change.
  glm::vec3 BoundsMin() const { return boundsMin_; }
  glm::vec3 BoundsMax() const { return boundsMax_; }

  std::uint64_t Version() const { return version_; }

  // A quad of `width` x `height` centred on the origin in the x-y plane, uvs 0..1, facing -z.
  static Ptr<Mesh> Quad(float width, float height);

 private:
  void RecalculateBounds();

  std::string name_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec4> colors_;
  std::vector<glm::vec2> uvs_;
  std::vector<std::uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  MeshTopology topology_ = MeshTopology::Triangles;
  glm::vec3 boundsMin_{0};
  glm::vec3 boundsMax_{0};
  std::uint64_t version_ = 1;
  // The parts of the latest changes, by version; a whole change empties the list.
  struct ChangedPart {
    std::uint64_t version = 0;
    glm::vec3 min{0};
    glm::vec3 max{0};
  };
  static constexpr std::size_t kKeptParts = 8;
  ChangedPart parts_[kKeptParts];
  std::uint64_t partsFrom_ = 1;  // changes after this version each have their part kept
  int instanceId_;
};

}  // namespace vt::engine
