/*
 * Evaluates Bezier curves and their derivatives in float arithmetic, next to a few small integer
 * and stepping helpers. The functions keep no state, so they can be called in any order. The
 * tangent forms build four control points from the ends and pass them to the cubic forms, and the
 * rotation forms first turn each rotation into a tangent. The form that returns a rotation takes
 * the curve's derivative and feeds it to `LookRotation`.
 */
#include "core/utility/curves.h"

#include <cmath>
#include <cstdlib>

#include <glm/gtc/quaternion.hpp>

#include "base/error.h"

namespace vt::core::VTUtility {
namespace {

constexpr glm::vec3 kForward(0, 0, 1);
constexpr glm::vec3 kUp(0, 1, 0);

// The rotation whose forward axis (+z) points along `direction`, with `up` as up.
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
  float length = glm::length(direction);
  // Too short to give a direction: the identity is returned, and the division below never sees a
  // zero length.
  if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
  glm::vec3 forward = direction / length;
  // Up +y and forward +z give right +x, so the basis is right-handed and that case yields the
  // identity.
  glm::vec3 right = glm::cross(up, forward);
  if (glm::length(right) < 1e-6f) right = glm::vec3(1, 0, 0);  // looking straight up or down
  right = glm::normalize(right);
  // `up` need not be perpendicular to `forward`; recomputing it makes the three columns
  // orthonormal, which `quat_cast` relies on.
  glm::vec3 newUp = glm::cross(forward, right);
  glm::mat3 basis(right, newUp, forward);
  return glm::quat_cast(basis);
}

}  // namespace

namespace Math {

// Multiplies and divides in turn, so r is C(n, i + 1) after step i and the division leaves no
// remainder. For n = 5, k = 3, m is 2 and r goes 1, 5, 20 / 2 = 10. This holds while each product
// fits in int32_t.
int32_t BinomialCoefficient(int32_t n, int32_t k) {
  if (k < 0 || k > n) return 0;
  if (k == 0 || k == n) return 1;
  int32_t m = std::min(k, n - k);
  int32_t r = 1;
  for (int32_t i = 0; i < m; ++i) {
    r = static_cast<int32_t>(static_cast<uint32_t>(r) * static_cast<uint32_t>(n - i));
    r = r / (i + 1);
  }
  return r;
}

float BernsteinBasisPolynomial(float x, int32_t n, int32_t v) {
  return std::pow(1 - x, static_cast<float>(n - v)) *
         (std::pow(x, static_cast<float>(v)) * static_cast<float>(BinomialCoefficient(n, v)));
}

float StepTo(float start, float step, float dest) {
  float gap = dest - start;
  if (gap * step <= 0) return start;
  // A step as long as the gap or longer lands on `dest`: from 9 with step 3 towards 10 the result
  // is 10, not 12.
  return std::abs(step) < std::abs(gap) ? start + step : dest;
}

bool IsPowerOfTwo(int32_t num) {
  // Subtracting one clears the lowest set bit and sets those below: 8 & 7 is 0, 6 & 5 is 4. Zero
  // would pass the bit test, hence the sign check.
  return num > 0 && (num & (num - 1)) == 0;
}

int32_t NextPowerOfTwo(int32_t v) {
  if (v <= 0) return 0;
  // Starting from v - 1 keeps an exact power as it is: 8 gives 7, then 8. The shifts fill every
  // bit below the highest, so 9 gives 8, 15, then 16.
  uint32_t x = static_cast<uint32_t>(v) - 1;
  x |= x >> 1;
  x |= x >> 2;
  x |= x >> 4;
  x |= x >> 8;
  x |= x >> 16;
  return static_cast<int32_t>(x + 1);
}

}  // namespace Math

