/*
 * Four threads repeatedly take an element from one shared pool and give it back, while each
 * element counts its own holders so that a double hand-out shows up as a clash.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/pools/object_pool.h"

namespace vt::core {
namespace {

struct Wrapper {
  std::atomic<int> holders{0};
};

TEST(ObjectPoolThreadsTest, NoElementIsHeldByTwoThreadsAtOnce) {
  ObjectPool<Wrapper> pool;
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  std::atomic<int> clashes{0};
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        Ptr<Wrapper> element = pool.Get();
        // fetch_add returns the old count, so anything but 0 means that another thread still holds
        // this element.
        if (element->holders.fetch_add(1) != 0) ++clashes;
        element->holders.fetch_sub(1);
        pool.Release(element);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(clashes.load(), 0);
  EXPECT_LE(pool.countAll(), kThreads);
  EXPECT_EQ(pool.countActive(), 0);
}

}  // namespace
}  // namespace vt::core
