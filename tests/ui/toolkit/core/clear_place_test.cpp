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

// The same view at the top right corner of the land it scrolls over, which reaches 5 past it
// rightwards and upwards: the map scrolls no further, so no move carries the view past the land.
TEST(ClearPlace, AMoveStopsWhereTheLandEnds) {
  const PlaceBox view{{-100, -50}, {100, 50}};
  const std::vector<PlaceBox> banner{{{-100, 30}, {100, 50}}};
  const PlaceBox land{{-300, -150}, {105, 55}};
  struct Case {
    const char* what;
    std::vector<PlaceBox> places;
    std::optional<glm::vec2> free;
    std::optional<glm::vec2> held;
  };
  const std::vector<Case> cases = {
      {"a place under the banner that only a move past the top could clear",
       {{{-10, 20}, {10, 40}}},
       glm::vec2(0, -10),
       std::nullopt},
      {"another cut by the edge comes into the view as far as the land goes",
       {{{-10, -10}, {10, 10}}, {{98, -10}, {104, 10}}},
       glm::vec2(-10, 0),
       glm::vec2(-5, 0)},
      {"the land lets the view move the other way",
       {{{-10, -10}, {10, 10}}, {{-104, -10}, {-94, 10}}},
       glm::vec2(-10, 0),
       glm::vec2(10, 0)},
  };
  for (const Case& c : cases) {
    for (const bool bounded : {false, true}) {
      const std::optional<glm::vec2> expected = bounded ? c.held : c.free;
      const std::optional<glm::vec2> move =
          ClearingShift(c.places, 1, view, banner, 40, 10,
                        bounded ? std::optional<PlaceBox>(land) : std::nullopt);
      ASSERT_EQ(move.has_value(), expected.has_value()) << c.what << " " << bounded;
      if (move) EXPECT_EQ(*move, *expected) << c.what << " " << bounded;
    }
  }
}

// A ranked place under the banner clears by a move that cuts two others by the view's foot: it
// counts before them, where unranked it would lose to them.
TEST(ClearPlace, ARankedPlaceCountsBeforeAllTheOthers) {
  const PlaceBox view{{-100, -50}, {100, 50}};
  const std::vector<PlaceBox> banner{{{-100, 30}, {100, 50}}};
  const std::vector<PlaceBox> places{{{-10, -10}, {10, 10}},
                                     {{-50, 25}, {-30, 45}},
                                     {{60, -35}, {80, -25}},
                                     {{-80, -35}, {-60, -25}}};
  EXPECT_EQ(ClearingShift(places, 1, view, banner, 20, 10), glm::vec2(0));
  EXPECT_EQ(ClearingShift(places, 1, view, banner, 20, 10, std::nullopt, 1), glm::vec2(0, -20));
}

// Ranked places count in their order: the banner's place a clears only by a move that cuts b and
// c by the view's foot, and no move within reach clears all three, so the first of them in rank
// wins, however many of the others that spoils.
TEST(ClearPlace, ARankedPlaceCountsBeforeTheRankedOnesAfterIt) {
  const PlaceBox view{{-100, -50}, {100, 50}};
  const std::vector<PlaceBox> banner{{{-100, 30}, {100, 50}}};
  const PlaceBox required{{-10, -10}, {10, 10}};
  const PlaceBox a{{-50, 25}, {-30, 45}};
  const PlaceBox b{{60, -40}, {80, -25}};
  const PlaceBox c{{-80, -40}, {-60, -25}};
  struct Case {
    const char* what;
    std::vector<PlaceBox> places;
    glm::vec2 move;
  };
  const std::vector<Case> cases = {
      {"a first, before the two after it", {required, a, b, c}, glm::vec2(0, -20)},
      {"b first", {required, b, a, c}, glm::vec2(0)},
      {"a after the two", {required, b, c, a}, glm::vec2(0)},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(ClearingShift(k.places, 1, view, banner, 20, 10, std::nullopt, 3), k.move) << k.what;
  }
}

}  // namespace
}  // namespace vt::ui
