/*
 * Keeps a pointer state per object and turns each change of it into a colour on the target widget.
 * The pointer handlers check isEnabled and then call SetState, which tells the subclass through
 * OnStateChanged and either sets the colour at once or records a fade for Update to carry out.
 * Initialisation is lazy: whichever entry point comes first runs OnInit, which captures the
 * target's colour as the default.
 */
#include "ui/toolkit/controls/ui_button_color.h"

#include <algorithm>

#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::ui {

UIWidget* UIButtonColor::TargetWidget() const {
  engine::SceneObject* go = tweenTarget.Get();
  if (go == nullptr) return nullptr;
  return go->GetComponent<UIWidget>().Get();
}

void UIButtonColor::Awake() {
  if (!mInitDone) OnInit();
}

void UIButtonColor::OnInit() {
  // Set first, so that a call made from here which checks the flag does not initialise again.
  mInitDone = true;
  if (!tweenTarget) tweenTarget = Ref<engine::SceneObject>(&Object());
  if (UIWidget* w = TargetWidget()) {
    mDefaultColor = w->color();
  }
  mStartingColor = mDefaultColor;
}

void UIButtonColor::Start() {
  if (!mInitDone) OnInit();
  if (!isEnabled()) SetState(State::Disabled, true);
}

const glm::vec4& UIButtonColor::defaultColor() {
  if (!mInitDone) OnInit();
  return mDefaultColor;
}

void UIButtonColor::SetDefaultColor(const glm::vec4& value) {
  if (!mInitDone) OnInit();
  mDefaultColor = value;
  State s = mState;
  mState = State::Disabled;  // forces the colour to be applied again
  SetState(s, false);
}

void UIButtonColor::ResetDefaultColor() {
  SetDefaultColor(mStartingColor);
}

bool UIButtonColor::isEnabled() const {
  if (!IsActiveAndEnabled()) return false;
  // An object without a collider never counts as enabled, even while the component is active.
  Ref<engine::Collider> c = GetComponent<engine::Collider>();
  return c && c->Enabled();
}

void UIButtonColor::SetIsEnabled(bool value) {
  if (isEnabled() == value) return;
  if (Ref<engine::Collider> c = GetComponent<engine::Collider>()) {
    c->SetEnabled(value);
    // SetState is used directly because the pointer handlers refuse to act once the collider is
    // off.
    SetState(value ? State::Normal : State::Disabled, false);
  } else {
    SetEnabled(value);
  }
}

void UIButtonColor::SetState(State value, bool instant) {
  if (!mInitDone) OnInit();
  if (mState == value) return;
  mState = value;
  // Called before the target widget is looked up, so subclasses hear of the change even with
  // nothing to tint.
  OnStateChanged(value, instant);
  UIWidget* w = TargetWidget();
  if (w == nullptr) return;
  glm::vec4 target = mDefaultColor;
  if (value == State::Hover) target = hover;
  if (value == State::Pressed) target = pressed;
  if (value == State::Disabled) target = disabledColor;
  if (instant || duration <= 0) {
    mFading = false;
    w->SetColor(target);
    return;
  }
  // Starting from the colour shown now keeps a change in the middle of a fade from jumping.
  mFrom = w->color();
  mTo = target;
  mElapsed = 0;
  mFading = true;
}

void UIButtonColor::Update() {
  if (!mFading) return;
  UIWidget* w = TargetWidget();
  if (w == nullptr) {
    mFading = false;
    return;
  }
  mElapsed += static_cast<float>(Scene().GetTime().UnscaledDeltaTime());
  // With a duration of 0.2, 0.05 seconds gives t = 0.25; the clamp makes a long frame end exactly
  // on the target colour.
  float t = std::clamp(mElapsed / duration, 0.0f, 1.0f);
  w->SetColor(mFrom + (mTo - mFrom) * t);
  if (t >= 1) mFading = false;
}

void UIButtonColor::OnEnable() {
  if (!mInitDone) return;
  // The pointer may already rest on the object when it is enabled, in which case the hover state
  // is taken up here.
  if (Ref<engine::SceneObject> hovered = UICamera::hoveredObject(); hovered.Get() == &Object()) {
    OnHover(true);
  }
}

void UIButtonColor::OnDisable() {
  if (mInitDone && mState != State::Normal) {
    SetState(State::Normal, true);
    if (UIWidget* w = TargetWidget()) w->SetColor(mDefaultColor);
  }
}

void UIButtonColor::OnHover(bool isOver) {
  if (!isEnabled()) return;
  SetState(isOver ? State::Hover : State::Normal, false);
}

void UIButtonColor::OnPress(bool isPressed) {
  if (!isEnabled()) return;
  if (isPressed) {
    SetState(State::Pressed, false);
  } else {
    // A release returns to hover only when the pointer is still over this object and the touch id
    // is -1; any other release goes to normal.
    Ref<engine::SceneObject> over =
        UICamera::currentTouch != nullptr ? UICamera::currentTouch->current : nullptr;
    SetState(
        over.Get() == &Object() && UICamera::currentTouchID == -1 ? State::Hover : State::Normal,
        false);
  }
}

void UIButtonColor::OnDragOver(const Ref<engine::SceneObject>& dragged) {
  (void)dragged;
  if (isEnabled()) SetState(State::Pressed, false);
}

void UIButtonColor::OnDragOut(const Ref<engine::SceneObject>& dragged) {
  (void)dragged;
  if (isEnabled()) SetState(State::Normal, false);
}

void UIButtonColor::OnSelect(bool selected) {
  (void)selected;
}

}  // namespace vt::ui
