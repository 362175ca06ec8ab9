#include "ui/toolkit/controls/ui_close_button.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::ui {

void UICloseButton::OnClick() {
  if (messages.empty() || !IsActiveAndEnabled()) return;
  // Only the nearest one leaves: a panel inside a screen closes, not the screen around it.
  for (engine::Transform* at = GetTransform().Parent(); at != nullptr; at = at->Parent()) {
    for (const std::string& message : messages) {
      if (at->Object().SendMessage(message) > 0) return;
    }
  }
}

}  // namespace vt::ui
