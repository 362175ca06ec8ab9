/*
 * Resumes suspended coroutines and makes delayed calls by name, both driven by two steps a frame.
 * A started routine runs at once to its first wait, which Arm turns into a wake time or frame;
 * later steps ask IsDue or check for the end-of-frame wait, then resume it. Ending a routine or
 * cancelling a timer only marks its list entry, and Compact erases the marked ones after a step,
 * so indices hold while user code runs inside the loops. Counters kept on the owner let stopping
 * and cancelling return early.
 */
#include "engine/routines/routine_runner.h"

#include <algorithm>
#include <exception>

#include "base/log.h"
#include "engine/describe/component_description.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace vt::engine {
namespace {

// Accumulated frame times carry rounding; a wait due within this much counts as due.
constexpr double kDueTolerance = 1e-6;
// A repeating call that fell behind (a long frame) catches up by at most this many calls a frame.
constexpr int kMaxCatchUpCalls = 8;

std::string Describe(const Component& owner) {
  return fmt::format("{} on '{}'", owner.TypeName(), owner.Object().Name());
}

// Rethrowing is the way to reach the exception inside the pointer; one not derived from
// std::exception is logged without a message.
void LogRoutineError(const Component& owner, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    LogError("routine of {} failed: {}", Describe(owner), exception.what());
  } catch (...) {
    LogError("routine of {} failed: unknown exception", Describe(owner));
  }
}

}  // namespace

RoutineRunner::RoutineRunner(const Time& time) : time_(time) {}

RoutineRunner::~RoutineRunner() {
  // Marked ended before its frames go, so a handle asked by a destructor inside them already
  // reports it as not running. Destroying the outermost frame also destroys the nested ones, whose
  // Routine objects live in the frames awaiting them.
  for (auto& state : routines_) {
    state->ended = true;
    if (state->top) std::exchange(state->top, nullptr).destroy();
  }
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  // An empty or moved-from routine gives an empty handle and leaves the owner's count alone.
  if (!handle) return RoutineHandle();
  auto state = std::make_shared<detail::RoutineState>();
  state->owner = &owner;
  state->top = handle;
  state->current = handle;
  handle.promise().state = state.get();
  routines_.push_back(state);
  ++owner.routineCount_;
  RoutineHandle result{std::weak_ptr<detail::RoutineState>(state)};
  // Runs at once up to its first wait, as a call would.
  Resume(*state);
  return result;
}

void RoutineRunner::Resume(detail::RoutineState& state) {
  state.running = true;
  // Cleared first, so that a suspension which stores no request shows up in Arm as None rather
  // than as the previous wait.
  state.wait = detail::WaitRequest();
  state.current.resume();
  state.running = false;
  if (state.ended) {
    // Stopped from inside its own step: the frames can go now that they no longer run.
    End(state);
    return;
  }
  if (state.top.done()) {
    // Logged before End, which destroys the promise holding the error. Errors of nested routines
    // arrive here too, rethrown through each parent that does not catch them.
    if (state.top.promise().error) LogRoutineError(*state.owner, state.top.promise().error);
    End(state);
    return;
  }
  Arm(state);
}

void RoutineRunner::Arm(detail::RoutineState& state) {
  std::int64_t frame = time_.FrameCount();
  // The default keeps even a wait of 0 seconds out of the current frame. Begun in frame 10,
  // WaitFrames(3) wakes in frame 13, and an end-of-frame wait in frame 10, or in 11 if it began
  // during the end-of-frame step.
  state.wakeFrame = frame + 1;
  switch (state.wait.kind) {
    case detail::WaitKind::ScaledSeconds:
      state.wakeAt = time_.ScaledTime() + state.wait.seconds;
      break;
    case detail::WaitKind::RealSeconds:
      state.wakeAt = time_.UnscaledTime() + state.wait.seconds;
      break;
    case detail::WaitKind::Frames: state.wakeFrame = frame + state.wait.frames; break;
    case detail::WaitKind::EndOfFrame: state.wakeFrame = inEndOfFrame_ ? frame + 1 : frame; break;
    case detail::WaitKind::None:
      // Suspended on something other than a wait of ours: take it as the next frame.
      state.wait.kind = detail::WaitKind::NextFrame;
      break;
    case detail::WaitKind::NextFrame:
    case detail::WaitKind::Until: break;
  }
}

