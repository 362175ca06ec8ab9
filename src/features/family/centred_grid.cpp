/*
 * Places a grid by the number of cells shown, either centred on its parent or back at its first
 * position.
 */
#include "features/family/centred_grid.h"

#include "engine/scene/transform.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::family {

void CentreGridWhenItFits(engine::SceneObject& grid, int shown, std::optional<double>& startX) {
  Ref<ui::UIGrid> cells = grid.GetComponent<ui::UIGrid>();
  engine::Transform* parent = grid.GetTransform().Parent();
  Ref<ui::UIPanel> panel = parent ? parent->Object().GetComponent<ui::UIPanel>() : nullptr;
  if (!cells || !panel) return;
  glm::dvec3 position = grid.GetTransform().LocalPosition();
  // Recorded on the first call only, since later calls find the grid already moved.
  if (!startX) startX = position.x;
  const double width = shown * cells->cellWidth;
  // Four cells of 120 in a view 500 wide take 480, so the first stands at -180.
  position.x = shown > 0 && width <= panel->baseClipRegion().z ? -(shown - 1) * cells->cellWidth / 2
                                                               : *startX;
  grid.GetTransform().SetLocalPosition(position);
}

}  // namespace vt::family
