#include "ui/toolkit/controls/ui_toggle.h"

#include <algorithm>

#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::ui {

Ref<UIToggle> UIToggle::current;

Ref<UIToggle> UIToggle::GetActiveToggle(int group) {
  for (const Ref<UIToggle>& t : sList) {
    if (t && t->group == group && t->mIsActive) return t;
  }
  return nullptr;
}

void UIToggle::SetValue(bool state) {
  if (!mStarted) {
    startsActive = state;
    return;
  }
  if (group == 0 || state || optionCanBeNone) Set(state, true);
}

bool UIToggle::isColliderEnabled() const {
  Ref<engine::Collider> c = GetComponent<engine::Collider>();
  return c && c->Enabled();
}

void UIToggle::OnEnable() {
  Ref<UIToggle> self(this);
  if (std::find(sList.begin(), sList.end(), self) == sList.end()) sList.push_back(self);
}

void UIToggle::OnDisable() {
  std::erase(sList, Ref<UIToggle>(this));
}

void UIToggle::Start() {
  if (mStarted) return;
  mStarted = true;
  PralTools::UpdateWidgetCollider(Object());
  mIsActive = !startsActive;  // so that Set below sees a change
  bool instant = instantTween;
  instantTween = true;
  Set(startsActive, false);
  instantTween = instant;
}

void UIToggle::OnClick() {
  if (!IsActiveAndEnabled() || !isColliderEnabled()) return;
  // One flip a frame, however many routes the click arrived by.
  int frame = static_cast<int>(Scene().GetTime().FrameCount());
  if (frame == mIgnoreFrame) return;
  mIgnoreFrame = frame;
  SetValue(!value());
}

void UIToggle::ShowActiveSprite(bool state, bool instant) {
  UIWidget* sprite = activeSprite.Get();
  if (sprite == nullptr) return;
  float target = state != invertSpriteState ? 1.0f : 0.0f;
  if (instant) {
    if (Ref<TweenAlpha> running = sprite->Object().GetComponent<TweenAlpha>()) {
      running->SetEnabled(false);
    }
    sprite->SetAlpha(target);
    return;
  }
  TweenAlpha::Begin(sprite->Object(), kSpriteFadeSeconds, target);
}

void UIToggle::Set(bool state, bool notify) {
  if (validator && !validator(state)) return;
  if (!mStarted) {
    mIsActive = state;
    startsActive = state;
    if (UIWidget* sprite = activeSprite.Get()) {
      sprite->SetAlpha(state != invertSpriteState ? 1.0f : 0.0f);
    }
    // The latest choice of a group holds: another toggle of it that has not started either
    // (a row of tabs made again in the same frame, the old row going) gives it up now, or its
    // start would check itself and uncheck this one.
    if (group != 0 && state) {
      for (const Ref<UIToggle>& other : sList) {
        if (other && other.Get() != this && other->group == group && !other->mStarted &&
            other->startsActive)
          other->Set(false, false);
      }
    }
    return;
  }
  if (mIsActive == state) return;
  if (group != 0 && state) {
    // Unchecks the others of the group; their notifications may change the list, so the walk
    // takes its length again each time.
    for (std::size_t i = 0; i < sList.size();) {
      std::size_t before = sList.size();
      UIToggle* other = sList[i].Get();
      if (other != nullptr && other != this && other->group == group) other->Set(false, true);
      if (sList.size() != before) {
        i = 0;
        continue;
      }
      ++i;
    }
  }
  mIsActive = state;
  ShowActiveSprite(state, instantTween || !Object().ActiveInHierarchy());
  if (notify && !current) {
    Ref<UIToggle> before = current;
    current = Ref<UIToggle>(this);
    if (EventDelegate::IsValid(onChange)) {
      EventDelegate::Execute(onChange);
    } else if (eventReceiver && !functionName.empty()) {
      eventReceiver->SendMessage(functionName, mIsActive);
    }
    current = before;
  }
  ProcessTween(state);
}

void UIToggle::ProcessTween(bool state) {
  UITweener* t = tween.Get();
  if (t == nullptr) return;
  mIsActive = state;
  startsActive = state;
  bool jump = instantTween || !Object().ActiveInHierarchy();
  auto play = [&](UITweener& tw) {
    tw.Play(state);
    if (jump) tw.SetTweenFactor(state ? 1.0f : 0.0f);
  };
  play(*t);
  if (t->tweenGroup != 0) {
    for (const Ref<UITweener>& other : Object().GetComponentsInChildren<UITweener>(true)) {
      if (other && other.Get() != t && other->tweenGroup == t->tweenGroup) play(*other);
    }
  }
}

void UIToggle::OnCloned(const engine::Component& source, const engine::CloneMap& map) {
  const auto& original = static_cast<const UIToggle&>(source);
  EventDelegate::CopyNamed(original.onChange, onChange, map);
}

}  // namespace vt::ui
