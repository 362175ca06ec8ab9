#include <gtest/gtest.h>

#include <vector>

#include "actors/figure_blocks.h"
#include "engine/render/mesh.h"

namespace vt::actors {
namespace {

// The shade a block gives the face whose corners all lie on `side` of `axis`, as a share of its
// colour's red.
float ShadeOf(const engine::Mesh& mesh, int axis, float side, float red) {
  const std::vector<glm::vec3>& at = mesh.Vertices();
  const std::vector<glm::vec4>& colours = mesh.Colors();
  for (std::size_t first = 0; first + 3 < at.size(); first += 4) {
    bool onSide = true;
    for (std::size_t k = first; k < first + 4; ++k) onSide = onSide && at[k][axis] == side;
    if (onSide) return colours[first].r / red;
  }
  return -1;
}

// A window sees its figures straight from the front, as they are drawn there: the front and back
// keep nearly their own colour, the sides are darker so a turned figure keeps its depth, the top
// is the colour itself and the underside darkest.
TEST(FigureBlocksTest, TheFrontOfABlockKeepsNearlyItsColourAndItsSidesAreDarker) {
  constexpr float kRed = 0.8f;
  Ptr<engine::Mesh> block = FigureBlocks::Block({2, 2, 2}, {kRed, 0.4f, 0.2f, 1});
  ASSERT_TRUE(block);
  const float front = ShadeOf(*block, 2, 1, kRed);
  const float back = ShadeOf(*block, 2, -1, kRed);
  const float side = ShadeOf(*block, 0, 1, kRed);
  const float top = ShadeOf(*block, 1, 1, kRed);
  const float bottom = ShadeOf(*block, 1, -1, kRed);
  EXPECT_GE(front, 0.9f);
  EXPECT_FLOAT_EQ(back, front);
  EXPECT_LT(side, front);
  EXPECT_GT(side, bottom);
  EXPECT_FLOAT_EQ(top, 1.0f);
}

}  // namespace
}  // namespace vt::actors
