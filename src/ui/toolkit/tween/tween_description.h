#pragma once

#include "engine/describe/component_registry.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::ui {

// What every tween has in a template: timing, easing, repetition and the finish message. The
// kit's tweens and those of the client describe themselves with it before their own values.
template <class T>
void DescribeTweener(engine::ComponentDescriber<T>& d) {
  d.Field("method", &UITweener::method)
      .Field("style", &UITweener::style)
      .Field("ignoreTimeScale", &UITweener::ignoreTimeScale)
      .Field("delay", &UITweener::delay)
      .Field("delayAffects", &UITweener::delayAffects)
      .Field("duration", &UITweener::duration)
      .Field("steeperCurves", &UITweener::steeperCurves)
      .Field("tweenGroup", &UITweener::tweenGroup)
      .Field("useFixedUpdate", &UITweener::useFixedUpdate)
      .Field("eventReceiver", &UITweener::eventReceiver)
      .Field("callWhenFinished", &UITweener::callWhenFinished)
      .Method("PlayForward", &UITweener::PlayForward)
      .Method("PlayReverse", &UITweener::PlayReverse)
      .Method("ResetToBeginning", &UITweener::ResetToBeginning);
}

// Registers the kit's tweens: position, scale, rotation, alpha, colour, sizes, fill, slider,
// camera size, volume, gradients, clip size, the plain delay and the message step. The showing
// step is the client's (`app::TweenVisible`).
void DescribeTweens(engine::ComponentRegistry& registry);

}  // namespace vt::ui
