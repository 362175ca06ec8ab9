/*
 * Advances a tween's progress over time, eases it and hands it to the `OnUpdate` of the concrete
 * kind. `DoUpdate` moves `mFactor` by a signed step, wraps or ends it by `style`, and calls
 * `Sample`, which applies the easing method and then the curve. The sign of `mAmountPerDelta` is
 * the direction of play, shared by the play, toggle, reset and finish methods. When a `Once` tween
 * reaches an end in `DoUpdate`, it is disabled first and then `RunFinish` tells its listeners.
 */
#include "ui/toolkit/tween/ui_tweener.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace vt::ui {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
constexpr float kTwoPi = std::numbers::pi_v<float> * 2.0f;

}  // namespace

std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable != nullptr ? readable : type.name();
  // `__cxa_demangle` allocates its result with `malloc`, so it is freed here, after the copy into
  // `name`. Freeing null is harmless.
  std::free(readable);
  return name;
}

std::string HierarchyPath(const engine::SceneObject& go) {
  std::string path = go.Name();
  for (const engine::Transform* t = go.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    // The slash goes in first and the parent's name before it: "Button" becomes "/Button", then
    // "Panel/Button".
    path.insert(0, "/").insert(0, t->Object().Name());
  }
  return path;
}

engine::Curve UITweener::DefaultCurve() {
  return engine::Curve(
      {{0, 0, engine::CurveMode::Cubic, 0, 1}, {1, 1, engine::CurveMode::Cubic, 1, 0}});
}

float UITweener::amountPerDelta() {
  if (duration == 0) return kInstantStep;
  // The step is worked out again only when `duration` has changed, and it keeps its sign, so
  // direction survives. A duration of 0.5 gives 2 per second, or -2 in reverse.
  if (mDuration != duration) {
    mDuration = duration;
    float step = std::abs(1.0f / duration);
    mAmountPerDelta = mAmountPerDelta < 0 ? -step : step;
  }
  return mAmountPerDelta;
}

void UITweener::SetTweenFactor(float value) {
  mFactor = std::clamp(value, 0.0f, 1.0f);
}

void UITweener::DoUpdate() {
  const engine::Time& time = Scene().GetTime();
  bool unscaled = ignoreTimeScale && !useFixedUpdate;
  float delta = static_cast<float>(unscaled ? time.UnscaledDeltaTime() : time.DeltaTime());
  float now = static_cast<float>(unscaled ? time.UnscaledTime() : time.ScaledTime());

  if (!mStarted) {
    // The first update adds no elapsed time; it only fixes the start time, after the delay if that
    // applies to this direction.
    delta = 0;
    mStarted = true;
    bool forward = duration == 0 || amountPerDelta() > 0;
    bool delayed = delayAffects == DelayAffects::Both ||
                   (delayAffects == DelayAffects::Forward && forward) ||
                   (delayAffects == DelayAffects::Reverse && !forward);
    mStartTime = now + (delayed ? delay : 0);
  }
  if (now < mStartTime) return;

  // With a duration of 2 and a time scale of 1, a delta of 0.1 adds 0.05. A duration of 0 goes the
  // whole way at once.
  mFactor += duration == 0 ? 1.0f : amountPerDelta() * delta * timeScale;

  if (style == Style::Loop) {
    // Keeps the part beyond the end, so no time is lost: 1.3 becomes 0.3.
    if (mFactor > 1) mFactor -= std::floor(mFactor);
  } else if (style == Style::PingPong) {
    if (mFactor > 1) {
      // Reflects the overshoot and turns round: 1.2 becomes 0.8 going back, and below, -0.2
      // becomes 0.2 going forward.
      mFactor = 1 - (mFactor - std::floor(mFactor));
      mAmountPerDelta = -mAmountPerDelta;
    } else if (mFactor < 0) {
      mFactor = -mFactor;
      mFactor -= std::floor(mFactor);
      mAmountPerDelta = -mAmountPerDelta;
    }
  }

  // The bounds are strict: a factor of exactly 1 does not finish yet, only a step beyond it does.
  if (style == Style::Once && (duration == 0 || mFactor > 1 || mFactor < 0)) {
    mFactor = std::clamp(mFactor, 0.0f, 1.0f);
    Sample(mFactor, true);
    // Disabled before the listeners run, so a listener that enables the tweener again is not
    // undone.
    SetEnabled(false);
    // While this tweener is `current`, an end reached from one of its own listeners does not start
    // another finish.
    if (current != this) RunFinish();
  } else {
    Sample(mFactor, false);
  }
}

void UITweener::RunFinish() {
  // Kept so that a finish nested in another tweener's finish gives `current` back to the outer
  // one.
  UITweener* before = current;
  current = this;
  OnFinish();
  // Listeners may add listeners or remove this tweener's; the ones added run at the next finish.
  // A listener that starts the tweener again finishes it inside this call: each finish walks its
  // own list.
  EventDelegateList finished = onFinished;
  mTemp = finished;
  onFinished = EventDelegateList::Make();
  if (finished) {
    EventDelegate::Execute(finished);
    // Puts the lasting listeners back in the new list; one-shot ones are left out.
    for (const Ptr<EventDelegate>& del : finished.Items()) {
      if (del && !del->oneShot) EventDelegate::Add(onFinished, del, del->oneShot);
    }
  }
  mTemp = nullptr;
  if (eventReceiver && !callWhenFinished.empty()) {
    eventReceiver->SendMessage(callWhenFinished);
  }
  current = before;
}

