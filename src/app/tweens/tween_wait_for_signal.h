#pragma once

#include <map>
#include <vector>

#include "base/callback.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::app {

// A timeline step that waits for a signal: when the signal is dispatched, its finish callbacks
// run as at a normal finish, so the timeline goes on. The class-wide registry of signals is the
// meeting point of timelines and counting labels.
class TweenWaitForSignal : public ui::UITweener {
 public:
  using Action = Callback<void()>;

  int signal = 0;

  // Adds `action` to the signal's list, once (actions are equal by owner and method).
  static void Register(int signal, Action action);
  static void UnRegister(int signal, const Action& action);
  // Runs the signal's actions in order; with `oneShot` the signal's list is dropped afterwards.
  static void Dispatch(int signal, bool oneShot = false);
  // Actions waiting for `signal` (a test's count).
  static int WaitingFor(int signal);
  // Forgets every registration (a client made again, a test).
  static void Reset() { registry_.clear(); }

  void ResetToBeginning() override;
  // The signal came: the finish callbacks run as at a normal finish.
  void SendEvent();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnUpdate(float factor, bool isFinished) override { (void)factor, (void)isFinished; }

 private:
  void RegisterSelf();

  static inline std::map<int, std::vector<Action>> registry_;
};

// A timeline step that dispatches its signal when it finishes.
class TweenSendSignal : public ui::UITweener {
 public:
  int signal = 0;

 protected:
  void OnFinish() override;
  void OnUpdate(float factor, bool isFinished) override { (void)factor, (void)isFinished; }
};

}  // namespace vt::app
