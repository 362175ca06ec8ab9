/*
 * Passes each call unchanged to the method of the same name in core::VTUtility::BezierCurve and
 * keeps no state. Changes to the maths belong there and reach callers of this class as well.
 */
#pragma once

#include "core/utility/curves.h"

namespace vt::app {

// The game module's copy of the curve helpers; the same operations and results.
class VTBezierCurve {
 public:
  // The span only views the caller's points, so their storage must live through the call.
  static glm::vec3 Interpolate(float amount, std::span<const glm::vec3> points) {
    return core::VTUtility::BezierCurve::Interpolate(amount, points);
  }
  static glm::vec3 InterpolateDerivative(float amount, std::span<const glm::vec3> points) {
    return core::VTUtility::BezierCurve::InterpolateDerivative(amount, points);
  }
  static glm::vec3 CubicInterpolate(float amount, std::span<const glm::vec3> points) {
    return core::VTUtility::BezierCurve::CubicInterpolate(amount, points);
  }
  static glm::vec3 CubicInterpolateDerivative(float amount, std::span<const glm::vec3> points) {
    return core::VTUtility::BezierCurve::CubicInterpolateDerivative(amount, points);
  }
  // The four vectors share one type, so a swapped tangent and end point would still compile; keep
  // the order start, startTangent, end, endTangent.
  static glm::vec3 BezierCurveInterpolate(float amount, const glm::vec3& start,
                                          const glm::vec3& startTangent, const glm::vec3& end,
                                          const glm::vec3& endTangent) {
    return core::VTUtility::BezierCurve::BezierCurveInterpolate(amount, start, startTangent, end,
                                                                endTangent);
  }
};

}  // namespace vt::app
