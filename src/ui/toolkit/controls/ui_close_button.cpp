#include "ui/toolkit/controls/ui_close_button.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/controls/ui_popup.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::ui {

namespace {

int Nesting(const engine::Transform& at) {
  int depth = 0;
  for (const engine::Transform* up = at.Parent(); up != nullptr; up = up->Parent()) ++depth;
  return depth;
}

}  // namespace

bool UICloseButton::PressInnermost(engine::SceneObject& screenRoot) {
  Ref<UICloseButton> innermost;
  int deepest = -1;
  for (const Ref<UICloseButton>& button : screenRoot.GetComponentsInChildren<UICloseButton>()) {
    if (!button || !button->IsActiveAndEnabled()) continue;
    // The screen's own window: closing it is the screen's back key.
    if (button->GetTransform().Parent() == &screenRoot.GetTransform()) continue;
    const int nesting = Nesting(button->GetTransform());
    if (nesting >= deepest) {
      deepest = nesting;
      innermost = button;
    }
  }
  // A popup (a picker, a menu) stands over the windows too.
  Ref<IUIPopup> popup;
  for (const Ref<IUIPopup>& part : screenRoot.GetComponentsInChildren<IUIPopup>()) {
    auto* component = dynamic_cast<engine::Component*>(part.Get());
    if (component == nullptr || !part->PopupShows()) continue;
    const int nesting = Nesting(component->GetTransform());
    if (nesting >= deepest) {
      deepest = nesting;
      popup = part;
    }
  }
  if (popup) {
    popup->ClosePopup();
    return true;
  }
  if (!innermost) return false;
  UICamera::Notify(Ref<engine::SceneObject>(&innermost->Object()), "OnClick", engine::Value());
  return true;
}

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
