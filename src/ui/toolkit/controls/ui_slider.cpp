/*
 * Turns presses and drags into values through the inherited `ScreenToValue`, and arrow keys along
 * the bar's own axis into steps from the current value.
 */
#include "ui/toolkit/controls/ui_slider.h"

#include "ui/toolkit/core/ui_camera.h"

namespace vt::ui {

void UISlider::OnPress(bool isPressed) {
  if (!isPressed || UICamera::currentTouch == nullptr) return;
  SetValue(ScreenToValue(UICamera::currentTouch->pos));
}

void UISlider::OnDrag(glm::vec2 delta) {
  (void)delta;
  if (UICamera::currentTouch == nullptr) return;
  SetValue(ScreenToValue(UICamera::currentTouch->pos));
}

void UISlider::OnDragEnd() {
  if (onDragFinished) onDragFinished();
}

void UISlider::OnKey(engine::KeyCode key) {
  // With 5 steps a key moves 1 / 4 = 0.25; with 0 or 1 the fixed `kKeyStep` applies, which also
  // avoids dividing by zero.
  float step = numberOfSteps > 1 ? 1.0f / (numberOfSteps - 1) : kKeyStep;
  bool horizontal = isHorizontal();
  if ((horizontal && key == engine::KeyCode::Left) ||
      (!horizontal && key == engine::KeyCode::Down)) {
    SetValue(mValue - step);
  } else if ((horizontal && key == engine::KeyCode::Right) ||
             (!horizontal && key == engine::KeyCode::Up)) {
    SetValue(mValue + step);
  }
}

}  // namespace vt::ui
