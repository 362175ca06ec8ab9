/*
 * Measures how far along a ray a box or a flat rectangle is hit. Both tests move the ray into the
 * shape's own space through ToLocal, where the sides are parallel to the axes, and return the ray
 * parameter found there. With a direction of unit length that parameter is the world distance.
 */
#include "engine/input/ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat4x4.hpp>

namespace vt::engine {
namespace {

// A box flattened to nothing, or a space scaled to nothing, cannot be hit.
constexpr double kDegenerate = 1e-18;

struct LocalRay {
  glm::dvec3 origin;
  glm::dvec3 direction;  // not normalised: distances along it equal world distances
};

std::optional<LocalRay> ToLocal(const Ray& ray, const glm::dmat4& localToWorld) {
  if (std::abs(glm::determinant(localToWorld)) < kDegenerate) return std::nullopt;
  glm::dmat4 worldToLocal = glm::inverse(localToWorld);
  // The 1 lets translation move the origin, the 0 keeps it out of the direction. Under a scale of
  // 2 the direction (0, 0, 1) becomes (0, 0, 0.5), so a parameter of 10 covers 5 local units,
  // which are 10 in the world.
  return LocalRay{glm::dvec3(worldToLocal * glm::dvec4(ray.origin, 1)),
                  glm::dvec3(worldToLocal * glm::dvec4(ray.direction, 0))};
}

}  // namespace

std::optional<double> IntersectBox(const Ray& ray, const glm::dmat4& localToWorld,
                                   const glm::dvec3& center, const glm::dvec3& size) {
  auto local = ToLocal(ray, localToWorld);
  if (!local) return std::nullopt;
  glm::dvec3 half = glm::abs(size) * 0.5;
  // Starting at 0 drops boxes behind the origin. A box from -1 to 1 met from z -5 along +z gives 4
  // and 6, and 4 is returned.
  double enter = 0;
  double leave = std::numeric_limits<double>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    double low = center[axis] - half[axis];
    double high = center[axis] + half[axis];
    double o = local->origin[axis];
    double d = local->direction[axis];
    if (std::abs(d) < kDegenerate) {
      if (o < low || o > high) return std::nullopt;
      continue;
    }
    double t0 = (low - o) / d;
    double t1 = (high - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

std::optional<double> IntersectRectangle(const Ray& ray, const glm::dmat4& localToWorld,
                                         const glm::dvec2& center, const glm::dvec2& size) {
  auto local = ToLocal(ray, localToWorld);
  if (!local || std::abs(local->direction.z) < kDegenerate) return std::nullopt;
  double t = -local->origin.z / local->direction.z;
  if (t < 0) return std::nullopt;
  glm::dvec3 p = local->origin + local->direction * t;
  glm::dvec2 half = glm::abs(size) * 0.5;
  if (std::abs(p.x - center.x) > half.x || std::abs(p.y - center.y) > half.y) return std::nullopt;
  return t;
}

}  // namespace vt::engine
