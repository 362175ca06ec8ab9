#pragma once

#include <cstdint>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace vt::core::VTUtility {

// Binomial coefficients, Bernstein polynomials, stepping towards a target and powers of two.
namespace Math {
int32_t BinomialCoefficient(int32_t n, int32_t k);
float BernsteinBasisPolynomial(float x, int32_t n, int32_t v);
// One step from `start` towards `dest`; a step of the wrong sign or zero leaves `start`.
float StepTo(float start, float step, float dest);
bool IsPowerOfTwo(int32_t num);
// The smallest power of two not below `v`, for 1 <= v <= 2^30; 0 for v <= 0.
int32_t NextPowerOfTwo(int32_t v);
}  // namespace Math

// Points and tangents of Bezier curves in 3D.
namespace BezierCurve {
// Any number of points, by repeated interpolation; an empty list throws `ArgumentError`.
glm::vec3 Interpolate(float amount, std::span<const glm::vec3> controlPoints);
glm::vec3 InterpolateDerivative(float amount, std::span<const glm::vec3> controlPoints);
glm::vec3 CubicInterpolate(float amount, const glm::vec3& p0, const glm::vec3& p1,
                           const glm::vec3& p2, const glm::vec3& p3);
// Exactly four points; the zero vector otherwise.
glm::vec3 CubicInterpolate(float amount, std::span<const glm::vec3> controlPoints);
glm::vec3 CubicInterpolateDerivative(float amount, const glm::vec3& p0, const glm::vec3& p1,
                                     const glm::vec3& p2, const glm::vec3& p3);
glm::vec3 CubicInterpolateDerivative(float amount, std::span<const glm::vec3> controlPoints);
glm::vec3 BezierCurveInterpolate(float amount, const glm::vec3& start,
                                 const glm::vec3& startTangent, const glm::vec3& end,
                                 const glm::vec3& endTangent);
// Tangents from the rotations' forward axes (0, 0, 1), scaled by the strengths.
glm::vec3 BezierCurveInterpolate(float amount, const glm::vec3& startPosition,
                                 const glm::quat& startRotation, float startStrength,
                                 const glm::vec3& endPosition, const glm::quat& endRotation,
                                 float endStrength);
glm::vec3 BezierCurveInterpolateDerivative(float amount, const glm::vec3& start,
                                           const glm::vec3& startTangent, const glm::vec3& end,
                                           const glm::vec3& endTangent);
// The rotation looking along the curve, with the world's up axis as up.
glm::quat BezierCurveInterpolateDerivative(float amount, const glm::vec3& startPosition,
                                           const glm::quat& startRotation, float startStrength,
                                           const glm::vec3& endPosition,
                                           const glm::quat& endRotation, float endStrength);
}  // namespace BezierCurve

}  // namespace vt::core::VTUtility
