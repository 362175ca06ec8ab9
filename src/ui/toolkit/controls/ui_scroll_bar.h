#pragma once

#include "ui/toolkit/controls/ui_slider.h"

namespace vt::ui {

// A scroll bar: its foreground is a thumb whose length shows how much of the content is in
// view (`barSize`) and whose place shows the scroll position; dragging it scrolls the view.
class UIScrollBar : public UISlider {
 public:
  // The thumb is never shorter than this share of the bar, so it stays easy to grab.
  static constexpr float kMinBarSize = 0.05f;

  float barSize() const { return mSize; }
  void SetBarSize(float value);
  void ForceUpdate() override;

  void OnPress(bool isPressed) override;
  void OnDrag(glm::vec2 delta) override;

 private:
  float mSize = 1;
  // Where on the thumb it was grabbed, as a share of the bar, so it does not jump.
  float mGrabOffset = 0;
};

}  // namespace vt::ui
