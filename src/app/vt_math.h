#pragma once

#include "core/utility/curves.h"

namespace vt::app {

// The game module's copy of the small maths helpers; the same operations and results.
class VTMath {
 public:
  static int32_t BinomialCoefficient(int32_t n, int32_t k) {
    return core::VTUtility::Math::BinomialCoefficient(n, k);
  }
  static float BernsteinBasisPolynomial(float x, int32_t n, int32_t v) {
    return core::VTUtility::Math::BernsteinBasisPolynomial(x, n, v);
  }
  static float StepTo(float start, float step, float dest) {
    return core::VTUtility::Math::StepTo(start, step, dest);
  }
};

}  // namespace vt::app
