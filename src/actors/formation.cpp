/*
 * Computes where the units of a group stand relative to their leader, as offsets scaled by the
 * grid distance. CreateFormation turns the arguments into floats and radians once, then each shape
 * fills the list by its own formula; Square and Lines share AddGrid.
 */
#include "actors/formation.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"

namespace vt::actors {
namespace {

constexpr float kPi = 3.1415927f;

// Columns of a grid shape. The count comes from data; a grid of no columns would divide by zero,
// so it is laid out as a single file.
int ColumnCount(float secondParameter) {
  // Finiteness is tested first because converting NaN or infinity to int is undefined. Fractions
  // are cut off, so 3.7 gives 3 columns.
  int columns = std::isfinite(secondParameter) ? static_cast<int>(secondParameter) : 0;
  if (columns < 1) {
    LogWarning("Formation.CreateFormation(): column count {} is not positive; using 1.",
               secondParameter);
    return 1;
  }
  return columns;
}

// Fills row by row, centred on the leader for odd column counts: 3 columns stand at x -1, 0 and 1
// steps, 4 columns at -1 to 2.
void AddGrid(List<glm::vec2>& offsets, int count, int columns, float g) {
  int offset = (columns - 1) / 2;
  for (int i = 0; i < count; ++i) {
    // Whole rows: row 1 stands one step behind the leader.
    const int row = (i / columns) + 1;
    offsets.Add({static_cast<float>(i % columns - offset) * g, -static_cast<float>(row) * g});
  }
}

}  // namespace

List<glm::vec2> Formation::CreateFormation(FormationTypes formationType, int count,
                                           float gridDistance, float secondParameter,
                                           FormationDirect direct) {
  const int n = std::max(count, 0);
  const float g = gridDistance;
  const float s = secondParameter;
  // Only Down flips the sign; Left and Right lay out like Up.
  const float d = direct == FormationDirect::Down ? -1.0f : 1.0f;
  const float theta = s * kPi / 180.0f;
  auto offsets = List<glm::vec2>::Make();
  switch (formationType) {
    case FormationTypes::Single:
      for (int i = 1; i <= n; ++i) {
        offsets.Add({0.0f, -static_cast<float>(i) * g});
      }
      return offsets;
    case FormationTypes::Wedge:
      // At angle zero the sine is 0, and both units of a pair would stand on the same spot.
      if (s == 0.0f) {
        LogError("Formation.CreateFormation(): Wedge angle cannot be zero.");
        return nullptr;
      }
      for (int i = 0; i < n; ++i) {
        // Pairs: the k-th pair stands k steps back and out.
        const int pair = (i / 2) + 1;
        float k = static_cast<float>(pair);
        float sign = i % 2 == 0 ? 1.0f : -1.0f;
        offsets.Add({sign * k * g * std::sin(theta), -d * k * g * std::cos(theta)});
      }
      return offsets;
    // The leader takes one of n + 1 evenly spaced points, at the front of the circle. With 3 units
    // and distance 1 the radius is 4 / pi, about 1.27, and the units stand at 90, 180 and 270
    // degrees.
    case FormationTypes::Circle: {
      float points = static_cast<float>(n + 1);
      float radius = points * g / kPi;
      for (int i = 0; i < n; ++i) {
        float phi = static_cast<float>(2 * i + 2) * kPi / points;
        offsets.Add({radius * std::sin(phi), radius * std::cos(phi) - radius});
      }
      return offsets;
    }
    case FormationTypes::Square: {
      int columns = ColumnCount(s);
      int cells = columns * columns;
      // A square never holds more than its cells: 12 units with 3 columns give 9 offsets, so the
      // list can be shorter than the count.
      int placed = cells;
      if (n < cells) {
        LogWarning("Formation.CreateFormation(): not enough objects to fill formation.");
        LogWarning(
            "Formation.CreateFormation(): a square of {0} x {0} needs {1} objects, given {2}.",
            columns, cells, n);
        placed = n;
      }
      AddGrid(offsets, placed, columns, g);
      return offsets;
    }
    case FormationTypes::Lines: AddGrid(offsets, n, ColumnCount(s), g); return offsets;
    case FormationTypes::Rhomb: {
      if (s == 0.0f) {
        LogError("Formation.CreateFormation(): Rhomb angle cannot be zero.");
        return nullptr;
      }
      if (n % 2 == 0) {
        LogWarning("Formation.CreateFormation(): Rhomb unit count should not be even.");
      }
      for (int i = 0; i < n; ++i) {
        int h = i / 2;
        // Steps out widen over the first half and narrow after it: 7 units get 1, 1, 2, 2, 1, 1,
        // 0, while the depth h + 1 keeps growing.
        int k = i <= n / 2 ? h + 1 : ((n + 1) / 4) * 2 - h - 1;
        float sign = i % 2 == 0 ? 1.0f : -1.0f;
        offsets.Add({sign * static_cast<float>(k) * g * std::sin(theta),
                     -d * static_cast<float>(h + 1) * g * std::cos(theta)});
      }
      return offsets;
    }
    case FormationTypes::Snake:
      for (int i = 1; i <= n; ++i) {
        // With 4 units, distance 1 and one swing, x runs 1, 0, -1, 0. No units means no pass, so n
        // is not 0 here.
        float phase = static_cast<float>(i) * g / static_cast<float>(n) * s * 2.0f * kPi;
        offsets.Add({g * std::sin(phase), -static_cast<float>(i) * g});
      }
      return offsets;
  }
  LogError("Formation.CreateFormation(): unsupported Formation Type.");
  return offsets;
}

}  // namespace vt::actors
