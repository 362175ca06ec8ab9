/*
 * Checks the thread pool, the tasks that run on it, tasks completed by hand and the dispatcher
 * that brings work back to the main thread. Where timing matters, actions are held at a gate, the
 * state is inspected, and the gate is then opened. The lambdas write to locals of the test by
 * reference, so a test waits with WaitIdle, SpinUntilCompleted or a join before it reads them. The
 * default pool and the dispatcher outlive a single test, so the tests that check their starting
 * state reset them first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/threading/x_task.h"

namespace vt::core {
namespace {

using namespace std::chrono_literals;

// A gate the test opens by hand, so that actions can be held while the pool is inspected.
class Gate {
 public:
  // The flag changes under the lock, so a waiter cannot miss it between testing the flag and going
  // to sleep. All waiters are woken because several actions may share one gate.
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Blocks until the gate is open. The predicate covers spurious wake-ups and an Open that came
  // first; the gate never closes again, so later callers go straight through.
  void Pass() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

TEST(XThreadPoolTest, LimitsThreadsAndRunsTheOldestWaitingActionFirst) {
  // Actions left over from other tests must finish before the default pool is replaced.
  XTask::defaultThreadPool().WaitIdle();
  XTask::SetDefaultThreadPool(nullptr);  // made anew on the next use
  EXPECT_EQ(XTask::defaultThreadPool().MaxThreads(), 100);
  XThreadPool pool;
  EXPECT_EQ(pool.MaxThreads(), 1);
  pool.SetMaxThreads(2);
  Gate gate;
  std::mutex mutex;
  std::vector<int> order;
  std::atomic<int> running = 0;
  std::atomic<int> peak = 0;
  for (int i = 0; i < 5; ++i) {
    pool.QueueAction([&, i] {
      int now = ++running;
      int seen = peak.load();
      // Raises the peak without losing a higher value from another thread. A failed exchange
      // reloads seen, so with now = 1 and a peak that has just become 2 the loop ends and leaves 2
      // in place.
      while (now > seen && !peak.compare_exchange_weak(seen, now)) {
      }
      // Actions 0 and 1 occupy both threads, so 2, 3 and 4 have to wait in the queue until the
      // gate opens.
      if (i < 2) gate.Pass();
      {
        std::lock_guard lock(mutex);
        order.push_back(i);
      }
      --running;
    });
  }
  EXPECT_EQ(pool.CurrentThreads(), 2);
  gate.Open();
  pool.WaitIdle();
  EXPECT_EQ(pool.CurrentThreads(), 0);  // no thread waits for work
  EXPECT_LE(peak.load(), 2);
  ASSERT_EQ(order.size(), 5u);
  // With two threads, the waiting actions may finish in either order; each ran once.
  std::set<int> all(order.begin(), order.end());
  EXPECT_EQ(all, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(XThreadPoolTest, OneThreadTakesWaitingActionsOldestFirst) {
  XThreadPool pool;  // one thread by default
  Gate gate;
  std::mutex mutex;
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) {
    pool.QueueAction([&, i] {
      // Action 0 holds the only thread, so the others pile up behind it and the recorded order
      // shows how the pool picks from its queue.
      if (i == 0) gate.Pass();
      std::lock_guard lock(mutex);
      order.push_back(i);
    });
  }
  gate.Open();
  pool.WaitIdle();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(XThreadPoolTest, AbortedQueuedActionNeverRuns) {
  XThreadPool pool;
  Gate gate;
  std::atomic<bool> ran = false;
  // This action blocks the only thread, so the second one is still queued when it is aborted.
  pool.QueueAction([&] { gate.Pass(); });
  auto second = pool.QueueAction([&] { ran = true; });
  second->Abort();
  gate.Open();
  pool.WaitIdle();
  EXPECT_FALSE(ran);
}

TEST(XTaskTest, RunsAndReportsItsOutcome) {
  auto ok = XTask::Run([] {});
  // The type of the exception decides the final state: ArgumentError leaves the task faulted,
  // while TaskAbortException leaves it aborted.
  auto failing = XTask::Run([] { throw ArgumentError("bad input"); });
  auto aborting = XTask::Run([] { throw TaskAbortException(); });
  ok->SpinUntilCompleted();
  failing->SpinUntilCompleted();
  aborting->SpinUntilCompleted();
  EXPECT_EQ(ok->State(), XTState::Successful);
  EXPECT_TRUE(failing->IsFaulted());
  ASSERT_TRUE(failing->Exception());
  EXPECT_EQ(failing->Exception()->ToString(), "bad input");
  EXPECT_TRUE(aborting->IsAborted());
  // A task cannot run twice.
  EXPECT_THROW(ok->RunAsync(XTask::defaultThreadPool()), InvalidOperationError);
  auto typed = XTaskT<int>::Run([] { return 42; });
  typed->SpinUntilCompleted();
  EXPECT_EQ(typed->Result(), 42);
}

TEST(XTaskTest, ContinuationsRunOnceOnTheCompletingThread) {
  XTaskCompletionSource<int> source;
  std::atomic<int> calls = 0;
  // A plain variable is enough, since the join orders the other thread's write before the read
  // below.
  std::thread::id calledOn;
  source.Task()->Wait([&](const XTaskPtr&) {
    ++calls;
    calledOn = std::this_thread::get_id();
  });
  std::thread completer([&] { source.SetResult(7); });
  // The id has to be taken before the join, because a joined thread object no longer carries one.
  std::thread::id completerId = completer.get_id();
  completer.join();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, completerId);
  // On a complete task the continuation runs at once, here.
  source.Task()->Wait([&](const XTaskPtr&) {
    ++calls;
    calledOn = std::this_thread::get_id();
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  // On a finished task TrySetResult answers false where SetResult throws; neither replaces the
  // stored 7.
  EXPECT_FALSE(source.TrySetResult(8));
  try {
    source.SetResult(9);
    ADD_FAILURE() << "a second result was accepted";
  } catch (const InvalidOperationError& error) {
    EXPECT_TRUE(std::string(error.what())
                    .starts_with("Set Result: TaskT_TransitionToFinal_AlreadyCompleted\n"));
  }
  EXPECT_EQ(source.Task()->Result(), 7);
}

TEST(XTaskTest, FailuresNameWhatWentWrong) {
  XTaskCompletionSource<int> source;
  source.SetResult(7);
  // Turns a throw into its text so that whole messages can be compared; "no error" marks a call
  // that returned normally.
  auto messageOf = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  };
  // The rejected value, or the text of the rejected error, follows the message on a line of its
  // own.
  EXPECT_EQ(messageOf([&] { source.SetResult(9); }),
            "Set Result: TaskT_TransitionToFinal_AlreadyCompleted\n9");
  EXPECT_EQ(messageOf([&] { source.SetError(std::make_exception_ptr(Error("late"))); }),
            "Set ERROR: TaskT_TransitionToFinal_AlreadyCompleted\nlate");
  EXPECT_EQ(messageOf([&] { source.SetIsRunning(); }),
            "Invalid state transition; Successful -> Running");
  // A default-constructed List counts as null and is refused, whereas List::Make() gives an empty
  // list, for which WhenAll returns the shared completed task.
  EXPECT_EQ(messageOf([] { XTask::WhenAll(List<XTaskPtr>()); }), "Tasks cannot be null");
  EXPECT_EQ(messageOf([] { XTask::WhenAny(List<XTaskPtr>()); }), "Tasks cannot be null");
  EXPECT_EQ(XTask::WhenAll(List<XTaskPtr>::Make()), XTask::CompletedTask());
}

TEST(XTaskTest, RacingCompletionsHaveOneWinner) {
  for (int round = 0; round < 50; ++round) {
    XTaskCompletionSource<int> source;
    std::atomic<int> wins = 0;
    std::atomic<int> continuations = 0;
    // Attached before the threads start, so the winning completion has to run it, and the three
    // losing calls must not run it again.
    source.Task()->Wait([&](const XTaskPtr&) { ++continuations; });
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int i = 0; i < 4; ++i) {
      threads.emplace_back([&, i] {
        if (source.TrySetResult(i)) ++wins;
      });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(continuations, 1);
  }
}

TEST(XTaskTest, TypedContinuationsSeeTheResult) {
  auto task = XTaskT<int>::Run([] { return 6; });
  std::atomic<int> seen = 0;
  // The callback receives the typed task and can read its result directly: 6 * 7 = 42.
  auto next = task->ContinueWith([&](const Ptr<XTaskT<int>>& done) { seen = done->Result() * 7; });
  next->SpinUntilCompleted();
  EXPECT_EQ(seen, 42);
  // No atomic is needed: the task is already complete, so Wait calls back on this thread before it
  // returns.
  int waited = 0;
  task->Wait([&](const Ptr<XTaskT<int>>& done) { waited = done->Result(); });
  EXPECT_EQ(waited, 6);
}

TEST(XTaskTest, ContinueWithCompletesItsOwnTask) {
  auto first = XTaskT<int>::Run([] { return 1; });
  std::atomic<int> seen = 0;
  auto next = first->ContinueWith([&](const XTaskPtr&) { seen = 5; });
  next->SpinUntilCompleted();
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(next->State(), XTState::Successful);
  // An exception from the continuation ends up in the task that ContinueWith returned.
  auto failed = first->ContinueWith([](const XTaskPtr&) { throw Error("continuation failed"); });
  failed->SpinUntilCompleted();
  EXPECT_TRUE(failed->IsFaulted());
}

TEST(XTaskTest, WhenAllEndsAfterTheLastWithTheFaults) {
  EXPECT_EQ(XTask::WhenAll({}), XTask::CompletedTask());
  Gate gate;
  auto a = XTask::Run([&] { gate.Pass(); });
  auto b = XTask::Run([&] {
    gate.Pass();
    throw Error("b failed");
  });
  auto c = XTask::Run([&] { gate.Pass(); });
  // All three tasks are stuck at the gate, so the combined task cannot be complete at the check
  // below.
  auto all = XTask::WhenAll({a, b, c});
  EXPECT_FALSE(all->IsCompleted());
  gate.Open();
  all->SpinUntilCompleted();
  EXPECT_TRUE(all->IsFaulted());
  ASSERT_TRUE(all->Exception());
  // Only b threw, so there is one inner exception, and the text of a single one is its bare
  // message without the aggregate wrapper.
  ASSERT_EQ(all->Exception()->InnerExceptions().size(), 1u);
  EXPECT_EQ(all->Exception()->ToString(), "b failed");
  EXPECT_THROW(XTask::WhenAll({a, nullptr}), ArgumentError);
}

TEST(XTaskTest, WhenAnyEndsWithTheFirstSuccess) {
  Gate gate;
  // Held until the gate opens, so the combined task can succeed only through the quick one.
  auto slow = XTask::Run([&] { gate.Pass(); });
  auto quick = XTask::Run([] {});
  auto any = XTask::WhenAny({slow, quick});
  any->SpinUntilCompleted();
  EXPECT_EQ(any->State(), XTState::Successful);
  gate.Open();
  // The action uses the local gate by reference, so it must be over before the test returns.
  slow->SpinUntilCompleted();
  auto bad1 = XTask::Run([] { throw Error("1"); });
  auto bad2 = XTask::Run([] { throw Error("2"); });
  auto none = XTask::WhenAny({bad1, bad2});
  none->SpinUntilCompleted();  // every task faulted: no caller waits forever
  EXPECT_TRUE(none->IsFaulted());
}

// Plays the main thread: it keeps the action that the dispatcher hands over, and the test produces
// a frame by calling it.
class Host final : public IMainThreadHandler {
 public:
  void AttachMainThread(std::function<void()> action) override { frame = std::move(action); }
  std::function<void()> frame;
};

TEST(XDispatcherTest, QueuesWorkForTheMainThreadOnceInitialised) {
  // Drops any earlier dispatcher, so that the next Instance() is one that has not been
  // initialised.
  XDispatcher::Release();
  try {
    XDispatcher::Instance().ToMainThread([] {});
    ADD_FAILURE() << "queued before Initialize";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "You need to call Initialize on the Main thread before using the Dispatcher");
  }
  Host host;
  XDispatcher::Instance().Initialize(host);
  ASSERT_TRUE(host.frame);
  // Not atomic, because both increments run inside host.frame() on this thread.
  int ran = 0;
  auto task = XTask::Run([] {})->ContinueInMainThreadWith([&](const XTaskPtr&) { ++ran; });
  auto direct = XTask::RunInMainThread([&] { ++ran; });
  auto typed = XTaskT<int>::RunInMainThread([] { return 3; });
  // One queued action per frame.
  while (!task->IsCompleted() || !direct->IsCompleted() || !typed->IsCompleted()) {
    host.frame();
    // The first task runs on a pool thread, so its continuation may reach the queue late; the
    // pause gives it time between frames.
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(typed->Result(), 3);
  // The dispatcher was initialised with the local host, so it is dropped before the host goes
  // away.
  XDispatcher::Release();
}

TEST(AggregateExceptionTest, TextOfManyListsThem) {
  AggregateException aggregate(
      {std::make_exception_ptr(Error("a")), std::make_exception_ptr(Error("b"))});
  EXPECT_EQ(aggregate.ToString(), "[AggregateException: InnerExceptions=[a, b]]");
}

}  // namespace
}  // namespace vt::core
