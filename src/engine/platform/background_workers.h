#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vt::engine {

// A few threads for slow work that must not stall a frame (reading and checking bundle files).
// Work runs in the order posted; ending the workers finishes what runs and drops what waits.
class BackgroundWorkers {
 public:
  explicit BackgroundWorkers(int threads);
  ~BackgroundWorkers();
  BackgroundWorkers(const BackgroundWorkers&) = delete;
  BackgroundWorkers& operator=(const BackgroundWorkers&) = delete;

  void Post(std::function<void()> work);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;  // under `mutex_`
  bool stopping_ = false;                    // under `mutex_`
  std::vector<std::thread> threads_;
};

}  // namespace vt::engine
