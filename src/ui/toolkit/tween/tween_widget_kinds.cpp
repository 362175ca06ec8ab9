#include "ui/toolkit/tween/tween_widget_kinds.h"

#include <cmath>

#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::ui {

Ref<UIRect> TweenAlpha::Rect() {
  if (!mCached) {
    mCached = true;
    mRect = GetComponent<UIRect>();
  }
  return mRect;
}

float TweenAlpha::value() {
  Ref<UIRect> rect = Rect();
  return rect ? rect->alpha() : 1.0f;
}

void TweenAlpha::SetValue(float v) {
  if (Ref<UIRect> rect = Rect()) rect->SetAlpha(v);
}

void TweenAlpha::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  SetValue(from + (to - from) * factor);
}

Ref<TweenAlpha> TweenAlpha::Begin(engine::SceneObject& go, float duration, float alpha,
                                  float delay) {
  return BeginTween<TweenAlpha>(go, duration, alpha, delay);
}

glm::vec4 TweenColor::value() {
  Ref<UIWidget> widget = GetComponent<UIWidget>();
  return widget ? widget->color() : glm::vec4(1);
}

void TweenColor::SetValue(const glm::vec4& v) {
  if (Ref<UIWidget> widget = GetComponent<UIWidget>()) widget->SetColor(v);
}

void TweenColor::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  SetValue(from + (to - from) * factor);
}

Ref<TweenColor> TweenColor::Begin(engine::SceneObject& go, float duration, const glm::vec4& color) {
  return BeginTween<TweenColor>(go, duration, color);
}

int TweenWidgetSide::value() {
  Ref<UIWidget> widget = GetComponent<UIWidget>();
  return widget ? SideOf(*widget) : 0;
}

void TweenWidgetSide::SetValue(int v) {
  Ref<UIWidget> widget = GetComponent<UIWidget>();
  if (!widget) return;
  if (mWidth) {
    widget->SetWidth(v);
  } else {
    widget->SetHeight(v);
  }
}

void TweenWidgetSide::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  float start = fromTarget ? static_cast<float>(SideOf(*fromTarget)) : static_cast<float>(from);
  float end = toTarget ? static_cast<float>(SideOf(*toTarget)) : static_cast<float>(to);
  SetValue(static_cast<int>(std::nearbyint(start + (end - start) * factor)));
}

Ref<TweenWidth> TweenWidth::Begin(UIWidget& widget, float duration, int width) {
  return BeginTween<TweenWidth>(widget.Object(), duration, width);
}

Ref<TweenHeight> TweenHeight::Begin(UIWidget& widget, float duration, int height) {
  return BeginTween<TweenHeight>(widget.Object(), duration, height);
}

}  // namespace vt::ui
