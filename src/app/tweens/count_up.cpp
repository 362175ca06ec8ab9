/*
 * Moves displayed numbers toward a target, one step per frame, in coroutines. Step functions cover
 * a share of the remaining distance, which alone would only creep closer, so a snap or a distance
 * limit ends each count. The routines keep the float value between frames and convert only what
 * they show. Their callbacks may be null.
 */
#include "app/tweens/count_up.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numbers.h"
#include "engine/time/clock.h"

namespace vt::app {
namespace count_up {
namespace {

constexpr float kTenth = 0.1f;
// A count up snaps once less than half a step remains; a count down only once it is this close,
// so that it keeps moving visibly after it already shows the lower number.
constexpr float kSnapBelow = 0.5f;
constexpr float kSnapAbove = 0.1f;
// Inclusive, unlike the two limits above: a distance of exactly 1 snaps.
constexpr float kPairSnap = 1.0f;

}  // namespace

float TenthStep(float value, float target) {
  return value + (target - value) * kTenth;
}

float TenthSnap(float value, float target) {
  const float d = target - value;
  // Toward 10, 9.6 snaps, while 10.4 goes on until it is below 10.1.
  return (d > 0 && d < kSnapBelow) || (d > -kSnapAbove && d <= 0) ? target : value;
}

float PairStep(float value, float target, float share) {
  return value + std::clamp(share, 0.0f, 1.0f) * (target - value);
}

float PairSnap(float value, float target) {
  const float d = target - value;
  return (d > 0 && d <= kPairSnap) || (d >= -kPairSnap && d <= 0) ? target : value;
}

bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, to about 0.001 at 1000. The denormal term keeps it
  // above zero, so that two zeros pass the strict comparison.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(a - b) < tolerance;
}

float FrameStep(float value, float target, float frameSeconds, float rate) {
  // At a rate of 5, a frame of 0.1 s covers half the distance; the clamp keeps one longer than 0.2
  // s from overshooting.
  return value + std::clamp(frameSeconds * rate, 0.0f, 1.0f) * (target - value);
}

int32_t Shown(float value) {
  return SaturateToInt32(value);
}

}  // namespace count_up

engine::Routine CountTo(float from, float to, Callback<void(int32_t)> show,
                        Callback<void()> onFinish) {
  float value = from;
  for (;;) {
    // Exact comparison works because the snap assigns `to` itself.
    if (value == to) {
      if (show) show(count_up::Shown(to));
      if (onFinish) onFinish();
      co_return;
    }
    value = count_up::TenthStep(value, to);
    if (show) show(count_up::Shown(value));
    // Snapping comes after showing: 9.5 steps to 9.55, shows 9 and snaps to 10, which appears a
    // frame later.
    value = count_up::TenthSnap(value, to);
    co_await engine::NextFrame();
  }
}

// `share` must be above 0, or values more than 1 from their targets never arrive.
engine::Routine CountPairTo(float from, float to, float otherFrom, float otherTo, float share,
                            Callback<void(int32_t, int32_t)> show, Callback<void()> onFinish) {
  float a = from;
  float b = otherFrom;
  for (;;) {
    if (count_up::Approximately(a, to) && count_up::Approximately(b, otherTo)) {
      if (show) show(count_up::Shown(to), count_up::Shown(otherTo));
      if (onFinish) onFinish();
      co_return;
    }
    a = count_up::PairStep(a, to, share);
    b = count_up::PairStep(b, otherTo, share);
    if (show) show(count_up::Shown(a), count_up::Shown(b));
    a = count_up::PairSnap(a, to);
    b = count_up::PairSnap(b, otherTo);
    co_await engine::NextFrame();
  }
}

// `time` is held by reference across the waits and must outlive the routine.
engine::Routine CountByFrameTime(const engine::Time& time, float from, float to, float rate,
                                 float within, Callback<void(int32_t)> show,
                                 Callback<void()> onFinish) {
  float value = from;
  // The distance is signed, so this counts upward only: with a positive `within`, a target below
  // `from` is shown at once. A `within` of 0 would keep looping at the target.
  while (to - value >= within) {
    value = count_up::FrameStep(value, to, static_cast<float>(time.DeltaTime()), rate);
    if (show) show(count_up::Shown(value));
    co_await engine::NextFrame();
  }
  if (show) show(count_up::Shown(to));
  if (onFinish) onFinish();
}

}  // namespace vt::app
