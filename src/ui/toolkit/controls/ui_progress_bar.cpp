/*
 * Turns a value from 0 to 1 into the look of a bar: it fills, or resizes and moves, the foreground
 * and places the thumb between two opposite edges. Set stores the raw value, value() rounds it to
 * the steps, and the drawing uses the rounded one. Set runs the handlers before it redraws, while
 * a change marked through `mIsDirty` waits for Update. ScreenToValue goes the other way, from a
 * screen point to a value, and stores nothing.
 */
#include "ui/toolkit/controls/ui_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_basic_sprite.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::ui {

Ref<UIProgressBar> UIProgressBar::current;

float UIProgressBar::value() const {
  // Five steps have four gaps between them: 0.3 gives Round(1.2) / 4 = 0.25. With 0 or 1 steps the
  // value is continuous.
  if (numberOfSteps > 1) {
    // Halves go to the even step, as everywhere in the kit.
    return PralMath::Round(mValue * (numberOfSteps - 1)) / (numberOfSteps - 1);
  }
  return mValue;
}

void UIProgressBar::Set(float v, bool notify) {
  float val = std::clamp(v, 0.0f, 1.0f);
  if (mValue == val) return;
  float before = value();
  mValue = val;
  // A change within one step (0.30 to 0.35 with five steps) is stored but neither announced nor
  // drawn. Before Start the value is only stored; Start draws it.
  if (!mStarted || before == value()) return;
  if (notify && Object().ActiveInHierarchy() && EventDelegate::IsValid(onChange)) {
    Ref<UIProgressBar> was = current;
    current = Ref<UIProgressBar>(this);
    EventDelegate::Execute(onChange);
    current = was;
  }
  ForceUpdate();
}

float UIProgressBar::alpha() const {
  if (UIWidget* fg = mFG.Get()) return fg->alpha();
  if (UIWidget* bg = mBG.Get()) return bg->alpha();
  return 1;
}

void UIProgressBar::SetAlpha(float a) {
  if (UIWidget* fg = mFG.Get()) fg->SetAlpha(a);
  if (UIWidget* bg = mBG.Get()) bg->SetAlpha(a);
  if (engine::Transform* t = thumb.Get()) {
    if (Ref<UIWidget> w = t->Object().GetComponent<UIWidget>()) w->SetAlpha(a);
  }
}

void UIProgressBar::Start() {
  mStarted = true;
  PralTools::UpdateWidgetCollider(Object());
  // Runs before the first drawing, so what a subclass sets up here is already in it.
  OnStart();
  ForceUpdate();
}

void UIProgressBar::Update() {
  if (mIsDirty) ForceUpdate();
}

