#include "core/threading/x_task.h"

#include <chrono>
#include <thread>

#include "base/format.h"
#include "base/log.h"

namespace vt::core {

const char* ToString(XTState state) {
  switch (state) {
    case XTState::Created: return "Created";
    case XTState::Running: return "Running";
    case XTState::Successful: return "Successful";
    case XTState::Aborted: return "Aborted";
    case XTState::Faulted: return "Faulted";
  }
  return "?";
}

AggregateException::AggregateException()
    : Error("Target invocation caused an exception, check InnerExceptions") {}

AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : AggregateException() {
  inner_ = std::move(inner);
}

namespace {

constexpr std::string_view kAggregateText = "[AggregateException: InnerExceptions={0}]";
constexpr std::string_view kTransitionError = "Invalid state transition; {0} -> {1}";
constexpr std::string_view kUnexpectedState = "Unexpected state; {0}";
constexpr std::string_view kUnknownTaskState = "Unknown task state: ";

bool IsKnown(XTState state) {
  return state >= XTState::Created && state <= XTState::Faulted;
}

// The state's name, or its number when it lies outside the enumeration.
std::string StateName(XTState state) {
  return IsKnown(state) ? ToString(state) : std::to_string(static_cast<int>(state));
}

bool IsFinal(XTState state) {
  return state == XTState::Successful || state == XTState::Aborted || state == XTState::Faulted;
}

}  // namespace

std::string ErrorText(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const AggregateException& aggregate) {
    return aggregate.ToString();
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown exception";
  }
}

std::string AggregateException::ToString() const {
  if (inner_.size() == 1) return ErrorText(inner_[0]);
  std::string list;
  for (const auto& error : inner_) list += (list.empty() ? "" : ", ") + ErrorText(error);
  return Format(kAggregateText, "[" + list + "]");
}

XThread::XThread(std::function<void()> body) : body_(std::move(body)) {}

void XThread::Start() {
  std::thread(std::move(body_)).detach();
}

struct XThreadPool::State {
  mutable std::mutex sync;
  mutable std::condition_variable idle;
  int maxThreads = 1;
  int currentThreads = 0;
  std::deque<Ptr<XPooledThread>> queued;
};

namespace {
void WorkerLoop(const std::shared_ptr<XThreadPool::State>& state, const Ptr<XPooledThread>& first);
}

XThreadPool::XThreadPool() : state_(std::make_shared<State>()) {}

XThreadPool::~XThreadPool() = default;

Ptr<XPooledThread> XThreadPool::QueueAction(std::function<void()> action) {
  auto record = MakePtr<XPooledThread>();
  record->action = std::move(action);
  std::lock_guard lock(state_->sync);
  if (state_->maxThreads - state_->currentThreads < 1) {
    state_->queued.push_back(record);
    return record;
  }
  record->isEnqueued = false;
  ++state_->currentThreads;
  XThread thread([state = state_, record] { WorkerLoop(state, record); });
  thread.Start();
  return record;
}

void XThreadPool::SetMaxThreads(int maxThreads) {
  std::lock_guard lock(state_->sync);
  state_->maxThreads = maxThreads;
}

int XThreadPool::MaxThreads() const {
  std::lock_guard lock(state_->sync);
  return state_->maxThreads;
}

int XThreadPool::CurrentThreads() const {
  std::lock_guard lock(state_->sync);
  return state_->currentThreads;
}

int XThreadPool::availableThreads() const {
  std::lock_guard lock(state_->sync);
  return state_->maxThreads - state_->currentThreads;
}

void XThreadPool::WaitIdle() const {
  std::unique_lock lock(state_->sync);
  state_->idle.wait(lock, [&] { return state_->currentThreads == 0 && state_->queued.empty(); });
}

namespace {

void WorkerLoop(const std::shared_ptr<XThreadPool::State>& state,
                const Ptr<XPooledThread>& record) {
  std::function<void()> action = std::move(record->action);
  while (true) {
    // A failing action ends itself, not the thread.
    GuardedCall("pool action", action);
    std::lock_guard lock(state->sync);
    Ptr<XPooledThread> next;
    while (!state->queued.empty()) {
      auto candidate = std::move(state->queued.front());
      state->queued.pop_front();
      if (!candidate->aborted) {
        next = std::move(candidate);
        break;
      }
    }
    if (!next) {
      --state->currentThreads;
      state->idle.notify_all();
      return;
    }
    next->isEnqueued = false;
    action = std::move(next->action);
  }
}

std::shared_ptr<XThreadPool> defaultPool;
std::mutex defaultPoolLock;
XTaskPtr completedTask;
std::mutex completedTaskLock;

}  // namespace