// May run twice for one routine: stopped from inside its own step, it is marked and uncounted here
// but keeps its frames, as they are still executing; Resume then calls again to destroy them. The
// owner's count drops only the first time.
void RoutineRunner::End(detail::RoutineState& state) {
  if (!state.ended) {
    state.ended = true;
    hasEnded_ = true;
    --state.owner->routineCount_;
  }
  if (state.running || !state.top) return;
  state.current = nullptr;
  std::exchange(state.top, nullptr).destroy();
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  if (std::shared_ptr<detail::RoutineState> state = handle.state_.lock()) {
    if (!state->ended) End(*state);
  }
}

void RoutineRunner::StopAllOf(const Component& owner) {
  if (owner.routineCount_ == 0) return;
  // The size is read again on each pass, so routines that a frame's destructor starts for this
  // owner are stopped as well.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    // Held, since destroying a routine's frames may start or stop others.
    std::shared_ptr<detail::RoutineState> state = routines_[i];
    if (state->owner == &owner && !state->ended) End(*state);
  }
}

void RoutineRunner::CancelAllOf(const Component& owner) {
  // Routines go first, so calls that their destructors schedule are still caught by the cancelling
  // below.
  StopAllOf(owner);
  CancelInvokes(owner);
}

// Not a mere query: it runs the routine's predicate, and one that throws ends the routine here.
// The frame check comes before the clocks and the predicate, so a predicate is not called in the
// frame its wait began.
bool RoutineRunner::IsDue(detail::RoutineState& state) {
  if (state.ended || state.running || !state.top) return false;
  if (state.wait.kind == detail::WaitKind::EndOfFrame) return false;
  if (time_.FrameCount() < state.wakeFrame) return false;
  switch (state.wait.kind) {
    case detail::WaitKind::ScaledSeconds: return time_.ScaledTime() + kDueTolerance >= state.wakeAt;
    case detail::WaitKind::RealSeconds: return time_.UnscaledTime() + kDueTolerance >= state.wakeAt;
    case detail::WaitKind::Until: {
      if (!state.wait.until) return true;
      bool holds = false;
      bool ok = true;
      try {
        holds = state.wait.until();
      } catch (...) {
        ok = false;
        LogRoutineError(*state.owner, std::current_exception());
      }
      if (!ok) End(state);
      return ok && holds;
    }
    default: return true;
  }
}

void RoutineRunner::StepRoutines() {
  // Routines started during the step are left out, having already run up to their first wait
  // inside Start.
  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    detail::RoutineState& state = *routines_[i];
    if (IsDue(state)) Resume(state);
  }
  RunTimers();
  Compact();
}

void RoutineRunner::StepEndOfFrame() {
  // Tells Arm that an end-of-frame wait begun from here on belongs to the next frame.
  inEndOfFrame_ = true;
  std::int64_t frame = time_.FrameCount();
  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    detail::RoutineState& state = *routines_[i];
    if (state.ended || state.running || !state.top) continue;
    if (state.wait.kind != detail::WaitKind::EndOfFrame || frame < state.wakeFrame) continue;
    Resume(state);
  }
  inEndOfFrame_ = false;
  Compact();
}

// The first call comes after `delay`, a negative one counting as 0, and repeats follow only for an
// interval above 0. The method is looked up now, so an unknown name is logged here and schedules
// nothing.
void RoutineRunner::Invoke(Component& owner, std::string_view name, double delay, double interval) {
  const ComponentDescription* description = owner.Description();
  const MethodDescription* method =
      description == nullptr ? nullptr : description->FindMethod(name);
  if (method == nullptr) {
    LogError("{} has no described method {} to call by name", Describe(owner), name);
    return;
  }
  Timer timer;
  timer.owner = &owner;
  timer.name = std::string(name);
  timer.method = method;
  timer.dueAt = time_.ScaledTime() + std::max(0.0, delay);
  timer.armedFrame = time_.FrameCount();
  timer.interval = interval;
  timer.repeating = interval > 0.0;
  timers_.push_back(std::move(timer));
  ++owner.invokeCount_;
}

