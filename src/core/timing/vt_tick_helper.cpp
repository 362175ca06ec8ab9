/*
 * Each wait, repeat and per-frame subscription becomes a TickTask, which AddTask stamps with the
 * current frame and puts in one of four lists of a singleton driver. The engine's update, fixed,
 * late and end-of-frame calls each walk one list: Walk passes over disposed tasks, Step decides
 * whether a task is due, and Tick calls it and ends it when it is done. Cancelling only sets a
 * flag; a later walk removes the task. Routines and Shot bypass the lists. Lists and flags have no
 * lock, so they belong to the main thread.
 */
#include "core/timing/vt_tick_helper.h"

#include <algorithm>
#include <vector>

#include "core/singletons/engine_host.h"
#include "core/singletons/vt_singleton_behaviour.h"
#include "engine/runtime/engine.h"
#include "engine/time/clock.h"

namespace vt::core {
namespace {

enum class TaskKind {
  Timed,      // a wait or repeat in seconds
  Frames,     // a wait or repeat counted in frames of one stream
  EveryFrame  // a per-frame subscription of one stream
};

// One wait, repeat or subscription; disposing it stops it.
class TickTask final : public Disposable {
 public:
  TaskKind kind = TaskKind::Timed;
  FrameCountType stream = FrameCountType::Update;
  VTTickHelper::Action action;
  VTTickHelper::FrameAction perFrame;
  VTTickHelper::Condition complete;
  VTTickHelper::Action onFinish;
  bool repeat = false;
  bool unscaled = false;
  // An absolute time on the clock that `unscaled` selects, so it may be compared with that clock
  // only.
  double dueAt = 0;
  double period = 0;
  int frameInterval = 1;
  // Passes of the task's list since its last tick; starts again from 0 at each tick.
  int framesCounted = 0;
  std::int64_t createdFrame = 0;

  // Only marks the task. A callback can therefore cancel any task, its own included, without
  // moving entries under the loop in Walk.
  void Dispose() override { disposed_ = true; }
  bool IsDisposed() const override { return disposed_; }

 private:
  bool disposed_ = false;
};

// Drives every task from a kept-alive object of its own, one list per stream.
class TickDriver final : public VTSingletonBehaviour<TickDriver> {
 public:
  // Never reaches `late_`: no stream value stands for it, so AddTask fills that list directly.
  void Add(Ptr<TickTask> task) { ListOf(task->stream).push_back(std::move(task)); }
  // Cancelled tasks still count until a walk of their list erases them.
  int Count() const {
    return static_cast<int>(update_.size() + fixed_.size() + late_.size() + endOfFrame_.size());
  }

 protected:
  void _OnAwake() override {
    VTSingletonBehaviour<TickDriver>::_OnAwake();
    // A driver that is not the stored instance registers no step. Its `endOfFrameStep_` stays 0,
    // which _OnDestroy reads as nothing to remove.
    if (StoredInstance().Get() != this) return;
    endOfFrameStep_ = EngineHost::Get()->AddFrameStep(engine::FrameStage::EndOfFrame,
                                                      Bind(this, &TickDriver::OnEndOfFrame));
  }
  void _OnDestroy() override {
    // The host is fetched again and tested, because the engine may already be gone when the driver
    // is destroyed.
    if (endOfFrameStep_ != 0 && EngineHost::Get() != nullptr) {
      EngineHost::Get()->RemoveFrameStep(endOfFrameStep_);
    }
    VTSingletonBehaviour<TickDriver>::_OnDestroy();
  }
  void Update() override {
    const engine::Time& time = Scene().GetTime();
    Walk(update_, static_cast<float>(time.DeltaTime()));
  }
  void FixedUpdate() override {
    Walk(fixed_, static_cast<float>(Scene().GetTime().FixedDeltaTime()));
  }
  void LateUpdate() override { Walk(late_, static_cast<float>(Scene().GetTime().DeltaTime())); }

