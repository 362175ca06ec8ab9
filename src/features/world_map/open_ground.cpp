/*
 * Finds the largest free rectangle of the screen by laying a grid of square cells over it.
 * AddDrawnBoxes walks a scene tree and appends the screen box of each visible widget to a list.
 * LargestOpenBox takes such a list, marks the cells it touches and sweeps the rows from the
 * bottom, keeping a skyline of free heights. The two share nothing but that list, which is never
 * cleared here, so the boxes of several roots can be gathered before one search.
 */
#include "features/world_map/open_ground.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::world_map {

ScreenBox LargestOpenBox(glm::vec2 size, const std::vector<ScreenBox>& covered, float cell) {
  // A cell of zero would divide by zero below, and a screen narrower or lower than one cell has no
  // whole cell to offer.
  if (cell <= 0 || size.x < cell || size.y < cell) return {};
  // Only whole cells count: a width of 100 at cell 8 gives 12 columns, and the last 4 pixels are
  // never offered.
  const int columns = static_cast<int>(size.x / cell);
  const int rows = static_cast<int>(size.y / cell);
  // Row by row from the bottom, how many free cells stand on each cell of the row, itself included.
  std::vector<char> taken(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
  auto at = [&](int column, int row) -> char& {
    return taken[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)];
  };
  for (const ScreenBox& box : covered) {
    if (box.Empty()) continue;
    // Floor and ceil widen the box outward: from 10 to 17 at cell 8 it takes columns 1 and 2. The
    // clamp keeps indices inside the grid for boxes that reach off the screen.
    const int x0 = std::clamp(static_cast<int>(std::floor(box.min.x / cell)), 0, columns);
    const int x1 = std::clamp(static_cast<int>(std::ceil(box.max.x / cell)), 0, columns);
    const int y0 = std::clamp(static_cast<int>(std::floor(box.min.y / cell)), 0, rows);
    const int y1 = std::clamp(static_cast<int>(std::ceil(box.max.y / cell)), 0, rows);
    for (int row = y0; row < y1; ++row) {
      for (int column = x0; column < x1; ++column) at(column, row) = 1;
    }
  }
  std::vector<int> heights(static_cast<std::size_t>(columns) + 1, 0);
  ScreenBox best;
  std::vector<int> stack;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      int& h = heights[static_cast<std::size_t>(column)];
      h = at(column, row) ? 0 : h + 1;
    }
    // The largest rectangle under the skyline of this row, by the usual stack of rising bars;
    // the sentinel bar of height 0 at the end empties it.
    stack.clear();
    for (int column = 0; column <= columns; ++column) {
      const int h = heights[static_cast<std::size_t>(column)];
      // A bar is closed by the first later bar that is no higher. Heights 2, 3, 0: the 0 closes
      // the 3 with one cell by three, then the 2 with two cells by two, area 4. Equal bars close
      // too, and the last of them still reaches back over the whole run.
      while (!stack.empty() && heights[static_cast<std::size_t>(stack.back())] >= h) {
        const int top = heights[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        // The bar left on the stack is the nearest lower one, so the rectangle starts just after
        // it.
        const int left = stack.empty() ? 0 : stack.back() + 1;
        ScreenBox box{{static_cast<float>(left) * cell, static_cast<float>(row + 1 - top) * cell},
                      {static_cast<float>(column) * cell, static_cast<float>(row + 1) * cell}};
        // Strictly greater, so of equal areas the first one found stays.
        if (box.Area() > best.Area()) best = box;
      }
      stack.push_back(column);
    }
  }
  return best;
}

namespace {

void AddBoxes(engine::Transform& at, const engine::Camera& camera,
              const std::vector<const engine::Transform*>& skip, std::vector<ScreenBox>& covered) {
  // Returning here cuts off the whole subtree, not just this node.
  if (std::ranges::find(skip, &at) != skip.end() || !at.Object().ActiveInHierarchy()) return;
  if (Ref<ui::UIWidget> widget = at.Object().GetComponent<ui::UIWidget>();
      widget && widget->isVisible()) {
    const std::array<glm::vec3, 4>& corners = widget->worldCorners();
    // Starts inside out, so the first corner sets both ends. All four corners count, since a
    // turned widget has no fixed lowest or highest one.
    ScreenBox box{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const glm::vec3& corner : corners) {
      const glm::dvec3 screen = camera.WorldToScreenPoint(glm::dvec3(corner));
      box.min = glm::min(box.min, glm::vec2(screen));
      box.max = glm::max(box.max, glm::vec2(screen));
    }
    covered.push_back(box);
  }
  // Children are visited even when this node has no widget or a hidden one.
  for (int i = 0; i < at.ChildCount(); ++i) AddBoxes(at.GetChild(i), camera, skip, covered);
}

}  // namespace

void AddDrawnBoxes(engine::SceneObject& root, const engine::Camera& camera,
                   const std::vector<const engine::Transform*>& skip,
                   std::vector<ScreenBox>& covered) {
  AddBoxes(root.GetTransform(), camera, skip, covered);
}

}  // namespace vt::world_map
