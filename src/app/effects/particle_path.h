#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vt::app {

// The outlines that shine effects run along, as points relative to their centre, and the point
// a fraction of the way along one.
struct ParticlePath {
  // Points of a circle every `percent` of a quarter turn: from (r, 0, 0) round to just before it
  // when `tr`, else from just after (-r, 0, 0) round to it. None for a radius of 0 or less.
  static std::vector<glm::vec3> Circle(float radius, float percent, bool tr);
  // Points of a w x h rectangle with `horizontalSteps` steps on the bottom and top edges and
  // `verticalSteps` on the sides: from the bottom left corner round to it again when `tr`, else
  // from just after the top right corner round to it. None when w or h is 0.
  static std::vector<glm::vec3> Rect(glm::vec2 size, int horizontalSteps, int verticalSteps,
                                     bool tr);
  // The point for t in [0, 1] (clamped): no blending, so an object jumps from point to point.
  // (0, 0, 0) for an empty path.
  static glm::vec3 PointAt(const std::vector<glm::vec3>& points, float t);
  // Steps per edge for a spacing of `percent` of an edge: (int)(1 / percent), 0 for none.
  static int Steps(float percent);
};

}  // namespace vt::app
