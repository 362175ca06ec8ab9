/*
 * Turns a list of points into a camera-facing strip of triangles, rebuilt on the CPU only when its
 * input changes. The setters just store values; PrepareForCamera does the work, bringing the
 * points into the world, comparing them with the last build and refilling the mesh. It also sets
 * the origin that DrawMatrix returns, so the matrix belongs with the mesh only after that call.
 */
#include "engine/render/line_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "base/error.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace vt::engine {

LineRenderer::LineRenderer() : mesh_(MakePtr<Mesh>("Line")) {}

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<std::size_t>(std::max(count, 0)), glm::dvec3(0));
}

void LineRenderer::SetPosition(int index, const glm::dvec3& position) {
  if (index < 0 || index >= PositionCount()) ThrowOutOfRange(index, PositionCount());
  positions_[static_cast<std::size_t>(index)] = position;
}

glm::dvec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) ThrowOutOfRange(index, PositionCount());
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<glm::dvec3>& positions) {
  positions_ = positions;
}

void LineRenderer::SetWidth(float start, float end) {
  startWidth_ = start;
  endWidth_ = end;
}

void LineRenderer::SetColors(glm::vec4 start, glm::vec4 end) {
  startColor_ = start;
  endColor_ = end;
}

glm::dmat4 LineRenderer::DrawMatrix() const {
  return glm::translate(glm::dmat4(1.0), origin_);
}

void LineRenderer::PrepareForCamera(const Camera& camera) {
  std::size_t count = positions_.size();
  if (count < 2) {
    // Clearing raises the mesh's version, so a mesh without indices is left alone and an empty
    // line causes no change each frame.
    if (!mesh_->Indices().empty()) mesh_->Clear();
    built_ = false;
    return;
  }
  world_.resize(count + (loop_ ? 1 : 0));
  const Transform& transform = GetTransform();
  for (std::size_t i = 0; i < count; ++i) {
    world_[i] = useWorldSpace_ ? positions_[i] : transform.TransformPoint(positions_[i]);
  }
  // The loop closes with a copy of the first point, so the share below still runs to 1 there.
  if (loop_) world_[count] = world_[0];
  const glm::dvec3 toViewer = -camera.GetTransform().Forward();
  // A line that stands still keeps its mesh, so that a still frame stays still.
  Shape shape{toViewer, startWidth_, endWidth_, startColor_, endColor_};
  if (built_ && shape == builtShape_ && world_ == builtWorld_) return;
  built_ = true;
  builtShape_ = shape;
  builtWorld_ = world_;
  auto& vertices = mesh_->EditVertices();
  auto& colors = mesh_->EditColors();
  auto& indices = mesh_->EditIndices();
  vertices.clear();
  colors.clear();
  mesh_->EditUvs().clear();
  indices.clear();
  // Vertices are floats, so they are kept relative to the first point, and the double matrix
  // carries the large world position.
  origin_ = world_[0];
  auto& uvs = mesh_->EditUvs();
  std::size_t points = world_.size();
  for (std::size_t i = 0; i < points; ++i) {
    // At the ends the missing neighbour is the point itself; inner points take the direction
    // across both neighbours.
    glm::dvec3 previous = world_[i == 0 ? 0 : i - 1];
    glm::dvec3 next = world_[i + 1 < points ? i + 1 : points - 1];
    glm::dvec3 along = next - previous;
    glm::dvec3 side = glm::cross(along, toViewer);
    double length = glm::length(side);
    // The cross product vanishes when the neighbours coincide or the line runs along the view; a
    // fixed side avoids dividing by zero.
    side = length > 1e-12 ? side / length : glm::dvec3(0, 1, 0);
    // There are at least two points here, so the divisor is never zero. With widths 0.1 to 0.3,
    // the middle of three points has share 0.5 and half width 0.1.
    double share = static_cast<double>(i) / static_cast<double>(points - 1);
    double half = 0.5 * (startWidth_ + (endWidth_ - startWidth_) * share);
    glm::vec3 centre(world_[i] - origin_);
    glm::vec3 offset(side * half);
    vertices.push_back(centre - offset);
    vertices.push_back(centre + offset);
    glm::vec4 color = glm::mix(startColor_, endColor_, static_cast<float>(share));
    colors.push_back(color);
    colors.push_back(color);
    uvs.emplace_back(static_cast<float>(share), 0.0f);
    uvs.emplace_back(static_cast<float>(share), 1.0f);
    if (i + 1 < points) {
      auto k = static_cast<std::uint32_t>(2 * i);
      // Point i owns vertices 2i and 2i + 1, so i = 1 gives triangles 2, 3, 5 and 2, 5, 4.
      indices.insert(indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
  }
  mesh_->MarkChanged();
}

void LineRenderer::OnCloned(const Component& source, const CloneMap& map) {
  Renderer::OnCloned(source, map);
  const auto& from = static_cast<const LineRenderer&>(source);
  positions_ = from.positions_;
  useWorldSpace_ = from.useWorldSpace_;
  loop_ = from.loop_;
  startWidth_ = from.startWidth_;
  endWidth_ = from.endWidth_;
  startColor_ = from.startColor_;
  endColor_ = from.endColor_;
}

}  // namespace vt::engine
