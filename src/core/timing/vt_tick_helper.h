#pragma once

#include <functional>

#include "base/callback.h"
#include "base/disposable.h"
#include "core/components/i_disposable_on_destroy.h"
#include "engine/routines/routine.h"

namespace vt::core {

// Which frames a frame-counted wait counts.
enum class FrameCountType { Update, FixedUpdate, EndOfFrame };

// The one place for time- and frame-driven callbacks outside routines: once after a delay in
// seconds (game time, or real time) or frames, repeatedly until a condition holds, every frame,
// fixed step or late update, and posts to the main thread. Each call returns the handle that
// cancels it; a binder component cancels it when it is destroyed. Everything fires on the main
// thread, on frame boundaries: a delay ends in the first frame at or after it, and never in the
// frame that asked.
class VTTickHelper {
 public:
  using Action = Callback<void()>;
  using Condition = Callback<bool()>;
  using FrameAction = Callback<void(float)>;

  static DisposablePtr Waitfor(Action action, float delay, IDisposableOnDestroy* binder = nullptr,
                               bool ignoreTimeScale = false);
  static DisposablePtr Waitfor(Action action, int frameCount, FrameCountType type,
                               IDisposableOnDestroy* binder = nullptr);
  template <class T>
  static DisposablePtr Waitfor(Callback<void(T)> action, T data, float delay,
                               IDisposableOnDestroy* binder = nullptr,
                               bool ignoreTimeScale = false) {
    return Waitfor(WithData(std::move(action), std::move(data)), delay, binder, ignoreTimeScale);
  }
  template <class T>
  static DisposablePtr Waitfor(Callback<void(T)> action, T data, int frameCount,
                               FrameCountType type, IDisposableOnDestroy* binder = nullptr) {
    return Waitfor(WithData(std::move(action), std::move(data)), frameCount, type, binder);
  }

  static DisposablePtr Repeat(Action action, float delay, float repeatTime,
                              IDisposableOnDestroy* binder = nullptr);
  // Ticks after `delay`, then every `repeatTime`: the action, then the test; once the test holds,
  // `onFinish` and no more ticks.
  static DisposablePtr Repeat(Action action, float delay, float repeatTime,
                              Condition completeCondition, IDisposableOnDestroy* binder,
                              Action onFinish, bool ignoreTimeScale = false);
  static DisposablePtr Repeat(Action action, int frameCount, IDisposableOnDestroy* binder,
                              FrameCountType type);
  static DisposablePtr Repeat(Action action, int frameCount, FrameCountType type,
                              Condition completeCondition, IDisposableOnDestroy* binder,
                              Action onFinish);
  // The action at once and then every second of game time.
  static DisposablePtr SecondUpdate(Action action, IDisposableOnDestroy* binder = nullptr);

  // Every frame with the scaled frame time; the new subscription replaces the holder's.
  static DisposablePtr Update(FrameAction action, const Ptr<SerialDisposable>& holder);
  static DisposablePtr Update(FrameAction action, IDisposableOnDestroy* binder = nullptr);
  static DisposablePtr FixedUpdate(FrameAction action, IDisposableOnDestroy* binder = nullptr);
  static DisposablePtr LateUpdate(FrameAction action, IDisposableOnDestroy* binder = nullptr);

  // Runs the routine on the framework's own runner, bound to `binder`: with none, it never runs.
  static DisposablePtr StartMicroCoroutine(const std::function<engine::Routine()>& factory,
                                           IDisposableOnDestroy* binder);

  // Without a binder; the action is called only when it has a target object (one made from a
  // plain function has none), and the wait runs and ends either way.
  static DisposablePtr WaitforNoBind(Action action, float delay);
  static DisposablePtr WaitforNoBind(Action action, int frameCount, FrameCountType type);

  // Safe from any thread: runs the action on the main thread at the start of the next frame,
  // when it has a target object.
  static void Shot(Action action);
  template <class S>
  static void Shot(Callback<void(S)> action, S state) {
    if (!action.HasTarget()) return;
    Shot(WithData(std::move(action), std::move(state)));
  }

  // Pending waits, repeats and per-frame subscriptions (tests).
  static int PendingCount();

 private:
  template <class T>
  static Action WithData(Callback<void(T)> action, T data) {
    if (!action) return nullptr;
    return Unbound<void()>([action = std::move(action), data = std::move(data)] { action(data); });
  }
};

}  // namespace vt::core
