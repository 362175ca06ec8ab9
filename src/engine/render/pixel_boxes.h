#pragma once

#include <algorithm>
#include <cstdint>

#include <glm/vec4.hpp>

// Boxes of pixels as the scene renderer keeps them: x0, y0, x1, y1, the far edges exclusive.
namespace vt::engine::pixel_boxes {

inline bool EmptyBox(const glm::ivec4& box) {
  return box.x >= box.z || box.y >= box.w;
}

inline glm::ivec4 Union(const glm::ivec4& a, const glm::ivec4& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

inline glm::ivec4 Intersect(const glm::ivec4& a, const glm::ivec4& b) {
  const glm::ivec4 both{std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z),
                        std::min(a.w, b.w)};
  return EmptyBox(both) ? glm::ivec4(0) : both;
}

// Whether two boxes overlap or share an edge.
inline bool Touch(const glm::ivec4& a, const glm::ivec4& b) {
  return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}

inline std::int64_t Area(const glm::ivec4& box) {
  return EmptyBox(box) ? 0 : std::int64_t{box.z - box.x} * (box.w - box.y);
}

}  // namespace vt::engine::pixel_boxes