float UITweener::BounceLogic(float val) {
  constexpr float kBounce = 7.5625f;
  constexpr float kSpan = 2.75f;
  if (val < 1 / kSpan) return kBounce * val * val;
  if (val < 2 / kSpan) {
    val -= 1.5f / kSpan;
    return kBounce * val * val + 0.75f;
  }
  if (val < 2.5f / kSpan) {
    val -= 2.25f / kSpan;
    return kBounce * val * val + 0.9375f;
  }
  val -= 2.625f / kSpan;
  return kBounce * val * val + 0.984375f;
}

float UITweener::Ease(float val) const {
  switch (method) {
    case Method::EaseIn:
      // A half becomes about 0.29, or about 0.09 with steeper curves.
      val = 1 - std::sin(kHalfPi * (1 - val));
      if (steeperCurves) val *= val;
      break;
    case Method::EaseOut:
      val = std::sin(kHalfPi * val);
      if (steeperCurves) {
        val = 1 - val;
        val = 1 - val * val;
      }
      break;
    case Method::EaseInOut:
      val = val - std::sin(val * kTwoPi) / kTwoPi;
      if (steeperCurves) {
        // Measures the distance from the middle, sharpens it and maps it back: 0.25 becomes -0.5,
        // then 0.75 with the sign put aside, and ends as 0.125.
        val = val * 2 - 1;
        float sign = val < 0 ? -1.0f : 1.0f;
        val = 1 - std::abs(val);
        val = 1 - val * val;
        val = sign * val * 0.5f + 0.5f;
      }
      break;
    case Method::BounceIn: val = BounceLogic(val); break;
    // The same shape turned about its centre, so the bounces come near the start instead of the
    // end.
    case Method::BounceOut: val = 1 - BounceLogic(1 - val); break;
    case Method::Linear: break;
  }
  return val;
}

void UITweener::Sample(float factor, bool isFinished) {
  float val = Ease(std::clamp(factor, 0.0f, 1.0f));
  // The curve takes the eased value, and its result is not clamped, so `OnUpdate` can receive a
  // factor outside 0 to 1.
  if (!animationCurve.Empty()) val = animationCurve.Evaluate(val);
  OnUpdate(val, isFinished);
}

void UITweener::Play(bool forward) {
  float step = std::abs(amountPerDelta());
  mAmountPerDelta = forward ? step : -step;
  // A disabled tweener counts its delay anew, while a running one only changes direction.
  // `mFactor` is kept in both cases.
  if (!Enabled()) {
    SetEnabled(true);
    mStarted = false;
  }
  DoUpdate();
}

void UITweener::Toggle() {
  // Anywhere past the start the direction flips; at 0 it can only go forward.
  if (mFactor > 0) {
    mAmountPerDelta = -amountPerDelta();
  } else {
    mAmountPerDelta = std::abs(amountPerDelta());
  }
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  mStarted = false;
  // A tween playing in reverse begins at 1. The value is applied at once, without enabling the
  // tweener.
  mFactor = amountPerDelta() < 0 ? 1.0f : 0.0f;
  Sample(mFactor, false);
}

void UITweener::Finish() {
  if (!Enabled()) return;
  // Jumps to the end that lies in the direction of play. `RunFinish` is not called, so the
  // listeners are not told.
  Sample(amountPerDelta() > 0 ? 1.0f : 0.0f, true);
  SetEnabled(false);
}

void UITweener::RandomFactor() {
  // One generator for each thread, seeded on first use and kept between calls.
  static thread_local std::mt19937 random{std::random_device{}()};
  mFactor = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
}

void UITweener::Reset() {
  // Once the tween has started, its ends are left alone.
  if (!mStarted) {
    SetStartToCurrentValue();
    SetEndToCurrentValue();
  }
}

void UITweener::SetOnFinished(Callback<void()> callback) {
  EventDelegate::Set(onFinished, std::move(callback));
}

void UITweener::SetOnFinished(const Ptr<EventDelegate>& del) {
  EventDelegate::Set(onFinished, del);
}

void UITweener::AddOnFinished(Callback<void()> callback, bool oneShot) {
  EventDelegate::Add(onFinished, std::move(callback), oneShot);
}

void UITweener::AddOnFinished(const Ptr<EventDelegate>& del) {
  EventDelegate::Add(onFinished, del, del ? del->oneShot : false);
}

void UITweener::RemoveOnFinished(const Ptr<EventDelegate>& del) {
  // During a finish the earlier listeners are held in `mTemp` and new ones in `onFinished`, so
  // both are searched.
  if (onFinished) onFinished.Remove(del);
  if (mTemp) mTemp.Remove(del);
}

void UITweener::RemoveAllOnFinished() {
  if (onFinished) onFinished.Clear();
  if (mTemp) mTemp.Clear();
}

void UITweener::ResetForBegin(float durationTime, float delayTime) {
  mStarted = false;
  mFactor = 0;
  duration = durationTime;
  // Matches `duration`, so `amountPerDelta` keeps the step set below instead of working it out
  // again.
  mDuration = durationTime;
  delay = delayTime;
  mAmountPerDelta = durationTime > 0 ? std::abs(1.0f / durationTime) : kInstantStep;
  style = Style::Once;
  animationCurve = DefaultCurve();
  eventReceiver = Ref<engine::SceneObject>();
  callWhenFinished.clear();
  onFinished = EventDelegateList::Make();
  mTemp = nullptr;
  SetEnabled(true);
}

}  // namespace vt::ui
