#include "ui/toolkit/core/clear_place.h"

#include <algorithm>
#include <cmath>

#include "ui/toolkit/core/pral_math.h"

namespace vt::ui {
namespace {

bool Overlap(const PlaceBox& a, const PlaceBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const PlaceBox& a, const PlaceBox& area) {
  return a.min.x >= area.min.x && a.min.y >= area.min.y && a.max.x <= area.max.x &&
         a.max.y <= area.max.y;
}

PlaceBox Moved(const PlaceBox& box, glm::vec2 by) {
  return {box.min + by, box.max + by};
}

bool Clear(const PlaceBox& box, const PlaceBox& view, const std::vector<PlaceBox>& covers) {
  return Inside(box, view) && std::none_of(covers.begin(), covers.end(),
                                           [&](const PlaceBox& c) { return Overlap(box, c); });
}

}  // namespace

std::optional<glm::vec2> ClearingShift(const std::vector<PlaceBox>& places, size_t required,
                                       const PlaceBox& view, const std::vector<PlaceBox>& covers,
                                       float reach, float step, const std::optional<PlaceBox>& land,
                                       size_t ranked) {
  if (step <= 0 || reach < 0) return std::nullopt;
  required = std::min(required, places.size());
  const size_t rankedEnd = std::min(places.size(), required + ranked);
  // The moves of the grid, nearest first.
  const int steps = static_cast<int>(std::floor(reach / step));
  std::vector<glm::vec2> moves;
  const size_t across = 2 * static_cast<size_t>(std::max(steps, 0)) + 1;
  moves.reserve(across * across);
  for (int i = -steps; i <= steps; ++i) {
    for (int j = -steps; j <= steps; ++j) {
      glm::vec2 move(static_cast<float>(i) * step, static_cast<float>(j) * step);
      if (land) {
        // Held where the ground still covers the view, as the scrolled map itself holds it.
        const PlaceBox ground = Moved(*land, move);
        move += PralMath::ConstrainRect(ground.min, ground.max, view.min, view.max);
      }
      moves.push_back(move);
    }
  }
  // Of two moves as long, the one that comes first in the grid: the result does not depend on
  // the sort.
  std::sort(moves.begin(), moves.end(), [](glm::vec2 a, glm::vec2 b) {
    const float la = a.x * a.x + a.y * a.y;
    const float lb = b.x * b.x + b.y * b.y;
    if (la != lb) return la < lb;
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
  // The nearest move that clears the required places and spoils the ranked ones least, in their
  // order: the first ranked place cleared counts before all those after it together, then the
  // second, and so on; of moves that spoil the same ranked places, the one that leaves the fewest
  // others cut or covered.
  auto spoilt = [&](size_t i, glm::vec2 move) {
    const PlaceBox box = Moved(places[i], move);
    return Overlap(box, view) && !Clear(box, view, covers);
  };
  std::optional<glm::vec2> best;
  std::vector<bool> bestRanked;
  size_t bestOthers = 0;
  std::vector<bool> rankedSpoilt(rankedEnd - required);
  for (glm::vec2 move : moves) {
    bool ok = true;
    for (size_t i = 0; i < required && ok; ++i) {
      ok = Clear(Moved(places[i], move), view, covers);
    }
    if (!ok) continue;
    // Ranked places compare first; a move already worse than the best in them goes no further.
    int order = best ? 0 : -1;
    for (size_t i = required; i < rankedEnd && order <= 0; ++i) {
      const bool cut = spoilt(i, move);
      rankedSpoilt[i - required] = cut;
      if (order == 0 && cut != bestRanked[i - required]) order = cut ? 1 : -1;
    }
    if (order > 0) continue;
    size_t others = 0;
    for (size_t i = rankedEnd; i < places.size(); ++i) others += spoilt(i, move) ? 1 : 0;
    if (order == 0 && others >= bestOthers) continue;
    best = move;
    bestRanked = rankedSpoilt;
    bestOthers = others;
    if (others == 0 && std::ranges::none_of(bestRanked, [](bool b) { return b; })) break;
  }
  return best;
}

}  // namespace vt::ui
