#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/toolkit/core/clear_place.h"

namespace vt::ui {
namespace {

// A view of 200 by 100 about its middle with a banner along its top; the map's places are moved
// the least that clears them, or not at all.
TEST(ClearPlace, TheLeastMoveBringsPlacesWholeAndClearOrLeavesThemOff) {
  const PlaceBox view{{-100, -50}, {100, 50}};
  const std::vector<PlaceBox> banner{{{-100, 30}, {100, 50}}};
  struct Case {
    const char* what;
    std::vector<PlaceBox> places;
    size_t required;
    std::optional<glm::vec2> move;
  };
  const std::vector<Case> cases = {
      {"clear already", {{{-10, -10}, {10, 10}}}, 1, glm::vec2(0)},
      {"under the banner", {{{-10, 20}, {10, 40}}}, 1, glm::vec2(0, -10)},
      {"another cut by the edge comes whole into the view",
       {{{-10, -10}, {10, 10}}, {{90, -10}, {110, 10}}},
       1,
       glm::vec2(-10, 0)},
      {"another under the banner and cut by the edge goes off the view",
       {{{-10, -10}, {10, 10}}, {{-20, 40}, {0, 60}}},
       1,
       glm::vec2(0, 10)},
      {"another that cannot clear leaves the required one as it is",
       {{{-10, -10}, {10, 10}}, {{-120, -60}, {120, 60}}},
       1,
       glm::vec2(0)},
      {"the others that can clear do so beside one that cannot",
       {{{-10, -10}, {10, 10}}, {{-120, -60}, {120, 60}}, {{90, -10}, {110, 10}}},
       1,
       glm::vec2(-10, 0)},
      {"a required place taller than the open view", {{{-10, -45}, {10, 45}}}, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<glm::vec2> move = ClearingShift(c.places, c.required, view, banner, 40, 10);
    ASSERT_EQ(move.has_value(), c.move.has_value()) << c.what;
    if (move) EXPECT_EQ(*move, *c.move) << c.what;
  }
}

}  // namespace
}  // namespace vt::ui
