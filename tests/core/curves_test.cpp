/*
 * Checks small maths helpers and Bezier functions against hand-worked values and against each
 * other. The general form must agree with the cubic one, and the form taking rotations with the
 * one taking vectors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/error.h"
#include "core/utility/curves.h"

namespace vt::core {
namespace {

namespace M = VTUtility::Math;
namespace B = VTUtility::BezierCurve;

// Different formulas for the same point round differently, so components are compared within a
// tolerance.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MathTest, SmallHelpers) {
  EXPECT_EQ(M::BinomialCoefficient(5, 2), 10);
  EXPECT_EQ(M::BinomialCoefficient(5, 6), 0);
  EXPECT_EQ(M::BinomialCoefficient(5, -1), 0);
  EXPECT_EQ(M::BinomialCoefficient(10, 10), 1);
  // Worked out: 2 * 0.5 * 0.5 = 0.5.
  EXPECT_FLOAT_EQ(M::BernsteinBasisPolynomial(0.5f, 2, 1), 0.5f);
  EXPECT_FLOAT_EQ(M::StepTo(0, 3, 10), 3);
  // 9 + 3 would pass the target, so the result stops at 10. In the next line the step leads away
  // from the target and the value stays put.
  EXPECT_FLOAT_EQ(M::StepTo(9, 3, 10), 10);
  EXPECT_FLOAT_EQ(M::StepTo(0, -3, 10), 0);
  EXPECT_FLOAT_EQ(M::StepTo(10, -3, 0), 7);
  EXPECT_EQ(M::NextPowerOfTwo(5), 8);
  EXPECT_EQ(M::NextPowerOfTwo(8), 8);
  EXPECT_EQ(M::NextPowerOfTwo(1), 1);
  EXPECT_EQ(M::NextPowerOfTwo(0), 0);
  EXPECT_FALSE(M::IsPowerOfTwo(0));
  EXPECT_TRUE(M::IsPowerOfTwo(64));
  EXPECT_FALSE(M::IsPowerOfTwo(-8));
}

TEST(BezierCurveTest, GeneralAndCubicFormsAgree) {
  std::vector<glm::vec3> three = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  // The cubic form needs four points and gives zero for three. The general form gives 0.25 * P0 +
  // 0.5 * P1 + 0.25 * P2 = (1, 1, 0).
  ExpectNear(B::CubicInterpolate(0.5f, three), glm::vec3(0));
  ExpectNear(B::Interpolate(0.5f, three), glm::vec3(1, 1, 0));  // the quadratic curve's point
  std::vector<glm::vec3> four = {{0, 0, 0}, {1, 3, 0}, {3, 3, 1}, {4, 0, 2}};
  for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    ExpectNear(B::Interpolate(t, four), B::CubicInterpolate(t, four));
    ExpectNear(B::InterpolateDerivative(t, four), B::CubicInterpolateDerivative(t, four));
  }
  ExpectNear(B::CubicInterpolate(1, four[0], four[1], four[2], four[3]), four[3]);
  ExpectNear(B::InterpolateDerivative(0.3f, std::vector<glm::vec3>{{1, 1, 1}}), glm::vec3(0));
  EXPECT_THROW(B::Interpolate(0.5f, std::vector<glm::vec3>{}), ArgumentError);
}

TEST(BezierCurveTest, RotationFormsUseTheForwardAxis) {
  // glm takes w first, so this is the identity. Forward (0, 0, 1) times the length 2 gives the
  // vector (0, 0, 2) used below.
  glm::quat none(1, 0, 0, 0);
  glm::vec3 start(0, 0, 0), end(0, 0, 10);
  ExpectNear(B::BezierCurveInterpolate(0.5f, start, none, 2, end, none, 2),
             B::BezierCurveInterpolate(0.5f, start, glm::vec3(0, 0, 2), end, glm::vec3(0, 0, 2)));
  glm::quat look = B::BezierCurveInterpolateDerivative(0.5f, start, none, 2, end, none, 2);
  ExpectNear(look * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1));
}

}  // namespace
}  // namespace vt::core
