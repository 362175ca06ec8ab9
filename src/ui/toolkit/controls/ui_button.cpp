/*
 * Turns the state changes of the tinting base class into sprite swaps and runs the click
 * listeners. OnInit remembers the sprite found on the target as the normal one, and the other
 * states fall back to it when they name none. The normal sprite's accessors initialise on demand,
 * so they work before Awake.
 */
#include "ui/toolkit/controls/ui_button.h"

#include "engine/input/collider.h"

namespace vt::ui {

Ref<UIButton> UIButton::current;

void UIButton::OnInit() {
  UIButtonColor::OnInit();
  if (engine::SceneObject* go = tweenTarget.Get()) mSprite = go->GetComponent<UISprite>();
  if (UISprite* s = mSprite.Get()) mNormalSprite = s->spriteName();
}

const std::string& UIButton::normalSprite() {
  if (!mInitDone) OnInit();
  return mNormalSprite;
}

void UIButton::SetNormalSprite(const std::string& value) {
  if (!mInitDone) OnInit();
  UISprite* s = mSprite.Get();
  // A hovered or pressed button without a sprite for that state shows the normal one, so the new
  // sprite must appear at once, whatever the state.
  if (s != nullptr && !mNormalSprite.empty() && mNormalSprite == s->spriteName()) {
    mNormalSprite = value;
    SetSprite(value);
    return;
  }
  mNormalSprite = value;
  if (mState == State::Normal) SetSprite(value);
}

void UIButton::OnClick() {
  // `current` is shared by all buttons: a click raised from inside a running `onClick` is dropped.
  if (current || !isEnabled()) return;
  current = Ref<UIButton>(this);
  EventDelegate::Execute(onClick);
  current = nullptr;
}

void UIButton::OnStateChanged(State state, bool instant) {
  (void)instant;
  switch (state) {
    case State::Normal: return SetSprite(mNormalSprite);
    case State::Hover: return SetSprite(hoverSprite.empty() ? mNormalSprite : hoverSprite);
    case State::Pressed: return SetSprite(pressedSprite.empty() ? mNormalSprite : pressedSprite);
    case State::Disabled: return SetSprite(disabledSprite.empty() ? mNormalSprite : disabledSprite);
  }
}

void UIButton::SetSprite(const std::string& name) {
  UISprite* s = mSprite.Get();
  if (s == nullptr || name.empty() || s->spriteName() == name) return;
  s->SetSpriteName(name);
  if (pixelSnap) s->MakePixelPerfect();
}

void UIButton::OnCloned(const engine::Component& source, const engine::CloneMap& map) {
  const auto& original = static_cast<const UIButton&>(source);
  EventDelegate::CopyNamed(original.onClick, onClick, map);
}

}  // namespace vt::ui
