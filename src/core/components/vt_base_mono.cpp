/*
 * Ties a component's subscriptions to its life and runs its delayed and repeated work as engine
 * routines. Subscriptions gather in one group, which `OnDestroy` disposes before it calls the
 * `_OnDestroy` hook; once `calledDestroy_` is set, a newly bound one is disposed on arrival.
 * Quitting takes a separate path through `OnApplicationQuit` and `_OnQuit`, and `OnDestroy` does
 * nothing while the application is quitting. The `StartCoroutine` methods move their callbacks
 * into one of the coroutines at the top and return the handle of the started routine.
 */
#include "core/components/vt_base_mono.h"

#include "base/log.h"
#include "core/lifecycle/vt_configure.h"
#include "core/prefs/vt_setting_helper.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/routines/routine.h"

namespace vt::core {
namespace {

using ObjectArray = VTBaseMono::ObjectArray;

// The coroutines here take their parameters by value so that the coroutine frame owns them; a
// reference could dangle once the caller has returned and the routine is still waiting.
engine::Routine WaitThen(double delay, std::function<void()> call) {
  co_await engine::WaitSeconds(delay);
  if (call) call();
}

// Unlike the callback of `WaitThen`, `something` is called without a check, so it must be set.
engine::Routine WaitThenWith(double delay, VTBaseMono::OnDoSomething something, ObjectArray args) {
  co_await engine::WaitSeconds(delay);
  something(args);
}

// `finish` is asked before each wait and not after it, so a round that has begun waiting still
// runs `something`. With a delay of 1 and a duration of 2, `finish` is asked at about 1 second,
// `something` runs at about 3, and `finish` is asked again straight after.
engine::Routine RepeatSeconds(double delay, double duration, VTBaseMono::OnDoSomething something,
                              VTBaseMono::OnFinishRepeat finish, ObjectArray args) {
  if (delay > 0) co_await engine::WaitSeconds(delay);
  for (;;) {
    if (finish(args)) co_return;
    co_await engine::WaitSeconds(duration);
    something(args);
  }
}

// Keeps the same order as `RepeatSeconds`, but `action` and `onFinish` may be empty; `isFinish`
// must be set. When `isFinish` is true at the first check, `onFinish` runs and `action` never
// does.
engine::Routine RepeatSecondsSimple(double delay, double duration, VTBaseMono::SimpleAction action,
                                    VTBaseMono::OnFinishRepeatSimple isFinish,
                                    VTBaseMono::SimpleAction onFinish) {
  if (delay > 0) co_await engine::WaitSeconds(delay);
  for (;;) {
    if (isFinish()) {
      if (onFinish) onFinish();
      co_return;
    }
    co_await engine::WaitSeconds(duration);
    if (action) action();
  }
}

engine::Routine EndsOfFrame(int frameCount, VTBaseMono::SimpleAction action) {
  // A count of zero or less skips the loop, and the action runs without waiting for a frame to
  // end.
  for (int i = 0; i < frameCount; ++i) co_await engine::WaitEndOfFrame();
  if (action) action();
}

engine::Routine RepeatEndOfFrame(VTBaseMono::OnDoSomething something,
                                 VTBaseMono::OnFinishRepeat finish, ObjectArray args) {
  for (;;) {
    if (finish(args)) co_return;
    // This wait is what hands control back to the engine in each round; without it the loop would
    // hold the thread until `finish` turned true.
    co_await engine::WaitEndOfFrame();
    something(args);
  }
}

engine::Routine RepeatEndOfFrameSimple(VTBaseMono::SimpleAction action,
                                       VTBaseMono::OnFinishRepeatSimple finish,
                                       VTBaseMono::SimpleAction onFinish) {
  for (;;) {
    // Checked ahead of the wait, so `onFinish` runs right after the `action` that met the
    // condition, within the same frame end.
    if (finish()) {
      if (onFinish) onFinish();
      co_return;
    }
    co_await engine::WaitEndOfFrame();
    if (action) action();
  }
}

}  // namespace

void VTBaseMono::AddDisposableOnDestroy(DisposablePtr disposable) {
  if (!disposable) return;
  // The group has already been disposed by the destroy step, so a late subscription is ended here
  // and not stored.
  if (calledDestroy_) {
    disposable->Dispose();
    return;
  }
  if (!disposablesOnDestroy_) disposablesOnDestroy_ = MakePtr<CompositeDisposable>();
  disposablesOnDestroy_->Add(std::move(disposable));
}

// Ends the subscriptions early without marking the component destroyed. The group is dropped, so a
// later `AddDisposableOnDestroy` starts a new one.
void VTBaseMono::ForceRaiseDispose() {
  if (!disposablesOnDestroy_) return;
  if (!disposablesOnDestroy_->IsDisposed()) disposablesOnDestroy_->Dispose();
  disposablesOnDestroy_ = nullptr;
}

void VTBaseMono::OnDestroy() {
  if (IsApplicationQuitting() || calledDestroy_) return;
  // Set before the teardown runs, so that a nested call returns above and anything bound by a
  // disposal or by `_OnDestroy` is ended at once.
  calledDestroy_ = true;
  // A destroy step that fails is logged and still counts as done: nothing may stop a teardown.
  GuardedCall("OnDestroy", [this] {
    // Every subscription bound to the component ends here, before its own hook.
    if (disposablesOnDestroy_) disposablesOnDestroy_->Dispose();
    _OnDestroy();
  });
}

void VTBaseMono::OnApplicationQuit() {
  if (!VTConfigure::IsCanQuit()) return;
  // Recorded ahead of the hook, so code run from `_OnQuit` finds it already set.
  quitRun_ = EngineHost::Run();
  _OnQuit();
}

void VTBaseMono::__s_auto(float delay) {
  // The setting is read now, before the delay, and counts as off when it is not stored; switching
  // it on later does not schedule the handler for this call.
  if (!VTSettingHelper::GetBool(VTSettingHelper::Code::AutoMode, false)) return;
  VTTickHelper::Waitfor(Bind(this, &VTBaseMono::__s_auto_handle), delay, this, false);
}

engine::RoutineHandle VTBaseMono::StartCoroutineWaitForSeconds(float delay, OnDoSomething something,
                                                               ObjectArray args) {
  return StartRoutine(WaitThenWith(delay, std::move(something), std::move(args)));
}

engine::RoutineHandle VTBaseMono::StartCoroutineWaitForSeconds(float delay, SimpleAction action) {
  return StartRoutine(WaitThen(delay, std::move(action)));
}

engine::RoutineHandle VTBaseMono::StartCoroutineRepeatWaitForSeconds(float delay, float duration,
                                                                     OnDoSomething something,
                                                                     OnFinishRepeat finish,
                                                                     ObjectArray args) {
  return StartRoutine(
      RepeatSeconds(delay, duration, std::move(something), std::move(finish), std::move(args)));
}

engine::RoutineHandle VTBaseMono::StartCoroutineRepeatWaitForSeconds(float delay, float duration,
                                                                     SimpleAction action,
                                                                     OnFinishRepeatSimple isFinish,
                                                                     SimpleAction onFinish) {
  return StartRoutine(RepeatSecondsSimple(delay, duration, std::move(action), std::move(isFinish),
                                          std::move(onFinish)));
}

engine::RoutineHandle VTBaseMono::StartCoroutineWaitEndOfFrame(SimpleAction action,
                                                               int frameCount) {
  // The routine waits for `frameCount` frame ends in turn, so 3 runs the action at the third.
  return StartRoutine(EndsOfFrame(frameCount, std::move(action)));
}

engine::RoutineHandle VTBaseMono::StartCoroutineRepeatWaitEndOfFrame(OnDoSomething something,
                                                                     OnFinishRepeat finish,
                                                                     ObjectArray args) {
  return StartRoutine(RepeatEndOfFrame(std::move(something), std::move(finish), std::move(args)));
}

engine::RoutineHandle VTBaseMono::StartCoroutineRepeatWaitEndOfFrame(SimpleAction action,
                                                                     OnFinishRepeatSimple finish,
                                                                     SimpleAction onFinish) {
  return StartRoutine(
      RepeatEndOfFrameSimple(std::move(action), std::move(finish), std::move(onFinish)));
}

}  // namespace vt::core
