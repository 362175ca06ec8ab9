#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "base/list.h"
#include "base/ptr.h"

namespace vt::core {

// The task library: a small pool of worker threads and tasks whose outcome callers wait for
// through continuations. The only source of worker threads in the framework.

enum class XTState { Created = 0, Running = 1, Successful = 2, Aborted = 3, Faulted = 4 };
const char* ToString(XTState state);

// The errors of one or more tasks.
class AggregateException : public Error {
 public:
  AggregateException();
  explicit AggregateException(std::vector<std::exception_ptr> inner);
  const std::vector<std::exception_ptr>& InnerExceptions() const { return inner_; }
  void AddException(std::exception_ptr error) { inner_.push_back(std::move(error)); }
  // The single inner error's own text when there is exactly one.
  std::string ToString() const;

 private:
  std::vector<std::exception_ptr> inner_;
};

// A list of tasks to wait for that is absent.
class ArgumentNullError : public ArgumentError {
 public:
  using ArgumentError::ArgumentError;
};

// Ends a task's action early; the task ends `Aborted`.
class TaskAbortException : public Error {
 public:
  TaskAbortException() : Error("task aborted") {}
};

// A platform thread of the pool.
class XThread {
 public:
  explicit XThread(std::function<void()> body);
  void Start();

 private:
  std::function<void()> body_;
};

// The pool's record of one queued or running action. `Abort` only marks it: a queued action so
// marked is dropped, a running one is not interrupted.
struct XPooledThread {
  std::function<void()> action;
  bool isEnqueued = true;  // no thread has taken it yet
  std::atomic<bool> aborted = false;
  void Abort() { aborted = true; }
};

// Runs actions on at most `maxThreads` threads. Threads are not kept idle: one ends as soon as
// the queue is empty, and a later action starts a new one.
class XThreadPool {
 public:
  XThreadPool();
  ~XThreadPool();

  Ptr<XPooledThread> QueueAction(std::function<void()> action);
  void SetMaxThreads(int maxThreads);
  int MaxThreads() const;
  int CurrentThreads() const;
  // How many more threads the pool may start now.
  int availableThreads() const;
  // Blocks until no thread of the pool is alive (tests, shutdown).
  void WaitIdle() const;

  // Shared by the pool and its threads, so that a thread may outlive the pool object.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

class XTask;
using XTaskPtr = Ptr<XTask>;

// A task with a five-state life cycle. Continuations registered with `Wait` run once, on the
// thread that completes the task (at once when it is already complete).
class XTask : public std::enable_shared_from_this<XTask> {
 public:
  using Continuation = std::function<void(const XTaskPtr&)>;

  XTask() = default;
  explicit XTask(std::function<void()> action) : action_(std::move(action)) {}
  virtual ~XTask() = default;

  // The class-wide pool, allowing 100 threads until a caller changes it.
  static XThreadPool& defaultThreadPool();
  static void SetDefaultThreadPool(std::shared_ptr<XThreadPool> pool);
  static XTaskPtr Run(std::function<void()> action, XThreadPool* pool = nullptr);
  static XTaskPtr RunInMainThread(std::function<void()> action);
  static void Delay(int milliseconds);
  // An empty list gives `CompletedTask`; an absent list or a null task throws.
  static XTaskPtr WhenAll(const std::vector<XTaskPtr>& tasks);
  static XTaskPtr WhenAll(const List<XTaskPtr>& tasks);
  static XTaskPtr WhenAll(std::initializer_list<XTaskPtr> tasks) {
    return WhenAll(std::vector<XTaskPtr>(tasks));
  }
  static XTaskPtr WhenAny(const std::vector<XTaskPtr>& tasks);
  static XTaskPtr WhenAny(const List<XTaskPtr>& tasks);
  static XTaskPtr WhenAny(std::initializer_list<XTaskPtr> tasks) {
    return WhenAny(std::vector<XTaskPtr>(tasks));
  }
  static XTaskPtr CompletedTask();

  XTaskPtr RunAsync(XThreadPool& pool);
  void Wait(Continuation whenFinished);
  XTaskPtr ContinueWith(std::function<void(const XTaskPtr&)> continuation);
  XTaskPtr ContinueInMainThreadWith(std::function<void(const XTaskPtr&)> continuation);
  virtual void AbortThread();
  void CheckAbort() const;

  XTState State() const;
  bool IsCompleted() const;
  bool IsFaulted() const { return State() == XTState::Faulted; }
  bool IsAborted() const { return State() == XTState::Aborted; }
  std::shared_ptr<AggregateException> Exception() const;
  // Blocks until the task is complete, polling every 10 ms.
  void SpinUntilCompleted() const;

 protected:
  friend class AwaitingPromise;
  template <class T>
  friend class XTaskCompletionSource;

  // Moves to `state`; a move the life cycle does not allow throws `InvalidOperationError`.
  void SetState(XTState state);
  // Moves to the final `state` unless the task is complete already, passing through `Running`
  // from `Created`; `publish` runs first, under the task's lock, so that two completions racing
  // cannot both win. False when the task was complete.
  bool TryComplete(XTState state, const std::function<void()>& publish);
  void SetException(std::shared_ptr<AggregateException> error);
  // The move itself, with the task's lock held; true when it completed the task (its
  // continuations have run then).
  bool MoveLocked(XTState state);
  // Runs the completion actions, outside the task's lock.
  void RunWhenDone();
  void AddCompletionAction(Continuation continuation);
  XTaskPtr Self() { return XTaskPtr(shared_from_this()); }

 private:
  void Body();

