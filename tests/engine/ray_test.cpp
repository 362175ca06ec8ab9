#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/ray.h"
#include "support/have.h"

namespace vt::engine {
namespace {

using vt::testing::Have;

// Far from the origin, as scenes are: the same answers in double as near it.
constexpr double kFar = 40000;

TEST(RayTest, BoxesHitAtTheirNearFaceAndMissAround) {
  glm::dmat4 place = glm::translate(glm::dmat4(1), glm::dvec3(kFar, 0, 10));
  Ray ray{{kFar, 0, 0}, {0, 0, 1}};
  EXPECT_DOUBLE_EQ(Have(IntersectBox(ray, place, {0, 0, 0}, {2, 2, 2})), 9);
  EXPECT_FALSE(IntersectBox({{kFar + 1.01, 0, 0}, {0, 0, 1}}, place, {0, 0, 0}, {2, 2, 2}));
  EXPECT_FALSE(IntersectBox({{kFar, 0, 0}, {0, 0, -1}}, place, {0, 0, 0}, {2, 2, 2}));  // behind
  EXPECT_DOUBLE_EQ(Have(IntersectBox({{kFar, 0, 10}, {0, 0, 1}}, place, {0, 0, 0}, {2, 2, 2})), 0);
  // The collider's own centre offset, and a scaled, turned box.
  EXPECT_DOUBLE_EQ(Have(IntersectBox(ray, place, {0, 0, 3}, {2, 2, 2})), 12);
  glm::dmat4 turned =
      glm::scale(glm::rotate(place, glm::radians(45.0), glm::dvec3(0, 1, 0)), glm::dvec3(2, 2, 2));
  EXPECT_NEAR(Have(IntersectBox(ray, turned, {0, 0, 0}, {1, 1, 1})), 10 - std::sqrt(2.0), 1e-9);
  // Scaled to nothing: no hit rather than a division by zero.
  EXPECT_FALSE(IntersectBox(ray, glm::scale(place, glm::dvec3(0, 1, 1)), {0, 0, 0}, {1, 1, 1}));
}

TEST(RayTest, RectanglesLieInTheirLocalPlane) {
  glm::dmat4 place = glm::translate(glm::dmat4(1), glm::dvec3(kFar, 5, 3));
  Ray ray{{kFar + 0.5, 5.5, -10}, {0, 0, 1}};
  EXPECT_DOUBLE_EQ(Have(IntersectRectangle(ray, place, {0, 0}, {2, 2})), 13);
  EXPECT_FALSE(IntersectRectangle(ray, place, {3, 0}, {2, 2}));
  EXPECT_FALSE(IntersectRectangle({{kFar, 5, -10}, {1, 0, 0}}, place, {0, 0}, {2, 2}));
}

}  // namespace
}  // namespace vt::engine
