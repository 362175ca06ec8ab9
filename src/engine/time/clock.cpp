#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"

namespace vt::engine {
namespace {

// Accumulated frame times carry rounding; a fixed step owed within this much counts as owed.
constexpr double kFixedStepTolerance = 1e-9;

}  // namespace

void Time::SetFixedDeltaTime(double seconds) {
  if (!(seconds > 0.0)) throw ArgumentError("the fixed step must be positive");
  fixedDeltaTime_ = seconds;
}

void Time::SetMaximumDeltaTime(double seconds) {
  if (!(seconds > 0.0)) throw ArgumentError("the maximum frame time must be positive");
  maximumDeltaTime_ = seconds;
}

void Time::SetTimeScale(double scale) {
  if (!(scale >= 0.0) || !std::isfinite(scale)) {
    throw ArgumentError("the time scale must be 0 or more");
  }
  timeScale_ = scale;
}

void Time::BeginFrame() {
  double now = clock_->Now();
  double raw = std::max(0.0, now - lastNow_);
  lastNow_ = now;
  unscaledDeltaTime_ = raw;
  unscaledTime_ += raw;
  deltaTime_ = std::min(raw, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
  ++frameCount_;
}

int Time::TakeFixedSteps() {
  // However long the frame, no more steps than the longest frame allows, so that a slow frame
  // cannot make the next one slower still.
  int limit = std::max(1, static_cast<int>(std::ceil(maximumDeltaTime_ / fixedDeltaTime_)));
  int steps = 0;
  while (fixedAccumulator_ + kFixedStepTolerance >= fixedDeltaTime_ && steps < limit) {
    fixedAccumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  if (steps == limit) fixedAccumulator_ = std::min(fixedAccumulator_, fixedDeltaTime_);
  fixedAccumulator_ = std::max(0.0, fixedAccumulator_);
  return steps;
}

void Time::EnterFixedStep() {
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
}

}  // namespace vt::engine
