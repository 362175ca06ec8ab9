#include "resources/loader/unit_depth.h"

#include <algorithm>
#include <climits>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::resources {
namespace {

bool IsUnder(const engine::Transform& transform, const engine::Transform& root) {
  for (const engine::Transform* at = &transform; at != nullptr; at = at->Parent()) {
    if (at == &root) return true;
  }
  return false;
}

// The panel that draws `widget`: the nearest above it.
Ref<ui::UIPanel> NearestPanel(const ui::UIWidget& widget) {
  for (const engine::Transform* at = &widget.GetTransform(); at != nullptr; at = at->Parent()) {
    if (Ref<ui::UIPanel> panel = at->Object().GetComponent<ui::UIPanel>()) return panel;
  }
  return nullptr;
}

// The highest depth of the widgets under `panel` that it draws, outside `unit`. The screen is
// walked for every unit: while it builds itself it goes on making widgets between the units it
// is given (a card's own frame after the card before it), so what was found for one unit does
// not hold for the next, even within the frame.
int BuildingFloor(const Ref<ui::UIPanel>& panel, engine::SceneObject& unit) {
  int floor = INT_MIN;
  for (const Ref<ui::UIWidget>& widget :
       panel->Object().GetComponentsInChildren<ui::UIWidget>(false)) {
    if (widget && !IsUnder(widget->GetTransform(), unit.GetTransform()) &&
        NearestPanel(*widget) == panel) {
      floor = std::max(floor, widget->depth());
    }
  }
  return floor;
}

}  // namespace

void LiftAboveParents(engine::SceneObject& unit, bool atOnce) {
  if (unit.GetComponent<ui::UIPanel>()) return;
  Ref<ui::UIPanel> panel;
  for (engine::Transform* at = unit.GetTransform().Parent(); at != nullptr && !panel;
       at = at->Parent()) {
    panel = at->Object().GetComponent<ui::UIPanel>();
  }
  if (!panel) return;
  // Above everything the panel draws already: the frames of the screen the unit is shown in
  // are parts of nodes above it, not of its parent.
  int floor = INT_MIN;
  for (const Ref<ui::UIWidget>& widget : panel->widgets) {
    if (widget && !IsUnder(widget->GetTransform(), unit.GetTransform())) {
      floor = std::max(floor, widget->depth());
    }
  }
  // And what it is about to draw: a unit that comes at once from a pool can arrive while the
  // screen it goes into is still being built, before that screen's widgets have joined the panel.
  if (atOnce) floor = std::max(floor, BuildingFloor(panel, unit));
  if (floor == INT_MIN) return;
  std::vector<Ref<ui::UIWidget>> widgets = unit.GetComponentsInChildren<ui::UIWidget>(true);
  int lowest = INT_MAX;
  for (const Ref<ui::UIWidget>& widget : widgets) {
    if (widget) lowest = std::min(lowest, widget->depth());
  }
  if (lowest == INT_MAX || lowest > floor) return;
  const int lift = floor + 1 - lowest;
  for (const Ref<ui::UIWidget>& widget : widgets) {
    if (widget) widget->SetDepth(widget->depth() + lift);
  }
}

}  // namespace vt::resources
