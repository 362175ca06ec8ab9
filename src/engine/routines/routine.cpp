/*
 * Passes control between nested coroutines and records what a routine waits for. Awaiting a child
 * makes it the current frame of the shared state, and its end makes the parent current again. A
 * wait only stores its request in that state and suspends; RoutineRunner arms it once resume()
 * returns.
 */
#include "engine/routines/routine.h"

#include <algorithm>

#include "engine/routines/routine_runner.h"

namespace vt::engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.parent) {
    // A nested routine hands control back to the one awaiting it, in the same resume.
    if (promise.state != nullptr) promise.state->current = promise.parent;
    return promise.parent;
  }
  // Nothing awaits the outermost routine, so control goes back to the caller of resume(), which
  // then finds it done.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& promise = child.promise();
  promise.parent = parent;
  // Handed down at every level, so a wait in a deeply nested routine still reaches the runner's
  // state.
  promise.state = parent.promise().state;
  if (promise.state != nullptr) promise.state->current = child;
  return child;
}

void Routine::NestedAwaiter::await_resume() const {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

bool RoutineHandle::IsRunning() const {
  std::shared_ptr<detail::RoutineState> state = state_.lock();
  return state && !state->ended;
}

void RoutineWait::await_suspend(Routine::Handle routine) {
  detail::RoutineState* state = routine.promise().state;
  if (state != nullptr) state->wait = std::move(request_);
}

RoutineWait WaitSeconds(double seconds) {
  return RoutineWait({detail::WaitKind::ScaledSeconds, std::max(0.0, seconds), 0, {}});
}

RoutineWait WaitRealSeconds(double seconds) {
  return RoutineWait({detail::WaitKind::RealSeconds, std::max(0.0, seconds), 0, {}});
}

RoutineWait NextFrame() {
  return RoutineWait({detail::WaitKind::NextFrame, 0.0, 1, {}});
}

RoutineWait WaitEndOfFrame() {
  return RoutineWait({detail::WaitKind::EndOfFrame, 0.0, 0, {}});
}

RoutineWait WaitFrames(int frames) {
  return RoutineWait({detail::WaitKind::Frames, 0.0, std::max(1, frames), {}});
}

RoutineWait WaitUntil(std::function<bool()> predicate) {
  return RoutineWait({detail::WaitKind::Until, 0.0, 0, std::move(predicate)});
}

RoutineWait WaitWhile(std::function<bool()> predicate) {
  // Negating an empty predicate would throw when called; passed on empty, it counts as holding
  // from the next frame.
  if (!predicate) return WaitUntil(nullptr);
  return WaitUntil([predicate = std::move(predicate)] { return !predicate(); });
}

}  // namespace vt::engine
