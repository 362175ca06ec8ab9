#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/toolkit/core/ui_path_strip.h"

namespace vt::ui {
namespace {

using Quad = UIPathStrip::Quad;

float DistanceToLine(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = glm::normalize(b - a);
  const glm::vec2 r = p - a;
  return std::abs(r.x * d.y - r.y * d.x);
}

// A straight road cut into its tiles: each quad one tile, the band its thickness wide, the image
// running from its start to its end in each.
TEST(PathStrip, AStraightPathIsCutIntoTilesOfTheBandsThickness) {
  const std::vector<Quad> quads = UIPathStrip::Band({{0, 0}, {100, 0}}, 10, 25);
  ASSERT_EQ(quads.size(), 4u);
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const Quad& q = quads[i];
    EXPECT_FLOAT_EQ(q.corners[0].x, 25.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(q.corners[2].x, 25.0f * static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(q.corners[0].y, -5);  // right of the way east
    EXPECT_FLOAT_EQ(q.corners[1].y, 5);
    EXPECT_FLOAT_EQ(q.along[0], 0);
    EXPECT_FLOAT_EQ(q.along[1], 1);
  }
}

// A tile that runs over a joint goes on in the next segment; without a tile length the image is
// stretched once over the whole path.
TEST(PathStrip, TilesRunOnOverJointsAndNoTileLengthStretchesTheImageOnce) {
  std::vector<Quad> quads = UIPathStrip::Band({{0, 0}, {30, 0}, {30, 30}}, 4, 20);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_FLOAT_EQ(quads[1].along[0], 0);
  EXPECT_FLOAT_EQ(quads[1].along[1], 0.5f);
  EXPECT_FLOAT_EQ(quads[2].along[0], 0.5f);
  EXPECT_FLOAT_EQ(quads[2].along[1], 1);
  quads = UIPathStrip::Band({{0, 0}, {30, 0}, {30, 30}}, 4, 0);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].along[0], 0);
  EXPECT_FLOAT_EQ(quads[0].along[1], 0.5f);
  EXPECT_FLOAT_EQ(quads[1].along[1], 1);
}

// At a bend the corners meet in a mitre, so the band keeps its thickness on both segments; a
// path that turns back on itself keeps its joint within the mitre limit.
TEST(PathStrip, ABentPathKeepsItsThicknessAndAHairpinStaysNear) {
  const glm::vec2 a{0, 0}, b{50, 0}, c{50, 50};
  const std::vector<Quad> quads = UIPathStrip::Band({a, b, c}, 10, 0);
  ASSERT_EQ(quads.size(), 2u);
  for (const glm::vec2& joint : {quads[0].corners[2], quads[0].corners[3]}) {
    EXPECT_NEAR(DistanceToLine(joint, a, b), 5, 1e-4);
    EXPECT_NEAR(DistanceToLine(joint, b, c), 5, 1e-4);
  }
  EXPECT_EQ(quads[0].corners[2], quads[1].corners[1]);
  const std::vector<Quad> hairpin = UIPathStrip::Band({{0, 0}, {50, 0}, {0, 1}}, 10, 0);
  ASSERT_EQ(hairpin.size(), 2u);
  EXPECT_LE(glm::length(hairpin[0].corners[2] - glm::vec2(50, 0)), 10.0f + 1e-3f);
}

TEST(PathStrip, RepeatedPointsAreDroppedAndTooShortAPathDrawsNothing) {
  EXPECT_TRUE(UIPathStrip::Band({{5, 5}}, 10, 0).empty());
  EXPECT_TRUE(UIPathStrip::Band({{5, 5}, {5, 5}}, 10, 0).empty());
  EXPECT_TRUE(UIPathStrip::Band({{0, 0}, {10, 0}}, 0, 0).empty());
  EXPECT_EQ(UIPathStrip::Band({{0, 0}, {0, 0}, {10, 0}, {10, 0}}, 4, 0).size(), 1u);
}

}  // namespace
}  // namespace vt::ui