 private:
  // The late-update list holds per-frame subscriptions only; frame-counted waits of the update
  // stream share the update list.
  std::vector<Ptr<TickTask>>& ListOf(FrameCountType stream) {
    switch (stream) {
      case FrameCountType::Update: return update_;
      case FrameCountType::FixedUpdate: return fixed_;
      case FrameCountType::EndOfFrame: return endOfFrame_;
    }
    return update_;
  }

  void OnEndOfFrame() { Walk(endOfFrame_, static_cast<float>(Scene().GetTime().DeltaTime())); }

  void Walk(std::vector<Ptr<TickTask>>& tasks, float deltaTime) {
    if (tasks.empty()) return;
    const engine::Time& time = Scene().GetTime();
    std::int64_t frame = time.FrameCount();
    bool finished = false;
    // Count read once: tasks added by a callback wait for the next pass.
    std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
      // A copy: a callback that adds a task may move the vector's storage under a reference.
      Ptr<TickTask> task = tasks[i];  // NOLINT(performance-unnecessary-copy-initialization)
      // Reached when a handle was disposed since the last pass, or by a callback earlier in this
      // one.
      if (task->IsDisposed()) {
        finished = true;
        continue;
      }
      // A task added in frame 10 first runs in frame 11. The fixed count alone would not ensure
      // this: a late-update subscription made during Update would be walked later in the same
      // frame.
      if (task->createdFrame >= frame) continue;
      Step(*task, time, deltaTime);
      if (task->IsDisposed()) finished = true;
    }
    if (finished) {
      // Erasing waits until the loop has ended, so that the indices below `count` stay valid while
      // callbacks run.
      std::erase_if(tasks, [](const Ptr<TickTask>& task) { return task->IsDisposed(); });
    }
  }

  static void Step(TickTask& task, const engine::Time& time, float deltaTime) {
    // A repeat whose completion test belongs to something gone can never finish.
    if (task.complete && !task.complete.IsAlive()) return task.Dispose();
    switch (task.kind) {
      case TaskKind::EveryFrame:
        // A subscription whose owner is gone can never run again.
        if (!task.perFrame.IsAlive()) return task.Dispose();
        task.perFrame(deltaTime);
        return;
      case TaskKind::Timed: {
        double now = task.unscaled ? time.UnscaledTime() : time.ScaledTime();
        if (now < task.dueAt) return;
        Tick(task);
        // Counts from the due time, not from now, so late frames add no drift: with a period of
        // 0.5, a task due at 12.0 that ticks at 12.1 is next due at 12.5. After a long frame it
        // ticks once per pass until it has caught up. A period of 0 ticks on every pass.
        task.dueAt += task.period;
        return;
      }
      case TaskKind::Frames:
        // With an interval of 3, an update task added in frame 10 counts frames 11 and 12, ticks
        // in 13 and again in 16. In the fixed list it counts fixed steps, not rendered frames.
        if (++task.framesCounted < task.frameInterval) return;
        task.framesCounted = 0;
        Tick(task);
        return;
    }
  }

  static void Tick(TickTask& task) {
    task.action();
    if (!task.repeat) {
      task.Dispose();
      return;
    }
    // The test comes after the action, so a repeat ticks at least once even when its condition
    // holds from the start. With no condition, the repeat goes on until it is disposed.
    if (task.complete && task.complete()) {
      // Disposed first, so the handle already reads as ended while `onFinish` runs.
      task.Dispose();
      task.onFinish();
    }
  }

  std::vector<Ptr<TickTask>> update_;
  std::vector<Ptr<TickTask>> fixed_;
  std::vector<Ptr<TickTask>> late_;
  std::vector<Ptr<TickTask>> endOfFrame_;
  int endOfFrameStep_ = 0;

