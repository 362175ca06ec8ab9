#include <gtest/gtest.h>

#include "base/disposable.h"

namespace vt {
namespace {

TEST(DisposableTest, ActionRunsOnceEvenWhenReentered) {
  int calls = 0;
  DisposablePtr self;
  self = MakeDisposable([&] {
    ++calls;
    self->Dispose();
  });
  self->Dispose();
  self->Dispose();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(self->IsDisposed());
}

TEST(DisposableTest, CompositeDisposesLateAdditionsAtOnce) {
  int calls = 0;
  CompositeDisposable group;
  group.Add(MakeDisposable([&] { ++calls; }));
  auto kept = MakeDisposable([&] { calls += 10; });
  group.Add(kept);
  EXPECT_TRUE(group.Remove(kept));
  group.Dispose();
  EXPECT_EQ(calls, 1);
  group.Add(MakeDisposable([&] { ++calls; }));
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(kept->IsDisposed());
}

// An owner that lives for the whole run binds a timer per visit, each ending on its own: the
// group lets the ended ones go, and still ends the live ones with itself.
TEST(DisposableTest, CompositeLetsGoOfItemsThatEndedOnTheirOwn) {
  int live = 0;
  CompositeDisposable group;
  for (int visit = 0; visit < 1000; ++visit) {
    DisposablePtr timer = MakeDisposable([] {});
    group.Add(timer);
    timer->Dispose();
  }
  for (int i = 0; i < 3; ++i) group.Add(MakeDisposable([&] { ++live; }));
  EXPECT_LE(group.Count(), 40);
  group.Dispose();
  EXPECT_EQ(live, 3);
}

TEST(DisposableTest, SerialDisposesThePreviousItem) {
  int first = 0;
  int second = 0;
  SerialDisposable serial;
  serial.Set(MakeDisposable([&] { ++first; }));
  serial.Set(MakeDisposable([&] { ++second; }));
  EXPECT_EQ(first, 1);
  serial.Dispose();
  EXPECT_EQ(second, 1);
  serial.Set(MakeDisposable([&] { ++first; }));
  EXPECT_EQ(first, 2);
}

}  // namespace
}  // namespace vt
