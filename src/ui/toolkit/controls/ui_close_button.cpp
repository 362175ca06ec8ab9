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

void UICloseButton::OnEnable() {
  engine::Transform* dialog = GetTransform().Parent();
  if (dialog == nullptr) return;
  // A window's close button is a part of the window: a child of each window around the dialog.
  for (engine::Transform* at = dialog->Parent(); at != nullptr; at = at->Parent()) {
    for (int i = 0; i < at->ChildCount(); ++i) {
      engine::SceneObject& part = at->GetChild(i).Object();
      if (&part.GetTransform() == dialog) continue;
      Ref<UICloseButton> outer = part.GetComponent<UICloseButton>();
      if (!outer || outer.Get() == this) continue;
      // One hidden for a reason of its own stays so; one hidden with its screen under another
      // is this dialog's to give back from now on, whichever of the two its screen shows first.
      if (!part.ActiveSelf() && !outer->hiddenUnderAnother) continue;
      outer->hiddenUnderAnother = false;
      covered_.push_back(outer);
      part.SetActive(false);
    }
  }
}

void UICloseButton::OnDisable() {
  std::vector<Ref<UICloseButton>> covered;
  covered.swap(covered_);
  for (const Ref<UICloseButton>& outer : covered) {
    if (!outer) continue;
    // Hidden with its screen under another: the windows' buttons stay hidden with it and come
    // back together, this one hiding them again as it shows.
    if (hiddenUnderAnother) {
      outer->hiddenUnderAnother = true;
    } else {
      outer->Object().SetActive(true);
    }
  }
}

}  // namespace vt::ui
