/*
 * Checks that work posted from other threads runs on the engine's main thread, and only when a
 * frame is stepped. Work enters through the MainThread queue itself or through a MainThreadPoster,
 * and Step() runs what has gathered there. The last test keeps a poster beyond its engine's life,
 * after which it must refuse work.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace vt::engine {
namespace {

using testing::EngineTest;

constexpr int kThreads = 4;
constexpr int kPostsPerThread = 500;

class MainThreadTest : public EngineTest {};

TEST_F(MainThreadTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadAtTheNextFrame) {
  std::thread::id mainId = std::this_thread::get_id();
  int ran = 0;  // touched on the main thread only; the sanitizer checks that
  int offMain = 0;
  std::vector<std::thread> workers;
  MainThreadPoster poster(GetEngine().MainThread());
  workers.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPostsPerThread; ++i) {
        auto work = [&] {
          ++ran;
          if (std::this_thread::get_id() != mainId) ++offMain;
        };
        // Even workers share one poster and odd ones use the queue itself, so both ways in are
        // used at the same time.
        if (t % 2 == 0) {
          poster.Post(work);
        } else {
          GetEngine().MainThread().Post(work);
        }
      }
    });
  }
  // Frames run while the workers post; each frame takes what was posted before it.
  while (ran < kThreads * kPostsPerThread) {
    Step();
    // Lost work would leave ran below 2000 for good; the cap turns that hang into a failed count
    // below.
    if (GetTime().FrameCount() > 100000) break;
  }
  for (std::thread& worker : workers) worker.join();
  Step();
  EXPECT_EQ(ran, kThreads * kPostsPerThread);
  EXPECT_EQ(offMain, 0);
  EXPECT_TRUE(GetEngine().MainThread().IsMainThread());
}

TEST_F(MainThreadTest, WorkPostedWhileTheQueueRunsWaitsForTheNextFrame) {
  MainThread& queue = GetEngine().MainThread();
  int order = 0;
  int second = -1;
  queue.Post([&] {
    ++order;
    queue.Post([&] { second = ++order; });
  });
  Step();
  EXPECT_EQ(order, 1);
  EXPECT_EQ(queue.PendingCount(), 1);
  Step();
  EXPECT_EQ(second, 2);
}

TEST(MainThreadPosterTest, APosterOutlivingItsEngineDropsTheWork) {
  MainThreadPoster poster;
  EXPECT_FALSE(poster.Post([] {}));
  std::atomic<bool> ran{false};
  {
    auto engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
    poster = MainThreadPoster(engine->MainThread());
    // No frame is stepped before the engine goes, so this accepted work must vanish with it, not
    // run during teardown.
    EXPECT_TRUE(poster.Post([&] { ran = true; }));
  }
  std::thread late([&] { EXPECT_FALSE(poster.Post([&] { ran = true; })); });
  late.join();
  EXPECT_FALSE(ran.load());
}

}  // namespace
}  // namespace vt::engine
