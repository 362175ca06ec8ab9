/*
 * Measures the bounds of a chosen widget, or of the component's own transform when none is set,
 * and repeats the work only after a change. Start ties the resize callbacks of widgets to a dirty
 * flag, which Update answers by running Calculate. Picking or making the largest widget replaces
 * the measured one and calculates at once, without waiting for Update.
 */
#include "ui/toolkit/core/vt_bounds.h"

#include <algorithm>
#include <deque>

#include "ui/toolkit/core/pral_tools.h"

namespace vt::ui {

void VTBounds::Start() {
  if (!isDynamic) return;
  if (UIWidget* w = widget.Get()) {
    Hook(*w);
  } else {
    HookTree(GetTransform());
  }
}

void VTBounds::HookTree(engine::Transform& t) {
  // Returning here leaves out the whole branch below the object, not just the object itself.
  if (!considerInactive && !t.Object().ActiveInHierarchy()) return;
  for (const Ref<UIWidget>& w : t.Object().GetComponents<UIWidget>()) {
    if (!w) continue;
    bool listed = std::find(ignoreWidgets.begin(), ignoreWidgets.end(), w) != ignoreWidgets.end();
    if (ignoreWidgets.empty() || listed) Hook(*w);
  }
  for (int i = 0; i < t.ChildCount(); ++i) HookTree(t.GetChild(i));
}

void VTBounds::Hook(UIWidget& w) {
  w.autoResizeBounds = true;
  w.onResizeBounds = Bind(this, &VTBounds::SetDirty);
}

void VTBounds::Update() {
  if (isDirty) Calculate();
}

void VTBounds::Calculate() {
  isDirty = true;
  engine::Transform* t = widget ? &widget->GetTransform() : &GetTransform();
  _bounds = PralMath::CalculateRelativeWidgetBounds(t, t, static_cast<bool>(widget), true);
  isDirty = false;
}

std::vector<engine::Transform*> VTBounds::ListChildren(engine::Transform& root, bool recursion) {
  std::vector<engine::Transform*> list;
  if (!recursion) {
    for (int i = 0; i < root.ChildCount(); ++i) list.push_back(&root.GetChild(i));
    return list;
  }
  // Breadth first, with the root itself at the front: a root with children A and B, and C under A,
  // gives root, A, B, C. The direct-children case above leaves the root out.
  std::deque<engine::Transform*> queue{&root};
  while (!queue.empty()) {
    engine::Transform* t = queue.front();
    queue.pop_front();
    list.push_back(t);
    for (int i = 0; i < t->ChildCount(); ++i) queue.push_back(&t->GetChild(i));
  }
  return list;
}

void VTBounds::FindMaxWidget() {
  isDirty = true;
  float maxX = 0;
  float maxY = 0;
  Ref<UIWidget> chosen;
  for (const Ref<UIWidget>& w : ListComponents<UIWidget>(GetTransform(), true)) {
    if (!w || (!considerInactive && !w->Object().ActiveInHierarchy())) continue;
    Bounds b = PralMath::CalculateRelativeWidgetBounds(&w->GetTransform(), &w->GetTransform(),
                                                       considerInactive, false);
    // A record in either direction is enough: extents (50, 10) and then (20, 30) choose the second
    // widget, and a third of (40, 25) changes nothing. Ties keep the earlier one.
    bool raised = false;
    if (b.extents.x > maxX) {
      maxX = b.extents.x;
      raised = true;
    }
    if (b.extents.y > maxY) {
      maxY = b.extents.y;
      raised = true;
    }
    if (raised) chosen = w;
  }
  // Null when no widget had an extent above 0; Calculate then falls back to this component's
  // transform.
  widget = chosen;
  Calculate();
  isDirty = false;
}

void VTBounds::CreateMaxWidget() {
  isDirty = true;
  // Measured before the child is added, so the new widget has no part in its own size.
  Bounds b = PralMath::CalculateRelativeWidgetBounds(&GetTransform(), considerInactive);
  Ref<engine::SceneObject> go = PralTools::AddChild(Object(), kMaxWidgetName);
  go->GetTransform().SetLocalPosition({b.center.x, b.center.y, 0});
  Ref<UIWidget> w = go->AddComponent<UIWidget>();
  // The casts drop fractions: 100.7 by 40.2 becomes 100 by 40.
  w->SetDimensions(static_cast<int>(b.size().x), static_cast<int>(b.size().y));
  widget = w;
  Calculate();
  isDirty = false;
}

}  // namespace vt::ui
