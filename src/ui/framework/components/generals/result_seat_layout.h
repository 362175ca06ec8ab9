#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace vt::ui {

// Where a fight result panel puts both sides' seat rows: the row's frame, the width of a seat and
// the place of each side's row, by the seats the player's largest formation holds.
struct ResultSeatLayout {
  int rowWidth = 0;
  int rowHeight = 0;
  int cellWidth = 0;
  glm::dvec3 attackerRow{0, 0, 0};
  glm::dvec3 defenderRow{0, 0, 0};
};

// The most seat markers a side shows, whatever the player's attribute says.
inline constexpr int kMostResultSeats = 12;

// The layout for `seats` per side; a count without a row of its own gives a zero cell width, and
// the panel then keeps its template's places.
ResultSeatLayout ResultSeatLayoutFor(int32_t seats);

// The seats of the player's largest formation, from the player's attributes.
int32_t LargestFormationSeats();

}  // namespace vt::ui
