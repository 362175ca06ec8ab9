#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/platform/main_thread_post.h"

namespace vt::engine::testing {

// Stands in for the engine's main-thread queue: other threads post, the test thread runs the
// work while it waits for a condition.
class MainQueue {
 public:
  PostToMainThread Poster() {
    return [this](std::function<void()> work) {
      std::lock_guard lock(mutex_);
      work_.push_back(std::move(work));
      ready_.notify_all();
    };
  }

  // Runs posted work until `done` holds; false when `limit` passed first.
  template <class Done>
  bool RunUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      std::function<void()> work;
      {
        std::unique_lock lock(mutex_);
        if (!ready_.wait_until(lock, deadline, [this] { return !work_.empty(); })) return done();
        work = std::move(work_.front());
        work_.pop_front();
      }
      work();
    }
    return true;
  }

  // Runs what is posted during `period`, for tests that prove nothing more arrives.
  void RunFor(std::chrono::milliseconds period) {
    RunUntil([] { return false; }, period);
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> work_;
};

}  // namespace vt::engine::testing
