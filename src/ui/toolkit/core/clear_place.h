#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace vt::ui {

// A rectangle in one plane's units, from its lower corner to its upper one.
struct PlaceBox {
  glm::vec2 min{0};
  glm::vec2 max{0};
};

// Where a scrolled map stands so that what it shows reads clear of what is drawn over it.
//
// `places` are the boxes of what the map shows (a city with its name), as they stand before the
// move; the first `required` of them must come whole into `view` and clear of every one of
// `covers` (the plates, rows of buttons and banners over the map). Each other place must either
// come into the view whole and clear as well or lie wholly outside it, so that nothing shows cut
// by the view's edge or under a plate. Returns the least move, in steps of `step` no longer than
// `reach` either way, that clears the required places and leaves the fewest others cut or
// covered; nothing when not even the required ones can be cleared.
//
// `land`, when given, is the box of the ground the map scrolls over, placed as the places are:
// a scrolled map keeps its ground over the whole view (or, ground smaller than the view, within
// it), so a move that would carry the view past the land's edge is held at that edge, and the
// places are judged where the held move leaves them.
//
// The `ranked` places after the required ones count before all the rest, in their order: of two
// moves, the one that clears the first ranked place where they differ wins, however many of the
// ranked places after it or of the others it spoils. A place that cannot show clear beside those
// ranked before it thus gives way to them, rather than spoiling one of them by a shorter move.
std::optional<glm::vec2> ClearingShift(const std::vector<PlaceBox>& places, size_t required,
                                       const PlaceBox& view, const std::vector<PlaceBox>& covers,
                                       float reach, float step = 8.0f,
                                       const std::optional<PlaceBox>& land = std::nullopt,
                                       size_t ranked = 0);

}  // namespace vt::ui