XThreadPool& XTask::defaultThreadPool() {
  std::lock_guard lock(defaultPoolLock);
  if (!defaultPool) {
    defaultPool = std::make_shared<XThreadPool>();
    defaultPool->SetMaxThreads(100);
  }
  return *defaultPool;
}

void XTask::SetDefaultThreadPool(std::shared_ptr<XThreadPool> pool) {
  std::lock_guard lock(defaultPoolLock);
  defaultPool = std::move(pool);
}

XTaskPtr XTask::Run(std::function<void()> action, XThreadPool* pool) {
  auto task = MakePtr<XTask>(std::move(action));
  return task->RunAsync(pool ? *pool : defaultThreadPool());
}

XTaskPtr XTask::RunAsync(XThreadPool& pool) {
  {
    std::lock_guard lock(lock_);
    exception_.reset();
  }
  SetState(XTState::Running);
  auto self = Self();
  auto record = pool.QueueAction([self] { self->Body(); });
  std::lock_guard lock(lock_);
  // The body may have finished already and cleared its record; keep it cleared then.
  if (!IsCompleted()) runThread_ = record;
  return self;
}

void XTask::Body() {
  std::function<void()> action;
  {
    std::lock_guard lock(lock_);
    action = action_;
  }
  try {
    if (action) action();
    CheckAbort();
  } catch (const TaskAbortException&) {
    {
      std::lock_guard lock(lock_);
      runThread_.Reset();
    }
    SetState(XTState::Aborted);
    return;
  } catch (...) {
    SetException(std::make_shared<AggregateException>(
        std::vector<std::exception_ptr>{std::current_exception()}));
    {
      std::lock_guard lock(lock_);
      runThread_.Reset();
    }
    SetState(XTState::Faulted);
    return;
  }
  {
    std::lock_guard lock(lock_);
    runThread_.Reset();
  }
  // A continuation that fails here ends the body; the task stays Successful.
  GuardedCall("task continuation", [&] { SetState(XTState::Successful); });
}

XTaskPtr XTask::RunInMainThread(std::function<void()> action) {
  return XDispatcher::Instance().TaskToMainThread(std::move(action));
}

