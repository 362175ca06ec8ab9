/*
 * Builds outlines as plain lists of points and picks a point from such a list by a fraction.
 * Circle and Rect append one side at a time through Quarter and Edge, and a side skips its first
 * point when the side before it has already added that corner. Nothing is kept between calls, so
 * the caller owns the returned list.
 */
#include "app/effects/particle_path.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace vt::app {
namespace {

// Spherical interpolation between two vectors of one length at a right angle (or any two: the
// general form), t in [0, 1].
glm::vec3 Slerp(glm::vec3 a, glm::vec3 b, float t) {
  float la = glm::length(a);
  float lb = glm::length(b);
  if (la == 0 || lb == 0) return a + (b - a) * t;
  glm::vec3 na = a / la;
  glm::vec3 nb = b / lb;
  float cosine = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
  float angle = std::acos(cosine) * t;
  glm::vec3 ortho = nb - na * cosine;
  float orthoLength = glm::length(ortho);
  // For parallel vectors there is no perpendicular part to divide by, so the direction stays that
  // of a.
  glm::vec3 direction =
      orthoLength > 1e-6f ? na * std::cos(angle) + ortho / orthoLength * std::sin(angle) : na;
  return direction * (la + (lb - la) * t);
}

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// The inner points of an edge, k = first .. c - 1, then its end.
void Edge(std::vector<glm::vec3>& out, glm::vec3 a, glm::vec3 b, int c, int first) {
  // With c at 0 the loop does not run, so nothing is divided by 0 and the edge adds just b.
  for (int k = first; k < c; ++k) out.push_back(Lerp(a, b, static_cast<float>(k) / c));
  out.push_back(b);
}

// The inner points of a quarter turn, i = first .. n - 1, then (when `end`) its end.
void Quarter(std::vector<glm::vec3>& out, glm::vec3 a, glm::vec3 b, float percent, int n, int first,
             bool end) {
  // The step is percent itself, not 1 / n: 0.3 gives n = 3, inner points at 0.3 and 0.6, and a
  // last gap of 0.4.
  for (int i = first; i < n; ++i) out.push_back(Slerp(a, b, percent * i));
  if (end) out.push_back(b);
}

}  // namespace

int ParticlePath::Steps(float percent) {
  if (!(percent > 0)) return 0;
  // In single precision, as the data means it: 1 / 0.1 is 10 steps, not 9.
  float steps = 1.0f / percent;
  return steps > 1e6f ? 1000000 : static_cast<int>(steps);
}

std::vector<glm::vec3> ParticlePath::Circle(float radius, float percent, bool tr) {
  std::vector<glm::vec3> points;
  if (radius <= 0) return points;
  const int n = Steps(percent);
  const glm::vec3 r(radius, 0, 0), u(0, radius, 0), l(-radius, 0, 0), d(0, -radius, 0);
  auto lowerHalf = [&] {
    if (n >= 2) {
      Quarter(points, l, d, percent, n, 1, true);
      Quarter(points, d, r, percent, n, 1, false);
    } else {
      points.push_back(d);
    }
  };
  if (tr) {
    // r is added here and left out at the end of the lap, so 4 steps give 16 different points.
    Quarter(points, r, u, percent, n, 0, true);
    Quarter(points, u, l, percent, n, 1, true);
    lowerHalf();
  } else {
    lowerHalf();
    Quarter(points, r, u, percent, n, 0, true);
    Quarter(points, u, l, percent, n, 1, true);
  }
  return points;
}

std::vector<glm::vec3> ParticlePath::Rect(glm::vec2 size, int horizontalSteps, int verticalSteps,
                                          bool tr) {
  std::vector<glm::vec3> points;
  if (size.x == 0 || size.y == 0) return points;
  const float w = size.x / 2;
  const float h = size.y / 2;
  const glm::vec3 bl(-w, -h, 0), br(w, -h, 0), trc(w, h, 0), tl(-w, h, 0);
  const int cx = horizontalSteps;
  const int cy = verticalSteps;
  if (tr) {
    // Only this edge starts at k = 0: 10 and 10 steps give 11 + 10 + 10 + 10 = 41 points, with bl
    // both first and last.
    Edge(points, bl, br, cx, 0);
    Edge(points, br, trc, cy, 1);
    Edge(points, trc, tl, cx, 1);
    Edge(points, tl, bl, cy, 1);
  } else {
    Edge(points, trc, tl, cx, 1);
    Edge(points, tl, bl, cy, 1);
    Edge(points, bl, br, cx, 1);
    Edge(points, br, trc, cy, 1);
  }
  return points;
}

glm::vec3 ParticlePath::PointAt(const std::vector<glm::vec3>& points, float t) {
  if (points.empty()) return glm::vec3(0);
  const int last = static_cast<int>(points.size()) - 1;
  float clamped = std::clamp(t, 0.0f, 1.0f);
  // Truncation holds a point until the next one is reached: of 41 points, t = 0.5 picks index 20
  // and t = 0.51 still does.
  int index = std::min(static_cast<int>(clamped * static_cast<float>(last)), last);
  return points[static_cast<std::size_t>(index)];
}

}  // namespace vt::app
