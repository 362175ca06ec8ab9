/*
 * Draws the foreground as a thumb whose length is the visible share of the content and whose
 * travel is the rest of the bar, and turns presses and drags back into a value. Drawing and
 * dragging both raise the size to `kMinBarSize`, so the arithmetic matches the thumb on the
 * screen. OnPress comes before OnDrag, as it records where the thumb was taken hold of.
 */
#include "ui/toolkit/controls/ui_scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::ui {

void UIScrollBar::SetBarSize(float value) {
  float size = std::clamp(value, 0.0f, 1.0f);
  if (mSize == size) return;
  mSize = size;
  mIsDirty = true;
}

void UIScrollBar::ForceUpdate() {
  mIsDirty = false;
  UIWidget* bg = mBG.Get();
  UIWidget* fg = mFG.Get();
  if (bg == nullptr || fg == nullptr) return UISlider::ForceUpdate();
  float size = std::max(mSize, kMinBarSize);
  float v = isInverted() ? 1 - value() : value();
  const std::array<glm::vec3, 4>& c = bg->localCorners();
  glm::vec3 lo = c[0];
  glm::vec3 hi = c[2];
  glm::vec3 centre;
  if (isHorizontal()) {
    float length = (hi.x - lo.x) * size;
    // On a bar 200 long, size 0.25 gives a thumb of 50 and a travel of 150, so v = 0.5 starts it
    // 75 from the edge.
    float start = lo.x + (hi.x - lo.x - length) * v;
    fg->SetDimensions(std::max(PralMath::RoundToInt(length), fg->minWidth()), bg->height());
    centre = {start + length * 0.5f, (lo.y + hi.y) * 0.5f, 0};
  } else {
    float length = (hi.y - lo.y) * size;
    float start = lo.y + (hi.y - lo.y - length) * v;
    fg->SetDimensions(bg->width(), std::max(PralMath::RoundToInt(length), fg->minHeight()));
    centre = {(lo.x + hi.x) * 0.5f, start + length * 0.5f, 0};
  }
  fg->SetPivot(Pivot::Center);
  fg->GetTransform().SetPosition(bg->GetTransform().TransformPoint(glm::dvec3(centre)));
}

void UIScrollBar::OnPress(bool isPressed) {
  if (!isPressed || UICamera::currentTouch == nullptr) return;
  // Grabbing the thumb keeps the point under the finger; a press beside it jumps there.
  float at = ScreenToValue(UICamera::currentTouch->pos);
  float size = std::max(mSize, kMinBarSize);
  float start = value() * (1 - size);
  mGrabOffset = at >= start && at <= start + size ? at - start : size * 0.5f;
  if (mGrabOffset == size * 0.5f) OnDrag(glm::vec2(0));
}

void UIScrollBar::OnDrag(glm::vec2 delta) {
  (void)delta;
  if (UICamera::currentTouch == nullptr) return;
  float size = std::max(mSize, kMinBarSize);
  // A thumb that fills the bar has no travel, and the division below would be by zero.
  if (size >= 1) return;
  float at = ScreenToValue(UICamera::currentTouch->pos);
  SetValue(std::clamp((at - mGrabOffset) / (1 - size), 0.0f, 1.0f));
}

}  // namespace vt::ui