void UIProgressBar::ForceUpdate() {
  mIsDirty = false;
  float v = value();
  UIWidget* fg = mFG.Get();
  if (fg != nullptr) {
    auto* sprite = dynamic_cast<UIBasicSprite*>(fg);
    // A filled sprite keeps its size and shows more or less of itself. Other foregrounds are sized
    // against the background, and without one they stay as they are.
    if (sprite != nullptr && sprite->type() == UIBasicSprite::Type::Filled) {
      sprite->SetFillDirection(isHorizontal() ? UIBasicSprite::FillDirection::Horizontal
                                              : UIBasicSprite::FillDirection::Vertical);
      sprite->SetInvert(isInverted());
      sprite->SetFillAmount(v);
    } else if (UIWidget* bg = mBG.Get()) {
      // The foreground covers the part of the background that the value gives.
      const std::array<glm::vec3, 4>& c = bg->localCorners();
      glm::vec3 lo = c[0];
      glm::vec3 hi = c[2];
      glm::vec4 region(0, 0, 1, 1);
      if (isHorizontal()) {
        // The region holds the shares x from, y from, x to, y to. At v = 0.25 on a background 200
        // wide, (0, 0, 0.25, 1) gives 50 from the left, and inverted (0.75, 0, 1, 1) gives 50 from
        // the right.
        region = isInverted() ? glm::vec4(1 - v, 0, 1, 1) : glm::vec4(0, 0, v, 1);
      } else {
        region = isInverted() ? glm::vec4(0, 1 - v, 1, 1) : glm::vec4(0, 0, 1, v);
      }
      // Hidden near zero, as the widget's minimum size would otherwise leave a stub showing.
      fg->SetActive(v > 0.001f);
      int fw = PralMath::RoundToInt((region.z - region.x) * bg->width());
      int fh = PralMath::RoundToInt((region.w - region.y) * bg->height());
      fg->SetDimensions(std::max(fw, fg->minWidth()), std::max(fh, fg->minHeight()));
      // The pivot lies on the edge the bar grows from, and the position set below is that edge's
      // middle, so only the far end moves.
      fg->SetPivot(isHorizontal() ? (isInverted() ? Pivot::Right : Pivot::Left)
                                  : (isInverted() ? Pivot::Top : Pivot::Bottom));
      glm::vec3 anchor = isHorizontal() ? (isInverted() ? glm::vec3(hi.x, (lo.y + hi.y) / 2, 0)
                                                        : glm::vec3(lo.x, (lo.y + hi.y) / 2, 0))
                                        : (isInverted() ? glm::vec3((lo.x + hi.x) / 2, hi.y, 0)
                                                        : glm::vec3((lo.x + hi.x) / 2, lo.y, 0));
      glm::dvec3 world = bg->GetTransform().TransformPoint(glm::dvec3(anchor));
      fg->GetTransform().SetPosition(world);
    }
  }
  if (thumb) {
    UIWidget* bar = mBG ? mBG.Get() : fg;
    if (bar != nullptr) {
      const std::array<glm::vec3, 4>& c = bar->worldCorners();
      // `a` is the middle of the left or bottom edge, `b` of the right or top one. An inverted bar
      // at 0.25 puts the thumb three quarters of the way to `b`.
      glm::vec3 a = isHorizontal() ? (c[0] + c[1]) * 0.5f : (c[0] + c[3]) * 0.5f;
      glm::vec3 b = isHorizontal() ? (c[2] + c[3]) * 0.5f : (c[1] + c[2]) * 0.5f;
      float f = isInverted() ? 1 - v : v;
      SetThumbPosition(a + (b - a) * f);
    }
  }
}

void UIProgressBar::SetThumbPosition(const glm::vec3& worldPos) {
  engine::Transform* t = thumb.Get();
  if (t == nullptr) return;
  glm::dvec3 pos(worldPos);
  if (t->Parent() != nullptr) {
    glm::dvec3 local = t->Parent()->InverseTransformPoint(pos);
    // The thumb keeps its own depth inside its parent; only x and y follow the bar.
    local.z = t->LocalPosition().z;
    t->SetLocalPosition(local);
  } else {
    t->SetPosition(pos);
  }
}

float UIProgressBar::ScreenToValue(glm::vec2 screenPos) {
  UIWidget* bar = mBG ? mBG.Get() : mFG.Get();
  if (bar == nullptr) return value();
  engine::Camera* cam = PralTools::FindCameraForLayer(Scene(), Object().Layer());
  if (cam == nullptr) return value();
  engine::Ray ray = cam->ScreenPointToRay(glm::dvec2(screenPos));
  // Onto the bar's plane, then into the bar's space.
  engine::Transform& bt = bar->GetTransform();
  glm::dvec3 normal = bt.TransformDirection({0, 0, 1});
  double denom = glm::dot(normal, ray.direction);
  // A ray almost parallel to the bar has no usable crossing point, so the current value is the
  // answer, as it is without a bar or camera.
  if (std::abs(denom) < 1e-12) return value();
  double dist = glm::dot(bt.Position() - ray.origin, normal) / denom;
  glm::dvec3 local = bt.InverseTransformPoint(ray.origin + ray.direction * dist);
  const std::array<glm::vec3, 4>& c = bar->localCorners();
  float v;
  if (isHorizontal()) {
    // With the left edge at -100 and a width of 200, a point at -50 gives 50 / 200 = 0.25. The
    // lower limit on the width avoids a division by zero for an empty bar.
    v = (static_cast<float>(local.x) - c[0].x) / std::max(1e-6f, c[2].x - c[0].x);
  } else {
    v = (static_cast<float>(local.y) - c[0].y) / std::max(1e-6f, c[2].y - c[0].y);
  }
  v = std::clamp(v, 0.0f, 1.0f);
  return isInverted() ? 1 - v : v;
}

void UIProgressBar::OnCloned(const engine::Component& source, const engine::CloneMap& map) {
  const auto& original = static_cast<const UIProgressBar&>(source);
  EventDelegate::CopyNamed(original.onChange, onChange, map);
}

}  // namespace vt::ui
