#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace vt::engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::world_map {

// A rectangle of the screen in pixels, from its bottom left corner to its top right.
struct ScreenBox {
  glm::vec2 min{0};
  glm::vec2 max{0};
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  glm::vec2 Centre() const { return (min + max) * 0.5f; }
  float Area() const { return Empty() ? 0.0f : (max.x - min.x) * (max.y - min.y); }
};

// The map's open ground: the largest rectangle of a screen of `size` pixels that none of
// `covered` overlaps, to the nearest `cell` pixels inward (a box that covers part of a cell takes
// the whole cell). Empty when nothing of the screen is free.
ScreenBox LargestOpenBox(glm::vec2 size, const std::vector<ScreenBox>& covered, float cell = 8);

// Adds the screen boxes of the widgets below `root` that are drawn now, as `camera` shows them,
// leaving out those below any of `skip` (the map's own land and the sea drawn under it).
void AddDrawnBoxes(engine::SceneObject& root, const engine::Camera& camera,
                   const std::vector<const engine::Transform*>& skip,
                   std::vector<ScreenBox>& covered);

}  // namespace vt::world_map