  mutable std::recursive_mutex lock_;
  XTState state_ = XTState::Created;
  std::vector<Continuation> continuations_;
  std::function<void()> action_;
  std::shared_ptr<AggregateException> exception_;
  Ptr<XPooledThread> runThread_;
  std::recursive_mutex whenDoneLock_;
  std::deque<Continuation> whenDone_;
};

// The text of an error as a task reports it.
std::string ErrorText(const std::exception_ptr& error);

// A task with a result, readable at any time (the default value until set).
template <class TResult>
class XTaskT : public XTask {
 public:
  XTaskT() = default;
  explicit XTaskT(std::function<TResult()> function)
      : XTask([this, function = std::move(function)] { SetResultValue(function()); }) {}

  // A callback that wants the typed task (and would not take the untyped one).
  template <class F>
  static constexpr bool Typed =
      std::is_invocable_v<F, const Ptr<XTaskT>&> && !std::is_invocable_v<F, const XTaskPtr&>;

  static Ptr<XTaskT> Run(std::function<TResult()> function, XThreadPool* pool = nullptr) {
    auto task = MakePtr<XTaskT>(std::move(function));
    task->RunAsync(pool ? *pool : defaultThreadPool());
    return task;
  }
  static Ptr<XTaskT> RunInMainThread(std::function<TResult()> function);

  // As the untyped forms, with the continuation receiving this typed task.
  template <class F>
    requires Typed<F>
  void Wait(F whenFinished) {
    XTask::Wait([whenFinished = std::move(whenFinished)](const XTaskPtr& task) {
      whenFinished(PtrCast<XTaskT>(task));
    });
  }
  template <class F>
    requires Typed<F>
  XTaskPtr ContinueWith(F continuation) {
    return XTask::ContinueWith([continuation = std::move(continuation)](const XTaskPtr& task) {
      continuation(PtrCast<XTaskT>(task));
    });
  }
  template <class F>
    requires Typed<F>
  XTaskPtr ContinueInMainThreadWith(F continuation) {
    return XTask::ContinueInMainThreadWith(
        [continuation = std::move(continuation)](const XTaskPtr& task) {
          continuation(PtrCast<XTaskT>(task));
        });
  }
  using XTask::ContinueInMainThreadWith;
  using XTask::ContinueWith;
  using XTask::Wait;

  TResult Result() const {
    std::lock_guard lock(resultLock_);
    return result_;
  }
  bool TrySetResult(TResult result) {
    return TryComplete(XTState::Successful, [&] { SetResultValue(std::move(result)); });
  }
  bool TrySetError(std::exception_ptr error) {
    return TryComplete(XTState::Faulted, [&] {
      SetException(
          std::make_shared<AggregateException>(std::vector<std::exception_ptr>{std::move(error)}));
    });
  }
  void SetIsRunning() { SetState(XTState::Running); }

 private:
  void SetResultValue(TResult result) {
    std::lock_guard lock(resultLock_);
    result_ = std::move(result);
  }
  mutable std::mutex resultLock_;
  TResult result_{};
};

// A task completed by hand.
template <class TResult>
class XTaskCompletionSource {
 public:
  XTaskCompletionSource() : task_(MakePtr<XTaskT<TResult>>()) {}
  const Ptr<XTaskT<TResult>>& Task() const { return task_; }
  bool TrySetResult(TResult result) { return task_->TrySetResult(std::move(result)); }
  bool TrySetError(std::exception_ptr error) { return task_->TrySetError(std::move(error)); }
  void SetResult(TResult result) {
    if (!TrySetResult(result)) {
      throw InvalidOperationError("Set Result: TaskT_TransitionToFinal_AlreadyCompleted\n" +
                                  ResultText(result));
    }
  }
  void SetError(const std::exception_ptr& error) {
    if (!TrySetError(error)) {
      throw InvalidOperationError("Set ERROR: TaskT_TransitionToFinal_AlreadyCompleted\n" +
                                  ErrorText(error));
    }
  }
  void SetIsRunning() { task_->SetIsRunning(); }
  void SpinUntilCompleted() const { task_->SpinUntilCompleted(); }

 private:
  // The value's default text; nothing for a null value or one without a text form.
  static std::string ResultText(const TResult& result) {
    if constexpr (std::is_constructible_v<FormatArg, const TResult&>) {
      return Format("{0}", result);
    } else {
      return {};
    }
  }

  Ptr<XTaskT<TResult>> task_;
};

// The host's per-frame call on the main thread.
class IMainThreadHandler {
 public:
  virtual ~IMainThreadHandler() = default;
  virtual void AttachMainThread(std::function<void()> action) = 0;
};

// A queue of actions for the main thread; usable once a host has initialised it.
class XDispatcher {
 public:
  static XDispatcher& Instance();
  // Forgets the instance; the next `Instance` makes a new one.
  static void Release();

  void Initialize(IMainThreadHandler& handler);
  void ToMainThread(std::function<void()> action);
  XTaskPtr TaskToMainThread(std::function<void()> action);
  template <class TResult>
  Ptr<XTaskT<TResult>> TaskToMainThread(std::function<TResult()> function) {
    auto source = std::make_shared<XTaskCompletionSource<TResult>>();
    ToMainThread([source, function = std::move(function)] { source->SetResult(function()); });
    return source->Task();
  }
  // Runs at most one queued action.
  void OnMainThreadUpdate();

 private:
  std::mutex lock_;
  std::deque<std::function<void()>> queue_;
  bool initialized_ = false;
};

template <class TResult>
Ptr<XTaskT<TResult>> XTaskT<TResult>::RunInMainThread(std::function<TResult()> function) {
  return XDispatcher::Instance().TaskToMainThread<TResult>(std::move(function));
}

}  // namespace vt::core
