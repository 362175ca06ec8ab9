#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/routine.h"

namespace vt::engine {

class Component;
class Time;
struct MethodDescription;

namespace detail {
// One started routine: the coroutine frames it runs and what it waits for.
struct RoutineState {
  Component* owner = nullptr;  // stops the routine before it goes
  Routine::Handle top;         // owned: destroyed when the routine ends
  Routine::Handle current;     // the innermost frame, the one to resume
  WaitRequest wait;
  double wakeAt = 0.0;         // for the timed waits, in that wait's clock
  std::int64_t wakeFrame = 0;  // the earliest frame it may resume in
  bool running = false;        // inside a resume: its frames cannot be destroyed yet
  bool ended = false;
};
}  // namespace detail

// Runs a scene's routines and its calls by name, stepped by the frame loop. Owned by the scene;
// components reach it through their own `StartRoutine`, `Invoke` and the like.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAllOf(const Component& owner);
  void CancelAllOf(const Component& owner);  // routines and calls by name, when it goes

  void Invoke(Component& owner, std::string_view name, double delay, double interval);
  void CancelInvoke(const Component& owner, std::string_view name);
  void CancelInvokes(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  bool IsInvoking(const Component& owner) const;

  // The frame loop's two steps: waits on time, frames and predicates, and calls by name; then,
  // after drawing, the waits for the end of the frame.
  void StepRoutines();
  void StepEndOfFrame();

  int RoutineCount() const;
  int InvokeCount() const;

 private:
  struct Timer {
    Component* owner = nullptr;
    std::string name;
    const MethodDescription* method = nullptr;
    double dueAt = 0.0;
    std::int64_t armedFrame = 0;  // a call never runs in the frame that scheduled it
    double interval = 0.0;
    bool repeating = false;
    bool cancelled = false;
  };

  void Resume(detail::RoutineState& state);
  void Arm(detail::RoutineState& state);
  void End(detail::RoutineState& state);
  void Compact();
  bool IsDue(detail::RoutineState& state);
  void RunTimers();
  void Cancel(Timer& timer);

  const Time& time_;  // the engine's, which outlives the scene
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  std::vector<Timer> timers_;
  bool hasEnded_ = false;
  bool hasCancelled_ = false;
  bool inEndOfFrame_ = false;
};

}  // namespace vt::engine
