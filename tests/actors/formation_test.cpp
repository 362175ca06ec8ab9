/*
 * Checks the offsets that `Formation::CreateFormation` gives for units standing behind a leader at
 * the origin. A table of shapes runs through one parameterised test, and separate tests cover a
 * zero angle, an unknown shape and zero distances. Two kinds of result are kept apart throughout:
 * a null list, and a list that exists but holds no units.
 */
#include "actors/formation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/log_expectations.h"

namespace vt::actors {
namespace {

// `second` depends on the shape: an angle in degrees for Wedge and Rhomb, a number of columns for
// Lines and Square. `expected` may be shorter than `count`.
struct ShapeCase {
  const char* name;
  FormationTypes type;
  int count;
  float second;
  FormationDirect direct;
  std::vector<glm::vec2> expected;
};

class FormationShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FormationShapes, LaysOutTheUnitsBehindTheLeader) {
  const ShapeCase& c = GetParam();
  auto offsets = Formation::CreateFormation(c.type, c.count, 1.0f, c.second, c.direct);
  ASSERT_FALSE(offsets.IsNull());
  // Stops the test on a wrong length, so the loop cannot index past `expected`.
  ASSERT_EQ(offsets.Count(), static_cast<int>(c.expected.size()));
  for (int i = 0; i < offsets.Count(); ++i) {
    // The tolerance leaves room for expected values that are rounded to four decimals.
    EXPECT_NEAR(offsets[i].x, c.expected[i].x, 1e-3) << "unit " << i;
    EXPECT_NEAR(offsets[i].y, c.expected[i].y, 1e-3) << "unit " << i;
  }
}

constexpr auto kUp = FormationDirect::Up;

// The wedge at 30 degrees puts its k-th pair at x = ±k * 0.5 and y = -k * 0.866; Down flips only
// y. Circle spaces three units and the leader evenly around a radius of 1.2732, a circumference of
// 8. Lines of three start at column -1, lines of two at 0. A square of 2 holds four units, so six
// asked for still give four.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FormationShapes,
    ::testing::Values(
        ShapeCase{"Single", FormationTypes::Single, 3, 0, kUp, {{0, -1}, {0, -2}, {0, -3}}},
        ShapeCase{"Wedge",
                  FormationTypes::Wedge,
                  4,
                  30,
                  kUp,
                  {{0.5f, -0.866f}, {-0.5f, -0.866f}, {1, -1.7321f}, {-1, -1.7321f}}},
        ShapeCase{"WedgeDown",
                  FormationTypes::Wedge,
                  2,
                  30,
                  FormationDirect::Down,
                  {{0.5f, 0.866f}, {-0.5f, 0.866f}}},
        ShapeCase{"Circle",
                  FormationTypes::Circle,
                  3,
                  0,
                  kUp,
                  {{1.2732f, -1.2732f}, {0, -2.5465f}, {-1.2732f, -1.2732f}}},
        ShapeCase{"LinesOfTwo",
                  FormationTypes::Lines,
                  5,
                  2,
                  kUp,
                  {{0, -1}, {1, -1}, {0, -2}, {1, -2}, {0, -3}}},
        ShapeCase{"LinesOfThree",
                  FormationTypes::Lines,
                  5,
                  3,
                  kUp,
                  {{-1, -1}, {0, -1}, {1, -1}, {-1, -2}, {0, -2}}},
        ShapeCase{
            "LinesOfNoColumnsIsOneFile", FormationTypes::Lines, 2, 0, kUp, {{0, -1}, {0, -2}}},
        ShapeCase{"SquareShort", FormationTypes::Square, 3, 2, kUp, {{0, -1}, {1, -1}, {0, -2}}},
        ShapeCase{
            "SquareFull", FormationTypes::Square, 6, 2, kUp, {{0, -1}, {1, -1}, {0, -2}, {1, -2}}},
        ShapeCase{"RhombSeven",
                  FormationTypes::Rhomb,
                  7,
                  45,
                  kUp,
                  {{0.7071f, -0.7071f},
                   {-0.7071f, -0.7071f},
                   {1.4142f, -1.4142f},
                   {-1.4142f, -1.4142f},
                   {0.7071f, -2.1213f},
                   {-0.7071f, -2.1213f},
                   {0, -2.8284f}}},
        ShapeCase{"RhombFive",
                  FormationTypes::Rhomb,
                  5,
                  45,
                  kUp,
                  {{0.7071f, -0.7071f},
                   {-0.7071f, -0.7071f},
                   {1.4142f, -1.4142f},
                   {0, -1.4142f},
                   {-0.7071f, -2.1213f}}},
        ShapeCase{"Snake", FormationTypes::Snake, 4, 1, kUp, {{1, -1}, {0, -2}, {-1, -3}, {0, -4}}},
        ShapeCase{"NoUnits", FormationTypes::Circle, 0, 0, kUp, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormationTest, ZeroAngleIsAnErrorAndGivesNoList) {
  for (auto type : {FormationTypes::Wedge, FormationTypes::Rhomb}) {
    // Made anew for each type, so it covers that type's call alone.
    testing::ExpectLoggedError error("angle cannot be zero");
    EXPECT_TRUE(Formation::CreateFormation(type, 3, 1, 0, kUp).IsNull());
  }
}

TEST(FormationTest, UnknownShapeIsAnErrorAndGivesAnEmptyList) {
  // Unlike a zero angle, an unknown type logs its error and still returns a usable list with no
  // units.
  testing::ExpectLoggedError error("unsupported Formation Type");
  auto offsets = Formation::CreateFormation(static_cast<FormationTypes>(9), 3, 1, 2, kUp);
  ASSERT_FALSE(offsets.IsNull());
  EXPECT_EQ(offsets.Count(), 0);
}

TEST(FormationTest, NoOffsetIsNotANumber) {
  // A zero grid distance and a zero-unit snake are where a division could go wrong.
  for (auto type : {FormationTypes::Circle, FormationTypes::Snake, FormationTypes::Lines}) {
    for (int n : {0, 1, 5}) {
      auto offsets = Formation::CreateFormation(type, n, 0.0f, 0.0f, kUp);
      for (int i = 0; i < offsets.Count(); ++i) {
        EXPECT_FALSE(std::isnan(offsets[i].x) || std::isnan(offsets[i].y));
      }
    }
  }
}

}  // namespace
}  // namespace vt::actors