  friend DisposablePtr AddTask(const Ptr<TickTask>& task, IDisposableOnDestroy* binder, bool late);
};

// Puts the task in its list and ties it to the binder, if there is one. The caller gets a handle
// even when no driver exists; that handle is then already disposed. `late` overrides the task's
// stream.
DisposablePtr AddTask(const Ptr<TickTask>& task, IDisposableOnDestroy* binder, bool late) {
  Ref<TickDriver> driver = TickDriver::Instance();
  if (driver) {
    // Walk compares this stamp with the current frame, so it must be set before the task enters a
    // list.
    task->createdFrame = driver->Scene().GetTime().FrameCount();
    if (late) {
      driver->late_.push_back(task);
    } else {
      driver->Add(task);
    }
  } else {
    task->Dispose();  // no engine to run it
  }
  DisposablePtr handle = task;
  if (binder != nullptr) ReactiveDisposableExtension::AddTo(handle, binder);
  return handle;
}

// Reads the same kind of clock that Step later compares with `dueAt`; 0 when there is no engine.
double NowOf(bool unscaled) {
  engine::Engine* engine = EngineHost::Get();
  if (engine == nullptr) return 0;
  return unscaled ? engine->GetTime().UnscaledTime() : engine->GetTime().ScaledTime();
}

Ptr<TickTask> TimedTask(VTTickHelper::Action action, double delay, double period, bool repeat,
                        bool unscaled) {
  auto task = MakePtr<TickTask>();
  task->kind = TaskKind::Timed;
  task->action = std::move(action);
  task->repeat = repeat;
  task->unscaled = unscaled;
  // A negative delay counts as 0, which makes the task due at its first pass, in the next frame.
  task->dueAt = NowOf(unscaled) + std::max(0.0, delay);
  task->period = std::max(0.0, period);
  return task;
}

Ptr<TickTask> FrameTask(VTTickHelper::Action action, int frameCount, FrameCountType type,
                        bool repeat) {
  auto task = MakePtr<TickTask>();
  task->kind = TaskKind::Frames;
  task->stream = type;
  task->action = std::move(action);
  task->repeat = repeat;
  // A count of 0 or less becomes 1, a tick on the first pass after the frame that asked.
  task->frameInterval = std::max(1, frameCount);
  return task;
}

Ptr<TickTask> EveryFrameTask(VTTickHelper::FrameAction action, FrameCountType type) {
  auto task = MakePtr<TickTask>();
  task->kind = TaskKind::EveryFrame;
  task->stream = type;
  task->perFrame = std::move(action);
  return task;
}

}  // namespace

DisposablePtr VTTickHelper::Waitfor(Action action, float delay, IDisposableOnDestroy* binder,
                                    bool ignoreTimeScale) {
  return AddTask(TimedTask(std::move(action), delay, 0, false, ignoreTimeScale), binder, false);
}

DisposablePtr VTTickHelper::Waitfor(Action action, int frameCount, FrameCountType type,
                                    IDisposableOnDestroy* binder) {
  return AddTask(FrameTask(std::move(action), frameCount, type, false), binder, false);
}

DisposablePtr VTTickHelper::Repeat(Action action, float delay, float repeatTime,
                                   IDisposableOnDestroy* binder) {
  // The null condition makes this a repeat without an end of its own: only the handle or the
  // binder stops it.
  return Repeat(std::move(action), delay, repeatTime, nullptr, binder, nullptr, false);
}

DisposablePtr VTTickHelper::Repeat(Action action, float delay, float repeatTime,
                                   Condition completeCondition, IDisposableOnDestroy* binder,
                                   Action onFinish, bool ignoreTimeScale) {
  Ptr<TickTask> task = TimedTask(std::move(action), delay, repeatTime, true, ignoreTimeScale);
  // The condition and `onFinish` are set before AddTask, so the task is complete when it enters
  // the list.
  task->complete = std::move(completeCondition);
  task->onFinish = std::move(onFinish);
  return AddTask(task, binder, false);
}

DisposablePtr VTTickHelper::Repeat(Action action, int frameCount, IDisposableOnDestroy* binder,
                                   FrameCountType type) {
  return Repeat(std::move(action), frameCount, type, nullptr, binder, nullptr);
}

