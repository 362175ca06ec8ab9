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

namespace {

bool EmptyBox(const Mesh::Box& box) {
  return box.min.x > box.max.x || box.min.y > box.max.y || box.min.z > box.max.z;
}

Mesh::Box Union(const Mesh::Box& a, const Mesh::Box& b) {
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

bool Near(const Mesh::Box& a, const Mesh::Box& b, float near) {
  return a.min.x <= b.max.x + near && b.min.x <= a.max.x + near && a.min.y <= b.max.y + near &&
         b.min.y <= a.max.y + near && a.min.z <= b.max.z + near && b.min.z <= a.max.z + near;
}

// The area a box covers in the x-y plane, where the picture lies.
float Area(const Mesh::Box& box) {
  return (box.max.x - box.min.x) * (box.max.y - box.min.y);
}

}  // namespace

void Mesh::ChangedBoxes::Add(glm::vec3 min, glm::vec3 max) {
  Box box{min, max};
  if (EmptyBox(box)) return;
  // A box that meets one already there joins it, and the grown one is looked at again.
  for (std::size_t i = 0; i < count_;) {
    if (Near(boxes_[i], box, near_)) {
      box = Union(box, boxes_[i]);
      boxes_[i] = boxes_[--count_];
      i = 0;
    } else {
      ++i;
    }
  }
  boxes_[count_++] = box;
  if (count_ <= kMost) return;
  std::size_t bestA = 0;
  std::size_t bestB = 1;
  float bestGrowth = std::numeric_limits<float>::max();
  for (std::size_t a = 0; a < count_; ++a) {
    for (std::size_t b = a + 1; b < count_; ++b) {
      const float growth = Area(Union(boxes_[a], boxes_[b])) - Area(boxes_[a]) - Area(boxes_[b]);
      if (growth < bestGrowth) {
        bestGrowth = growth;
        bestA = a;
        bestB = b;
      }
    }
  }
  const Box joined = Union(boxes_[bestA], boxes_[bestB]);
  boxes_[bestB] = boxes_[--count_];
  boxes_[bestA] = joined;
}

void Mesh::MarkChanged(const ChangedBoxes& boxes) {
  ++version_;
  ChangedPart& part = parts_[version_ % kKeptParts];
  part.version = version_;
  part.count = 0;
  for (const Box& box : boxes) part.boxes[part.count++] = box;
  RecalculateBounds();
}

void Mesh::MarkChanged(glm::vec3 changedMin, glm::vec3 changedMax) {
  ChangedBoxes boxes;
  boxes.Add(changedMin, changedMax);
  MarkChanged(boxes);
}

bool Mesh::ChangedPartsSince(std::uint64_t version, std::vector<Box>& boxes) const {
  if (version < partsFrom_ || version > version_ || version_ - version > kKeptParts) return false;
  for (std::uint64_t v = version + 1; v <= version_; ++v) {
    const ChangedPart& part = parts_[v % kKeptParts];
    if (part.version != v) return false;
    boxes.insert(boxes.end(), part.boxes, part.boxes + part.count);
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
