#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vt::engine {

// A queue of work for the main thread, filled from any thread and run at the start of the next
// frame. Worker threads keep a `MainThreadPoster`, which stays safe to use after the engine is
// gone (the work is then dropped).
class MainThread {
 public:
  MainThread();
  ~MainThread();
  MainThread(const MainThread&) = delete;
  MainThread& operator=(const MainThread&) = delete;

  // Thread-safe. Work posted while the queue runs waits for the next frame.
  void Post(std::function<void()> work);
  // How many pieces of work wait; thread-safe.
  int PendingCount() const;

  // Called by the frame loop on the main thread: runs what was posted before this call, each
  // piece guarded. Returns how many ran.
  int RunPending();

  // Whether the calling thread is the one that made this queue.
  bool IsMainThread() const;

  struct Queue;

 private:
  friend class MainThreadPoster;
  std::shared_ptr<Queue> queue_;
  // Swapped with the queue's list under the lock, so that running allocates nothing in steady
  // state and no work runs under the lock.
  std::vector<std::function<void()>> running_;
};

// A handle that other threads keep to post to the main thread; copyable and thread-safe.
class MainThreadPoster {
 public:
  MainThreadPoster() = default;
  explicit MainThreadPoster(const MainThread& mainThread) : queue_(mainThread.queue_) {}
  // False (and the work dropped) when the engine is gone or the poster is empty.
  bool Post(std::function<void()> work) const;

 private:
  std::weak_ptr<MainThread::Queue> queue_;
};

}  // namespace vt::engine
