/*
 * Reads and writes the alpha, colour and side lengths of objects, and moves them over time. The
 * free functions pick the component that holds an object's alpha or colour, and the alpha and
 * colour tweens build on them. `OnUpdate` receives an eased factor from `UITweener::Sample`, mixes
 * the ends and writes through `SetValue`. The side tweens also tell the layout table above,
 * through `TweenTableRefresh`, that a size has changed.
 */
#include "ui/toolkit/tween/tween_widget_kinds.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_table_refresh.h"

namespace vt::ui {

Ref<UIRect> TweenAlpha::Rect() {
  // Looks for the rect once, even if there is none; a rect added later is found only by the
  // fallback in `ObjectAlpha` and `SetObjectAlpha`, which search on each call.
  if (!mCached) {
    mCached = true;
    mRect = GetComponent<UIRect>();
  }
  return mRect;
}

namespace {

// The material of the object's renderer that its alpha or colour lives in, or null.
Ptr<engine::Material> RendererMaterial(engine::SceneObject& go) {
  Ref<engine::Renderer> renderer = go.GetComponent<engine::Renderer>();
  return renderer ? renderer->GetMaterial() : nullptr;
}

glm::vec4 MaterialColor(const engine::Material& m, const std::string& property) {
  return property.empty() ? m.Color() : m.GetColor(property);
}

void SetMaterialColor(engine::Material& m, const std::string& property, const glm::vec4& c) {
  if (property.empty()) {
    m.SetColor(c);
  } else {
    m.SetColor(property, c);
  }
}

}  // namespace

float ObjectAlpha(engine::SceneObject& go, const std::string& property) {
  if (Ref<UIRect> rect = go.GetComponent<UIRect>()) return rect->alpha();
  if (Ptr<engine::Material> m = RendererMaterial(go)) return MaterialColor(*m, property).a;
  return 1.0f;
}

void SetObjectAlpha(engine::SceneObject& go, float alpha, const std::string& property) {
  if (Ref<UIRect> rect = go.GetComponent<UIRect>()) return rect->SetAlpha(alpha);
  if (Ptr<engine::Material> m = RendererMaterial(go)) {
    // The whole colour is read back first so that only its alpha changes.
    glm::vec4 c = MaterialColor(*m, property);
    c.a = alpha;
    SetMaterialColor(*m, property, c);
  }
}

glm::vec4 ObjectColor(engine::SceneObject& go) {
  // `SetObjectColor` tries the same components in the same order. Keep the two in step, or a tween
  // would read its start from one place and write to another.
  if (Ref<UIWidget> widget = go.GetComponent<UIWidget>()) return widget->color();
  if (Ptr<engine::Material> m = RendererMaterial(go)) return m->Color();
  if (Ref<engine::Camera> camera = go.GetComponent<engine::Camera>()) {
    return camera->BackgroundColor();
  }
  return glm::vec4(1);
}

void SetObjectColor(engine::SceneObject& go, const glm::vec4& color) {
  if (Ref<UIWidget> widget = go.GetComponent<UIWidget>()) return widget->SetColor(color);
  if (Ptr<engine::Material> m = RendererMaterial(go)) return m->SetColor(color);
  if (Ref<engine::Camera> camera = go.GetComponent<engine::Camera>()) {
    camera->SetBackgroundColor(color);
  }
}

float TweenAlpha::value() {
  if (Ref<UIRect> rect = Rect()) return rect->alpha();
  // Reached only when no rect was cached; `colorProperty` then names the material colour to use,
  // and an empty name means the main one.
  return ObjectAlpha(Object(), colorProperty);
}

void TweenAlpha::SetValue(float v) {
  if (Ref<UIRect> rect = Rect()) return rect->SetAlpha(v);
  SetObjectAlpha(Object(), v, colorProperty);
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
  return ObjectColor(Object());
}

void TweenColor::SetValue(const glm::vec4& v) {
  SetObjectColor(Object(), v);
}

void TweenColor::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  // All four channels are mixed, so a colour tween changes alpha as well.
  SetValue(from + (to - from) * factor);
}

Ref<TweenColor> TweenColor::Begin(engine::SceneObject& go, float duration, const glm::vec4& color) {
  return BeginTween<TweenColor>(go, duration, color);
}

int TweenWidgetSide::value() {
  Ref<UIWidget> widget = GetComponent<UIWidget>();
  // With no widget the side reads as 0, and `SetValue` leaves the object alone.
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

// `enabled` is the caller's own `updateTable`, passed by reference so that it can be cleared here.
void TweenTableRefresh::After(const engine::Component& tween, bool& enabled) {
  if (!enabled) return;
  // `mLooked` stays set, so turning `updateTable` on again after a failed search does not start a
  // new one; the next step clears it again.
  if (!mLooked) {
    mLooked = true;
    mTable = tween.GetComponentInParent<UITable>();
  }
  UITable* table = mTable.Get();
  if (table == nullptr) {
    enabled = false;
    return;
  }
  table->SetForceUpdate(true);
  table->SetRepositionNow(true);
}

void TweenWidgetSide::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  // The targets are measured at each step, so an end follows a widget that is itself being
  // resized. A target that is set wins over the plain number.
  float start = fromTarget ? static_cast<float>(SideOf(*fromTarget)) : static_cast<float>(from);
  float end = toTarget ? static_cast<float>(SideOf(*toTarget)) : static_cast<float>(to);
  // Sides are whole numbers while the mix is done in floats: from 100 to 105 at 0.25 gives 101.25,
  // which is set as 101.
  SetValue(PralMath::RoundToInt(start + (end - start) * factor));
  // Must follow `SetValue`, so that the request for a new layout comes after the new size.
  mTableRefresh.After(*this, updateTable);
}

Ref<TweenWidth> TweenWidth::Begin(UIWidget& widget, float duration, int width) {
  // The tween goes on the widget's own object, where `value()` and `SetValue` find the widget
  // again.
  return BeginTween<TweenWidth>(widget.Object(), duration, width);
}

Ref<TweenHeight> TweenHeight::Begin(UIWidget& widget, float duration, int height) {
  return BeginTween<TweenHeight>(widget.Object(), duration, height);
}

}  // namespace vt::ui
