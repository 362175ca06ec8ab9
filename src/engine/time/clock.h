#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "engine/time/main_thread.h"

namespace vt::engine {

// Where the frame loop reads the time: real in the client, stepped by hand in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since some fixed start; never goes back.
  virtual double Now() const = 0;
};

// The monotonic clock of the system.
class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when a test says so, so frames see exactly the time the test chose.
// Other threads may read it (a test hands it to the transport's worker); one thread moves it.
class ManualClock final : public Clock {
 public:
  double Now() const override { return now_.load(); }
  // Moves the clock on; a negative step is ignored, as time never goes back.
  void Advance(double seconds) {
    if (seconds > 0.0) now_.store(now_.load() + seconds);
  }

 private:
  std::atomic<double> now_{0.0};
};

// The frame's clocks, as components read them: scaled time (which the time scale slows, stops or
// speeds), unscaled time, the fixed step and the frame counter. Set by the frame loop once a
// frame, so every reader within a frame sees the same values.
class Time {
 public:
  // A frame longer than this (a stall, a debugger) counts as this long, so that scaled time and
  // fixed steps do not leap.
  static constexpr double kDefaultMaximumDeltaTime = 1.0 / 3.0;
  static constexpr double kDefaultFixedDeltaTime = 0.02;

  explicit Time(const Clock& clock) : clock_(&clock) {}

  double DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double FixedDeltaTime() const { return fixedDeltaTime_; }
  // Throws `ArgumentError` for a step that is not positive.
  void SetFixedDeltaTime(double seconds);
  double MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(double seconds);
  double TimeScale() const { return timeScale_; }
  // 0 stops scaled time (and fixed steps); throws `ArgumentError` below 0.
  void SetTimeScale(double scale);

  // Scaled seconds since the first frame, at the start of this frame (inside a fixed step: the
  // time of that step). Not `Time()`, which C++ keeps for the constructor.
  double ScaledTime() const { return inFixedStep_ ? fixedTime_ : time_; }
  double FixedTime() const { return fixedTime_; }
  double UnscaledTime() const { return unscaledTime_; }
  // Real seconds since the engine started, read now (not at the start of the frame).
  double RealtimeSinceStartup() const { return clock_->Now() - startedAt_; }
  // Frames begun so far; the first frame is frame 1.
  std::int64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

 private:
  friend class Engine;

  // Starts a frame: reads the clock and works out this frame's deltas.
  void BeginFrame();
  // How many fixed steps this frame owes; takes them off the accumulator.
  int TakeFixedSteps();
  void EnterFixedStep();
  void LeaveFixedStep() { inFixedStep_ = false; }

  const Clock* clock_;  // owned by the engine, which owns this too
  double startedAt_ = 0.0;
  double lastNow_ = 0.0;
  bool begun_ = false;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double fixedDeltaTime_ = kDefaultFixedDeltaTime;
  double maximumDeltaTime_ = kDefaultMaximumDeltaTime;
  double timeScale_ = 1.0;
  double time_ = 0.0;
  double fixedTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace vt::engine
