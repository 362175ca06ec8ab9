/*
 * Builds a press-catching cover behind a floating part and calls a listener when it is pressed.
 * Add measures the part's lowest widget depth, gives its ground a collider and then creates the
 * cover one depth lower. Both a press and ClosePopup end in OnPress.
 */
#include "ui/toolkit/controls/ui_dismiss_area.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui {

Ref<UIDismissArea> UIDismissArea::Add(engine::SceneObject& part, Callback<void()> onDismiss) {
  // Measured before the cover is added, so the cover's own depth does not count.
  int least = std::numeric_limits<int>::max();
  for (const Ref<UIWidget>& widget : part.GetComponentsInChildren<UIWidget>(true)) {
    least = std::min(least, widget->depth());
  }
  // A part without widgets gets depth 0, which puts the cover at -1.
  if (least == std::numeric_limits<int>::max()) least = 0;
  // The part's ground (its own widget, or the largest of its children's, a frame) takes the
  // presses on the part, so that they are not outside it.
  Ref<UIWidget> ground = part.GetComponent<UIWidget>();
  engine::Transform& self = part.GetTransform();
  // Children are compared by area only when the part has no widget itself; on a tie the earlier
  // child stays.
  for (int i = 0; !part.GetComponent<UIWidget>() && i < self.ChildCount(); ++i) {
    Ref<UIWidget> widget = self.GetChild(i).Object().GetComponent<UIWidget>();
    if (widget &&
        (!ground || widget->width() * widget->height() > ground->width() * ground->height())) {
      ground = widget;
    }
  }
  if (ground) {
    ground->autoResizeBoxCollider = true;
    PralTools::AddWidgetCollider(ground->Object());
  }
  Ref<engine::SceneObject> area = PralTools::AddChild(part, "Dismiss");
  Ref<UIWidget> cover = area->AddComponent<UIWidget>();
  cover->SetDimensions(kReach, kReach);
  cover->SetDepth(least - 1);
  PralTools::AddWidgetCollider(*area);
  Ref<UIDismissArea> dismiss = area->AddComponent<UIDismissArea>();
  dismiss->onDismiss = std::move(onDismiss);
  return dismiss;
}

void UIDismissArea::OnPress(bool isPressed) {
  // Only the press counts; the release that follows does not call the listener again.
  if (isPressed && onDismiss) onDismiss();
}

}  // namespace vt::ui