void RoutineRunner::RunTimers() {
  // Timers added by the calls lie beyond this count and wait for a later frame.
  std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    for (int calls = 0; calls < kMaxCatchUpCalls; ++calls) {
      // Looked up afresh on every pass: the call may schedule more and move the list.
      Timer& timer = timers_[i];
      if (timer.cancelled || time_.FrameCount() <= timer.armedFrame) break;
      if (time_.ScaledTime() + kDueTolerance < timer.dueAt) break;
      // Settled before the call: a single call is already cancelled when it runs, so it can
      // schedule itself again and IsInvoking no longer counts it, and a repeating one that throws
      // keeps its rhythm.
      if (timer.repeating) {
        timer.dueAt += timer.interval;
      } else {
        Cancel(timer);
      }
      Component& owner = *timer.owner;
      const MethodDescription& method = *timers_[i].method;
      try {
        method.call(owner, Value());
      } catch (const std::exception& error) {
        LogError("call by name {} of {} failed: {}", method.name, Describe(owner), error.what());
      } catch (...) {
        LogError("call by name {} of {} failed: unknown exception", method.name, Describe(owner));
      }
      if (!timers_[i].repeating) break;
    }
    Timer& timer = timers_[i];
    // Still behind after catching up: skip the missed calls rather than run them all later.
    if (timer.repeating && !timer.cancelled && timer.dueAt + kDueTolerance <= time_.ScaledTime()) {
      // Rounded up to whole intervals, which keeps the original rhythm. Due at 1.0 every 0.25 with
      // the time at 3.1, eight calls cover 1.0 to 2.75 and leave 3.0 due; 0.1 behind rounds up to
      // one interval, so the next is due at 3.25.
      double behind = time_.ScaledTime() - timer.dueAt;
      timer.dueAt += std::ceil(behind / timer.interval) * timer.interval;
    }
  }
}

// Repeated cancelling has no effect, so the owner's count drops once per timer. The entry stays in
// the list until Compact, since RunTimers may be going through it by index.
void RoutineRunner::Cancel(Timer& timer) {
  if (timer.cancelled) return;
  timer.cancelled = true;
  hasCancelled_ = true;
  --timer.owner->invokeCount_;
}

void RoutineRunner::CancelInvoke(const Component& owner, std::string_view name) {
  if (owner.invokeCount_ == 0) return;
  // One name may have been scheduled several times; all of its pending calls are cancelled.
  for (Timer& timer : timers_) {
    if (timer.owner == &owner && timer.name == name) Cancel(timer);
  }
}

void RoutineRunner::CancelInvokes(const Component& owner) {
  if (owner.invokeCount_ == 0) return;
  for (Timer& timer : timers_) {
    if (timer.owner == &owner) Cancel(timer);
  }
}

bool RoutineRunner::IsInvoking(const Component& owner, std::string_view name) const {
  if (owner.invokeCount_ == 0) return false;
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
    return timer.owner == &owner && !timer.cancelled && timer.name == name;
  });
}

bool RoutineRunner::IsInvoking(const Component& owner) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& timer) { return timer.owner == &owner && !timer.cancelled; });
}

void RoutineRunner::Compact() {
  if (hasEnded_) {
    hasEnded_ = false;
    // An ended routine that still has its frames is kept, as Resume has yet to destroy them.
    std::erase_if(routines_, [](const auto& state) { return state->ended && !state->top; });
    // One stopped while it ran has had its frames destroyed since; anything left waits.
    for (const auto& state : routines_) {
      if (state->ended) hasEnded_ = true;
    }
  }
  if (hasCancelled_) {
    hasCancelled_ = false;
    std::erase_if(timers_, [](const Timer& timer) { return timer.cancelled; });
  }
}

// Ended routines can stay listed until the next Compact, so they are left out of the count.
int RoutineRunner::RoutineCount() const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                        [](const auto& state) { return !state->ended; }));
}

int RoutineRunner::InvokeCount() const {
  return static_cast<int>(std::count_if(timers_.begin(), timers_.end(),
                                        [](const Timer& timer) { return !timer.cancelled; }));
}

}  // namespace vt::engine
