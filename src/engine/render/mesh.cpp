#include "engine/render/mesh.h"

#include <algorithm>
#include <limits>

#include "base/error.h"
#include "engine/render/texture.h"

namespace vt::engine {

Mesh::Mesh(std::string name) : name_(std::move(name)), instanceId_(NextAssetInstanceId()) {}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  MarkChanged();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
  colors_ = std::move(colors);
  MarkChanged();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
  uvs_ = std::move(uvs);
  MarkChanged();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices, MeshTopology topology) {
  for (std::uint32_t index : indices) {
    if (index >= vertices_.size()) {
      throw ArgumentError(
          fmt::format("mesh {}: index {} beyond its {} vertices", name_, index, vertices_.size()));
    }
  }
  indices_ = std::move(indices);
  topology_ = topology;
  MarkChanged();
}

void Mesh::Clear() {
  vertices_.clear();
  colors_.clear();
  uvs_.clear();
  indices_.clear();
  subMeshes_.clear();
  MarkChanged();
}

void Mesh::MarkChanged() {
  ++version_;
  partsFrom_ = version_;
  RecalculateBounds();
}

void Mesh::MarkChanged(glm::vec3 changedMin, glm::vec3 changedMax) {
  ++version_;
  parts_[version_ % kKeptParts] = {version_, changedMin, changedMax};
  RecalculateBounds();
}

bool Mesh::ChangedPartSince(std::uint64_t version, glm::vec3& changedMin,
                            glm::vec3& changedMax) const {
  if (version < partsFrom_ || version > version_ || version_ - version > kKeptParts) return false;
  changedMin = glm::vec3(std::numeric_limits<float>::max());
  changedMax = glm::vec3(std::numeric_limits<float>::lowest());
  for (std::uint64_t v = version + 1; v <= version_; ++v) {
    const ChangedPart& part = parts_[v % kKeptParts];
    if (part.version != v) return false;
    changedMin = glm::min(changedMin, part.min);
    changedMax = glm::max(changedMax, part.max);
  }
  return true;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    boundsMin_ = boundsMax_ = glm::vec3(0);
    return;
  }
  boundsMin_ = boundsMax_ = vertices_.front();
  for (const auto& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v);
    boundsMax_ = glm::max(boundsMax_, v);
  }
}

Ptr<Mesh> Mesh::Quad(float width, float height) {
  auto mesh = MakePtr<Mesh>("Quad");
  float x = width / 2;
  float y = height / 2;
  mesh->SetVertices({{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}});
  mesh->SetUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->SetIndices({0, 1, 2, 0, 2, 3});
  return mesh;
}

}  // namespace vt::engine
