#pragma once

#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "ui/toolkit/controls/ui_popup.h"
#include "ui/toolkit/core/ui_event_receiver.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::ui {

// Closes a part that floats over a screen (a tip) when the player presses anywhere outside it:
// an invisible area over the whole screen, beneath the part's own widgets, takes that press, so
// that it reaches nothing below. A press on the part itself stays the part's.
class UIDismissArea final : public engine::Component, public IUIEventReceiver, public IUIPopup {
 public:
  // Farther than any screen reaches from the part, wherever on it the part stands.
  static constexpr int kReach = 20000;

  Callback<void()> onDismiss;

  // Adds the area under `part`, which must already have the panel it draws in.
  static Ref<UIDismissArea> Add(engine::SceneObject& part, Callback<void()> onDismiss);

  void OnPress(bool isPressed) override;
  bool PopupShows() const override { return IsActiveAndEnabled(); }
  void ClosePopup() override { OnPress(true); }
};

}  // namespace vt::ui
