#pragma once

#include <optional>

#include "engine/scene/scene_object.h"

namespace vt::family {

// Cells that all fit in the clipped view around their grid stand in its middle; more than fit
// start where the grid first stood (kept in `startX`) and scroll. `shown` counts the cells shown.
// A grid without cells or without a clipped parent is left as it is.
void CentreGridWhenItFits(engine::SceneObject& grid, int shown, std::optional<double>& startX);

}  // namespace vt::family
