#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace vt::engine {

namespace detail {
struct RoutineState;

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Frames, Until };

// What a routine asked to wait for at its last suspension; the runner arms it.
struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  std::int64_t frames = 0;
  std::function<bool()> until;
};
}  // namespace detail

// A routine: a C++20 coroutine that a component runs over several frames, written as
//
//   Routine Blink() {
//     for (;;) {
//       co_await WaitSeconds(0.5);
//       Toggle();
//     }
//   }
//   ...
//   StartRoutine(Blink());
//
// It does nothing until started; `StartRoutine` runs it at once up to its first wait. It belongs
// to the component that started it and ends with it. A routine may `co_await` another routine,
// which then runs to its end before the first goes on. An exception that leaves a routine is
// logged and ends it (and the routines awaiting it); the frame goes on.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    detail::RoutineState* state = nullptr;  // the running routine this frame belongs to
    Handle parent;                          // the routine that awaits this one, when nested
    std::exception_ptr error;
  };

  // Awaiting a routine runs it, in the same running routine, to its end.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;  // rethrows what ended the nested routine
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }

  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle Release() { return std::exchange(handle_, nullptr); }

  Handle handle_;
};

// Identifies a started routine, to stop it or ask whether it still runs. Empty when the start
// was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return !state_.expired(); }
  bool operator==(const RoutineHandle& other) const {
    return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
  }

 private:
  friend class RoutineRunner;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  std::weak_ptr<detail::RoutineState> state_;
};

// What a routine awaits. Every wait resumes in a later frame than the one it began in, even a
// wait of 0 seconds or 0 frames, so a loop of waits can never hang a frame.
class [[nodiscard]] RoutineWait {
 public:
  explicit RoutineWait(detail::WaitRequest request) : request_(std::move(request)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine);
  void await_resume() const noexcept {}

 private:
  detail::WaitRequest request_;
};

// Seconds of scaled time: stretched by a slow time scale, held while it is 0.
RoutineWait WaitSeconds(double seconds);
// Seconds of unscaled time, whatever the time scale.
RoutineWait WaitRealSeconds(double seconds);
// Resumes in the routine step of the next frame.
RoutineWait NextFrame();
// Resumes at the end of this frame, after drawing (from the end-of-frame step itself: the next).
RoutineWait WaitEndOfFrame();
// Resumes in the routine step `frames` frames later (at least one).
RoutineWait WaitFrames(int frames);
// Resumes in the first routine step, from the next frame on, in which `predicate` holds. A
// predicate that throws ends the routine with the error logged.
RoutineWait WaitUntil(std::function<bool()> predicate);
RoutineWait WaitWhile(std::function<bool()> predicate);

}  // namespace vt::engine
