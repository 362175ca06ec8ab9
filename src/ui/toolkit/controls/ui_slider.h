#pragma once

#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_event_receiver.h"

namespace vt::ui {

// A progress bar the player sets by pressing or dragging on it (or its thumb), and with the
// arrow keys while selected.
class UISlider : public UIProgressBar, public IUIEventReceiver {
 public:
  // The share of the range one arrow key moves.
  static constexpr float kKeyStep = 0.125f;

  void OnPress(bool isPressed) override;
  void OnDrag(glm::vec2 delta) override;
  void OnDragEnd() override;
  void OnKey(engine::KeyCode key) override;
};

}  // namespace vt::ui