DisposablePtr VTTickHelper::Repeat(Action action, int frameCount, FrameCountType type,
                                   Condition completeCondition, IDisposableOnDestroy* binder,
                                   Action onFinish) {
  Ptr<TickTask> task = FrameTask(std::move(action), frameCount, type, true);
  task->complete = std::move(completeCondition);
  task->onFinish = std::move(onFinish);
  return AddTask(task, binder, false);
}

DisposablePtr VTTickHelper::SecondUpdate(Action action, IDisposableOnDestroy* binder) {
  constexpr float kOneSecond = 1.0f;
  // The zero delay puts the first tick in the next frame; later due times lie one second of game
  // time apart.
  return Repeat(std::move(action), 0.0f, kOneSecond, nullptr, binder, nullptr, false);
}

DisposablePtr VTTickHelper::Update(FrameAction action, const Ptr<SerialDisposable>& holder) {
  DisposablePtr handle =
      AddTask(EveryFrameTask(std::move(action), FrameCountType::Update), nullptr, false);
  // The holder gets the same handle as the caller, so either can end the subscription.
  if (holder) holder->Set(handle);
  return handle;
}

DisposablePtr VTTickHelper::Update(FrameAction action, IDisposableOnDestroy* binder) {
  return AddTask(EveryFrameTask(std::move(action), FrameCountType::Update), binder, false);
}

DisposablePtr VTTickHelper::FixedUpdate(FrameAction action, IDisposableOnDestroy* binder) {
  return AddTask(EveryFrameTask(std::move(action), FrameCountType::FixedUpdate), binder, false);
}

DisposablePtr VTTickHelper::LateUpdate(FrameAction action, IDisposableOnDestroy* binder) {
  // The stream given here does not pick the list: `true` sends the task to `late_`, whose walk
  // follows the update walk.
  return AddTask(EveryFrameTask(std::move(action), FrameCountType::Update), binder, true);
}

DisposablePtr VTTickHelper::StartMicroCoroutine(const std::function<engine::Routine()>& factory,
                                                IDisposableOnDestroy* binder) {
  // Without a live binder the routine would be cancelled at once: it is never started.
  if (binder == nullptr || binder->IsCalledDestroy() || !factory) {
    return MakeDisposable(nullptr);
  }
  Ref<TickDriver> driver = TickDriver::Instance();
  if (!driver) return MakeDisposable(nullptr);
  // The factory is called here, at once, and its routine runs on the driver object. It is no
  // TickTask, so PendingCount does not include it.
  engine::RoutineHandle routine = driver->StartRoutine(factory());
  DisposablePtr handle = MakeDisposable([driver, routine] {
    // The handle may be disposed after the driver is gone, hence the test at that moment.
    if (driver) driver->StopRoutine(routine);
  });
  return ReactiveDisposableExtension::AddTo(handle, binder);
}

DisposablePtr VTTickHelper::WaitforNoBind(Action action, float delay) {
  // An action without a target is replaced by null, not refused, so the caller still gets the
  // handle of a wait that runs its time.
  if (!action.HasTarget()) action = nullptr;
  return Waitfor(std::move(action), delay, nullptr, false);
}

DisposablePtr VTTickHelper::WaitforNoBind(Action action, int frameCount, FrameCountType type) {
  if (!action.HasTarget()) action = nullptr;
  return Waitfor(std::move(action), frameCount, type, nullptr);
}

void VTTickHelper::Shot(Action action) {
  if (!action.HasTarget()) return;
  // Goes to the host's queue and never touches the driver, whose lists have no lock. There is no
  // handle, so a posted action cannot be cancelled here.
  EngineHost::PostToMainThread([action = std::move(action)] { action(); });
}

int VTTickHelper::PendingCount() {
  // IsDestroyed is asked first, so that Instance is not called once the singleton has been
  // destroyed.
  Ref<TickDriver> driver = TickDriver::IsDestroyed() ? nullptr : TickDriver::Instance();
  return driver ? driver->Count() : 0;
}

}  // namespace vt::core
