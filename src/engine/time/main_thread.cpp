/*
 * Hands work from any thread to the main one through a list under a mutex. The list lives in a
 * shared `Queue` that a poster holds only weakly, so a post made after `MainThread` is gone finds
 * nothing to lock and returns false.
 */
#include "engine/time/main_thread.h"

#include <thread>
#include <utility>

#include "base/log.h"

namespace vt::engine {

struct MainThread::Queue {
  mutable std::mutex mutex;
  std::vector<std::function<void()>> pending;
  // Taken when the queue is built, so `MainThread` must be constructed on the thread that will
  // call `RunPending`.
  std::thread::id owner = std::this_thread::get_id();
};

MainThread::MainThread() : queue_(std::make_shared<Queue>()) {}

MainThread::~MainThread() = default;

void MainThread::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(queue_->mutex);
  queue_->pending.push_back(std::move(work));
}

int MainThread::PendingCount() const {
  std::lock_guard lock(queue_->mutex);
  return static_cast<int>(queue_->pending.size());
}

int MainThread::RunPending() {
  {
    std::lock_guard lock(queue_->mutex);
    if (queue_->pending.empty()) return 0;
    running_.swap(queue_->pending);
  }
  int ran = 0;
  for (auto& work : running_) {
    GuardedCall("posted work", work);
    ++ran;
  }
  running_.clear();
  return ran;
}

bool MainThread::IsMainThread() const {
  return std::this_thread::get_id() == queue_->owner;
}

bool MainThreadPoster::Post(std::function<void()> work) const {
  std::shared_ptr<MainThread::Queue> queue = queue_.lock();
  if (!queue || !work) return false;
  std::lock_guard lock(queue->mutex);
  queue->pending.push_back(std::move(work));
  return true;
}

}  // namespace vt::engine
