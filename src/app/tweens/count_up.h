#pragma once

#include <cstdint>

#include "base/callback.h"
#include "engine/routines/routine.h"

namespace vt::engine {
class Time;
}

namespace vt::app {

// Numbers that count toward a new value over a few frames, as labels show a level or progress
// that has just changed. Each frame a share of the distance is covered; once close enough the
// value snaps to its target. What is shown is always the value truncated to a whole number, so
// a count up reaches the next number only past it and a count down shows the lower one at once.
// The routines belong to the component that starts them and end with it.
namespace count_up {

// A frame of a tenth step: a tenth of the way. The value is shown, then snapped.
float TenthStep(float value, float target);
// The snap after a tenth step: the target once within 0.5 below it or 0.1 above it.
float TenthSnap(float value, float target);
// A frame of a step of `share` (clamped to 0..1) for one of two values counted together.
float PairStep(float value, float target, float share);
// The snap after a pair step: the target once within 1 of it.
float PairSnap(float value, float target);
// Whether two values are the same up to the float's rounding.
bool Approximately(float a, float b);
// One frame of a step whose share is the frame's time times `rate` (clamped to 0..1).
float FrameStep(float value, float target, float frameSeconds, float rate);
// What a counting label shows for `value`.
int32_t Shown(float value);

}  // namespace count_up

// Counts `from` to `to` in tenth steps, showing each value; `onFinish` once the target is shown.
// A count that starts at its target shows it and finishes before the routine first waits.
engine::Routine CountTo(float from, float to, Callback<void(int32_t)> show,
                        Callback<void()> onFinish);
// Counts two values together in steps of `share`; finishes once both have arrived.
engine::Routine CountPairTo(float from, float to, float otherFrom, float otherTo, float share,
                            Callback<void(int32_t, int32_t)> show, Callback<void()> onFinish);
// Counts toward `to` by the frame's time times `rate` until less than `within` remains, then
// shows the target.
engine::Routine CountByFrameTime(const engine::Time& time, float from, float to, float rate,
                                 float within, Callback<void(int32_t)> show,
                                 Callback<void()> onFinish);

}  // namespace vt::app
