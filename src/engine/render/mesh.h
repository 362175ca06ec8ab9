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
  // A box in the mesh's own space, min to max.
  struct Box {
    glm::vec3 min;
    glm::vec3 max;
  };
  // The few boxes one change of a mesh lies in, for MarkChanged. A box added joins one it meets
  // or comes within `near` of; past kMost apart, the two whose union grows least join, so that
  // changes far apart stay apart while they are few.
  class ChangedBoxes {
   public:
    static constexpr std::size_t kMost = 4;
    explicit ChangedBoxes(float near = 0) : near_(near) {}
    void Add(glm::vec3 min, glm::vec3 max);
    const Box* begin() const { return boxes_; }
    const Box* end() const { return boxes_ + count_; }
    std::size_t size() const { return count_; }

   private:
    float near_;
    Box boxes_[kMost + 1];
    std::size_t count_ = 0;
  };
  // The same, from a caller that knows which vertices changed: the old and new places of those
  // lie inside `boxes` (in the mesh's own space), and the rest of the mesh draws as before. No
  // boxes (or only empty ones, min above max) say nothing that shows changed.
  void MarkChanged(const ChangedBoxes& boxes);
  void MarkChanged(glm::vec3 changedMin, glm::vec3 changedMax);
  // Whether every change since `version` was marked with its boxes: then boxes holding all they
  // changed are appended to `boxes` (joined, however many came). False after a whole change.
  bool ChangedPartsSince(std::uint64_t version, std::vector<Box>& boxes) const;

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
  // Changes since partsFrom_, oldest first; past kKeptParts two neighbours join (MarkChanged).
  struct ChangedPart {
    std::uint64_t version = 0;  // its newest change, after the part before; 0 in parts unused
    Box boxes[ChangedBoxes::kMost];
    std::size_t count = 0;
  };
  static constexpr std::size_t kKeptParts = 8;
  ChangedPart parts_[kKeptParts];
  std::uint64_t partsFrom_ = 1;  // every change after this version lies in a kept part
  int instanceId_;
};

}  // namespace vt::engine