void XTask::Delay(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

XTState XTask::State() const {
  std::lock_guard lock(lock_);
  return state_;
}

bool XTask::IsCompleted() const {
  XTState state = State();
  return state == XTState::Successful || state == XTState::Aborted || state == XTState::Faulted;
}

std::shared_ptr<AggregateException> XTask::Exception() const {
  std::lock_guard lock(lock_);
  return exception_;
}

void XTask::SetException(std::shared_ptr<AggregateException> error) {
  std::lock_guard lock(lock_);
  exception_ = std::move(error);
}

bool XTask::MoveLocked(XTState state) {
  if (state == state_) return false;
  if (!IsKnown(state)) throw InvalidOperationError(Format(kUnexpectedState, StateName(state)));
  bool allowed = (state == XTState::Created || state == XTState::Running)
                     ? state_ == XTState::Created
                     : state_ == XTState::Running;
  if (!allowed) {
    throw InvalidOperationError(Format(kTransitionError, StateName(state_), StateName(state)));
  }
  state_ = state;
  if (!IsFinal(state)) return false;
  auto continuations = std::exchange(continuations_, {});
  auto self = Self();
  for (auto& continuation : continuations) continuation(self);
  return true;
}

void XTask::RunWhenDone() {
  auto self = Self();
  while (true) {
    std::lock_guard lock(whenDoneLock_);
    if (whenDone_.empty()) break;
    auto action = std::move(whenDone_.front());
    whenDone_.pop_front();
    action(self);
  }
}

void XTask::SetState(XTState state) {
  bool complete = false;
  {
    std::lock_guard lock(lock_);
    complete = MoveLocked(state);
  }
  // Outside the task's lock: a completion action looks at other tasks, whose completing
  // threads may be looking at this one.
  if (complete) RunWhenDone();
}

bool XTask::TryComplete(XTState state, const std::function<void()>& publish) {
  {
    std::lock_guard lock(lock_);
    if (IsFinal(state_)) return false;
    if (state_ == XTState::Created) MoveLocked(XTState::Running);
    publish();
    // Still under the lock: no other completion can come between the check and the move.
    MoveLocked(state);
  }
  RunWhenDone();
  return true;
}

void XTask::Wait(Continuation whenFinished) {
  {
    std::lock_guard lock(lock_);
    bool complete =
        state_ == XTState::Successful || state_ == XTState::Aborted || state_ == XTState::Faulted;
    if (!complete) {
      continuations_.push_back(std::move(whenFinished));
      return;
    }
  }
  whenFinished(Self());
}

void XTask::AddCompletionAction(Continuation continuation) {
  {
    std::lock_guard lock(whenDoneLock_);
    if (!IsCompleted()) {
      whenDone_.push_back(std::move(continuation));
      return;
    }
  }
  continuation(Self());
}

XTaskPtr XTask::ContinueWith(std::function<void(const XTaskPtr&)> continuation) {
  auto source = std::make_shared<XTaskCompletionSource<bool>>();
  Wait([source, continuation = std::move(continuation)](const XTaskPtr& task) {
    try {
      continuation(task);
    } catch (...) {
      source->SetError(std::current_exception());
      return;
    }
    source->SetResult(true);
  });
  return source->Task();
}

XTaskPtr XTask::ContinueInMainThreadWith(std::function<void(const XTaskPtr&)> continuation) {
  auto source = std::make_shared<XTaskCompletionSource<bool>>();
  Wait([source, continuation = std::move(continuation)](const XTaskPtr& task) {
    XDispatcher::Instance().ToMainThread([source, continuation, task] {
      try {
        continuation(task);
      } catch (...) {
        source->SetError(std::current_exception());
        return;
      }
      source->SetResult(true);
    });
  });
  return source->Task();
}

void XTask::AbortThread() {
  std::lock_guard lock(lock_);
  if (runThread_) runThread_->Abort();
}

void XTask::CheckAbort() const {
  std::lock_guard lock(lock_);
  if (runThread_ && runThread_->aborted) throw TaskAbortException();
}

void XTask::SpinUntilCompleted() const {
  while (!IsCompleted()) Delay(10);
}

namespace {
void CheckKnown(XTState state) {
  if (!IsKnown(state))
    throw InvalidOperationError(std::string(kUnknownTaskState) + StateName(state));
}
}  // namespace

// A task that ends by the states of the tasks it awaits: it looks at them again whenever one of
// them completes.
class AwaitingPromise : public XTask {
 public:
  explicit AwaitingPromise(std::vector<XTaskPtr> tasks) : tasks_(std::move(tasks)) {}
  void Start() {
    auto self = XTaskPtr(shared_from_this());
    for (const auto& task : tasks_) {
      task->AddCompletionAction([weak = std::weak_ptr<XTask>(self.Shared())](const XTaskPtr&) {
        if (auto promise = weak.lock()) static_cast<AwaitingPromise*>(promise.get())->Look();
      });
    }
  }
  void AbortThread() override {
    for (const auto& task : tasks_) {
      if (task->State() == XTState::Running) task->AbortThread();
    }
  }

 protected:
  // Called under the promise's lock while it runs.
  virtual void Evaluate() = 0;
  std::vector<XTaskPtr> tasks_;

 private:
  void Look() {
    std::lock_guard lock(evaluateLock_);
    if (State() == XTState::Created) SetState(XTState::Running);
    if (State() != XTState::Running) return;
    Evaluate();
  }
  std::recursive_mutex evaluateLock_;
};

// Ends when every awaited task has: Faulted when any faulted, else Successful.
class WhenAllPromise final : public AwaitingPromise {
 public:
  using AwaitingPromise::AwaitingPromise;

 private:
  void Evaluate() override {
    bool pending = false;
    std::shared_ptr<AggregateException> errors;
    for (const auto& task : tasks_) {
      XTState state = task->State();
      CheckKnown(state);
      if (state == XTState::Created || state == XTState::Running) pending = true;
      if (state == XTState::Faulted) {
        if (!errors) errors = std::make_shared<AggregateException>();
        errors->AddException(std::make_exception_ptr(*task->Exception()));
      }
    }
    if (pending) return;
    SetException(errors);
    SetState(errors ? XTState::Faulted : XTState::Successful);
  }
};

// Ends Successful with the first awaited task that succeeds or aborts. When every task faults it
// ends Faulted with their errors, so that no caller waits forever.
class WhenAnyPromise final : public AwaitingPromise {
 public:
  using AwaitingPromise::AwaitingPromise;

 private:
  void Evaluate() override {
    bool succeeded = false;
    bool pending = false;
    std::shared_ptr<AggregateException> errors;
    for (const auto& task : tasks_) {
      XTState state = task->State();
      CheckKnown(state);
      if (state == XTState::Successful || state == XTState::Aborted) succeeded = true;
      if (state == XTState::Created || state == XTState::Running) pending = true;
      if (state == XTState::Faulted) {
        if (!errors) errors = std::make_shared<AggregateException>();
        errors->AddException(std::make_exception_ptr(*task->Exception()));
      }
    }
    if (succeeded) {
      SetState(XTState::Successful);
    } else if (!pending) {
      SetException(errors);
      SetState(XTState::Faulted);
    }
  }
};

namespace {
void CheckTasks(const std::vector<XTaskPtr>& tasks) {
  for (const auto& task : tasks) {
    if (!task) throw ArgumentError("A task cannot be null");
  }
}
}  // namespace

XTaskPtr XTask::WhenAll(const std::vector<XTaskPtr>& tasks) {
  CheckTasks(tasks);
  if (tasks.empty()) return CompletedTask();
  auto promise = MakePtr<WhenAllPromise>(tasks);
  promise->Start();
  return promise;
}

XTaskPtr XTask::WhenAll(const List<XTaskPtr>& tasks) {
  if (!tasks) throw ArgumentNullError("Tasks cannot be null");
  return WhenAll(std::vector<XTaskPtr>(tasks.begin(), tasks.end()));
}

XTaskPtr XTask::WhenAny(const List<XTaskPtr>& tasks) {
  if (!tasks) throw ArgumentNullError("Tasks cannot be null");
  return WhenAny(std::vector<XTaskPtr>(tasks.begin(), tasks.end()));
}

XTaskPtr XTask::WhenAny(const std::vector<XTaskPtr>& tasks) {
  CheckTasks(tasks);
  if (tasks.empty()) return CompletedTask();
  auto promise = MakePtr<WhenAnyPromise>(tasks);
  promise->Start();
  return promise;
}

XTaskPtr XTask::CompletedTask() {
  std::lock_guard lock(completedTaskLock);
  if (!completedTask) {
    completedTask = Run([] {});
    completedTask->SpinUntilCompleted();
  }
  return completedTask;
}

namespace {
std::unique_ptr<XDispatcher> dispatcher;
std::mutex dispatcherLock;
}  // namespace

XDispatcher& XDispatcher::Instance() {
  std::lock_guard lock(dispatcherLock);
  if (!dispatcher) dispatcher = std::make_unique<XDispatcher>();
  return *dispatcher;
}

void XDispatcher::Release() {
  std::lock_guard lock(dispatcherLock);
  dispatcher.reset();
}

void XDispatcher::Initialize(IMainThreadHandler& handler) {
  {
    std::lock_guard lock(lock_);
    if (initialized_) return;
    initialized_ = true;
  }
  handler.AttachMainThread([this] { OnMainThreadUpdate(); });
}

void XDispatcher::ToMainThread(std::function<void()> action) {
  std::lock_guard lock(lock_);
  if (!initialized_) {
    throw InvalidOperationError(
        "You need to call Initialize on the Main thread before using the Dispatcher");
  }
  queue_.push_back(std::move(action));
}

XTaskPtr XDispatcher::TaskToMainThread(std::function<void()> action) {
  auto source = std::make_shared<XTaskCompletionSource<bool>>();
  ToMainThread([source, action = std::move(action)] {
    action();
    source->SetResult(true);
  });
  return source->Task();
}

void XDispatcher::OnMainThreadUpdate() {
  std::function<void()> action;
  {
    std::lock_guard lock(lock_);
    if (queue_.empty()) return;
    action = std::move(queue_.front());
    queue_.pop_front();
  }
  action();
}

}  // namespace vt::core
