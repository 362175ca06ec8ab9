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
  for (ChangedPart& part : parts_) part.version = 0;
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

namespace {

// The boxes of two parts as one.
Mesh::ChangedBoxes Joined(const Mesh::Box* a, std::size_t aCount, const Mesh::Box* b,
                          std::size_t bCount) {
  Mesh::ChangedBoxes joined;
  for (std::size_t i = 0; i < aCount; ++i) joined.Add(a[i].min, a[i].max);
  for (std::size_t i = 0; i < bCount; ++i) joined.Add(b[i].min, b[i].max);
  return joined;
}

float TotalArea(const Mesh::Box* boxes, std::size_t count) {
  float area = 0;
  for (std::size_t i = 0; i < count; ++i) area += Area(boxes[i]);
  return area;
}

}  // namespace

void Mesh::MarkChanged(const ChangedBoxes& boxes) {
  ++version_;
  std::size_t kept = 0;
  while (kept < kKeptParts && parts_[kept].version != 0) ++kept;
  if (kept == kKeptParts) {
    // A reader that has not looked since many changes (a label refilled twenty times while the
    // rasteriser finishes one frame) still wants what they changed, not the whole mesh: two
    // neighbouring parts join, those whose union adds least to the larger of them, so that a
    // label refilled in one place keeps its box and a change somewhere new stays apart longest.
    std::size_t best = 0;
    float bestGrowth = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < kKeptParts; ++i) {
      const ChangedPart& a = parts_[i];
      const ChangedPart& b = parts_[i + 1];
      const ChangedBoxes joined = Joined(a.boxes, a.count, b.boxes, b.count);
      const float growth = TotalArea(joined.begin(), joined.size()) -
                           std::max(TotalArea(a.boxes, a.count), TotalArea(b.boxes, b.count));
      if (growth < bestGrowth) {
        bestGrowth = growth;
        best = i;
      }
    }
    ChangedPart& into = parts_[best];
    const ChangedPart& next = parts_[best + 1];
    const ChangedBoxes joined = Joined(into.boxes, into.count, next.boxes, next.count);
    into.version = next.version;
    into.count = 0;
    for (const Box& box : joined) into.boxes[into.count++] = box;
    std::copy(parts_ + best + 2, parts_ + kKeptParts, parts_ + best + 1);
    kept = kKeptParts - 1;
  }
  ChangedPart& part = parts_[kept];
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
  if (version < partsFrom_ || version > version_) return false;
  // The parts are oldest first, each holding the changes after the one before it: those that
  // end after `version` hold every change since (the first of them perhaps a few before too).
  for (const ChangedPart& part : parts_) {
    if (part.version == 0) break;
    if (part.version > version) boxes.insert(boxes.end(), part.boxes, part.boxes + part.count);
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
