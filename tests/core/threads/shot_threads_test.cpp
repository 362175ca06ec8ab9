/*
 * A worker thread posts an action through Shot, and the test checks that it waits for the next
 * Step and then runs once, on the main thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/support/core_test.h"
#include "core/timing/vt_tick_helper.h"

namespace vt::core {
namespace {

class ShotTest : public testing::CoreTest {};

TEST_F(ShotTest, PostedFromAWorkerRunsOnTheMainThreadInTheNextPass) {
  auto owner = MakePtr<int>(0);
  std::atomic<bool> ranOnMain{false};
  std::atomic<int> runs{0};
  std::thread worker([&] {
    VTTickHelper::Shot(Bind(owner, [&] {
      ranOnMain = GetEngine().MainThread().IsMainThread();
      ++runs;
    }));
  });
  worker.join();
  // The worker has ended, so the action is already posted and yet must not have run.
  EXPECT_EQ(runs.load(), 0);
  Step();
  EXPECT_EQ(runs.load(), 1);
  EXPECT_TRUE(ranOnMain.load());
}

}  // namespace
}  // namespace vt::core
