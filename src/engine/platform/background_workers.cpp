/*
 * Runs posted work on a fixed set of threads that sleep on one condition variable and share one
 * queue under one mutex.
 */
#include "engine/platform/background_workers.h"

#include "base/log.h"

namespace vt::engine {

BackgroundWorkers::BackgroundWorkers(int threads) {
  // A count of 0 or less still gives one thread; otherwise posted work would never run.
  for (int i = 0; i < std::max(threads, 1); ++i) threads_.emplace_back([this] { Run(); });
}

BackgroundWorkers::~BackgroundWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  ready_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void BackgroundWorkers::Post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(work));
  }
  ready_.notify_one();
}

void BackgroundWorkers::Run() {
  while (true) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Tested before the queue is touched, since stopping wakes the wait with an empty queue.
      if (stopping_) return;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    // Called with the mutex released, so work may itself call Post.
    GuardedCall("background work", work);
  }
}

}  // namespace vt::engine