namespace BezierCurve {

// Blends the curve without its last point and the curve without its first (de Casteljau). The
// calls double per level, so n points end in 2^(n-1) single-point calls, 8 for a cubic.
glm::vec3 Interpolate(float amount, std::span<const glm::vec3> points) {
  if (points.empty()) throw ArgumentError("a curve needs at least one point");
  if (points.size() == 1) return points[0];
  return (1 - amount) * Interpolate(amount, points.first(points.size() - 1)) +
         amount * Interpolate(amount, points.last(points.size() - 1));
}

// Sums the differences of neighbouring points with the Bernstein weights of one degree less, times
// the degree. Unlike `Interpolate`, an empty list gives zero instead of throwing.
glm::vec3 InterpolateDerivative(float amount, std::span<const glm::vec3> points) {
  if (points.size() < 2) return glm::vec3(0);
  int32_t degree = static_cast<int32_t>(points.size()) - 1;
  glm::vec3 sum(0);
  for (int32_t i = 0; i < degree; ++i) {
    float weight = static_cast<float>(Math::BinomialCoefficient(degree - 1, i)) *
                   std::pow(amount, static_cast<float>(i)) *
                   std::pow(1 - amount, static_cast<float>(degree - 1 - i));
    sum += weight * (points[static_cast<std::size_t>(i) + 1] - points[static_cast<std::size_t>(i)]);
  }
  return static_cast<float>(degree) * sum;
}

glm::vec3 CubicInterpolate(float amount, const glm::vec3& p0, const glm::vec3& p1,
                           const glm::vec3& p2, const glm::vec3& p3) {
  const glm::vec3 points[] = {p0, p1, p2, p3};
  return CubicInterpolate(amount, points);
}

glm::vec3 CubicInterpolate(float t, std::span<const glm::vec3> p) {
  if (p.size() != 4) return glm::vec3(0);
  float u = 1 - t;
  return p[0] * (u * (u * u)) + p[1] * (u * u * 3 * t) + p[2] * (t * t * (u * 3)) +
         p[3] * (t * t * t);
}

glm::vec3 CubicInterpolateDerivative(float amount, const glm::vec3& p0, const glm::vec3& p1,
                                     const glm::vec3& p2, const glm::vec3& p3) {
  const glm::vec3 points[] = {p0, p1, p2, p3};
  return CubicInterpolateDerivative(amount, points);
}

glm::vec3 CubicInterpolateDerivative(float t, std::span<const glm::vec3> p) {
  if (p.size() != 4) return glm::vec3(0);
  float u = 1 - t;
  return (p[2] - p[1]) * (u * 6 * t) + (p[1] - p[0]) * (u * u * 3) + (p[3] - p[2]) * (t * t * 3);
}

// Both tangents point in the direction of travel, hence the minus at the end. The derivative is 3
// * startTangent at 0 and 3 * endTangent at 1.
glm::vec3 BezierCurveInterpolate(float amount, const glm::vec3& start,
                                 const glm::vec3& startTangent, const glm::vec3& end,
                                 const glm::vec3& endTangent) {
  return CubicInterpolate(amount, start, start + startTangent, end - endTangent, end);
}

glm::vec3 BezierCurveInterpolate(float amount, const glm::vec3& startPosition,
                                 const glm::quat& startRotation, float startStrength,
                                 const glm::vec3& endPosition, const glm::quat& endRotation,
                                 float endStrength) {
  return BezierCurveInterpolate(amount, startPosition, (startRotation * kForward) * startStrength,
                                endPosition, (endRotation * kForward) * endStrength);
}

glm::vec3 BezierCurveInterpolateDerivative(float amount, const glm::vec3& start,
                                           const glm::vec3& startTangent, const glm::vec3& end,
                                           const glm::vec3& endTangent) {
  return CubicInterpolateDerivative(amount, start, start + startTangent, end - endTangent, end);
}

glm::quat BezierCurveInterpolateDerivative(float amount, const glm::vec3& startPosition,
                                           const glm::quat& startRotation, float startStrength,
                                           const glm::vec3& endPosition,
                                           const glm::quat& endRotation, float endStrength) {
  // With a start strength of 0 the derivative at amount 0 is zero, and the result is then the
  // identity.
  glm::vec3 direction = BezierCurveInterpolateDerivative(
      amount, startPosition, (startRotation * kForward) * startStrength, endPosition,
      (endRotation * kForward) * endStrength);
  return LookRotation(direction, kUp);
}

}  // namespace BezierCurve
}  // namespace vt::core::VTUtility
