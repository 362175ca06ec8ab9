/*
 * Exercises the event bus and the one-second beat through their singletons. The bus tests register
 * recorders under numeric ids and dispatch to them, then compare a shared journal, which shows
 * both who ran and with which parameter. The beat tests feed frame times to the updater and count
 * how often its actions run. Both fixtures rest on CoreTest, while the parameter test needs no
 * fixture because it touches no singleton.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "core/support/core_test.h"

namespace vt::app {
namespace {

using Handler = GameEventManager::Handler;

// Handlers that record their calls in one shared journal.
class Recorder : public Trackable {
 public:
  // The journal is borrowed, so it has to outlive the recorder and each dispatch that reaches it.
  explicit Recorder(std::vector<std::string>* journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  // A dispatch with MakeInput(5) journals "A:5", while one without a parameter journals the bare
  // "A". The returned output carries the name, which lets a test tell whose result it received.
  Ptr<OutEventParam> On(const Ptr<InputEventParam>& param) {
    journal_->push_back(name_ + (param ? ":" + std::to_string(param->GetParam<int>(0)) : ""));
    return MakeOutput(name_);
  }
  // Each call builds a new Handler, yet handlers of the same recorder count as equal. The
  // duplicate and UnRegister tests below depend on that.
  Handler Bound() { return Bind(this, &Recorder::On); }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

class GameEventManagerTest : public testing::CoreTest {
 protected:
  GameEventManager& Bus() { return *GameEventManager::Instance(); }
  // Declared ahead of the recorders that point at it, so it is destroyed after them.
  std::vector<std::string> journal;
  Recorder a{&journal, "A"};
  Recorder b{&journal, "B"};
};

TEST_F(GameEventManagerTest, HandlersRunFirstRegisteredFirstAndReportTheirResults) {
  Bus().Register(GameEventConst::ADD_HINT, a.Bound());
  Bus().Register(GameEventConst::ADD_HINT, b.Bound());
  std::vector<std::string> results;
  auto collect = Unbound<void(const Ptr<OutEventParam>&)>(
      [&](const Ptr<OutEventParam>& out) { results.push_back(out->GetParam<std::string>(0)); });
  EXPECT_TRUE(Bus().Dispatch(GameEventConst::ADD_HINT, MakeInput(5), collect));
  EXPECT_EQ(journal, (std::vector<std::string>{"A:5", "B:5"}));
  EXPECT_EQ(results, (std::vector<std::string>{"A", "B"}));
}

TEST_F(GameEventManagerTest, StickyParameterReachesLaterHandlersAndDuplicatesAreRefused) {
  // False because nobody is registered for the id yet. The last argument still keeps the parameter
  // for handlers that register later.
  EXPECT_FALSE(Bus().Dispatch(7001, MakeInput(9), nullptr, true));
  Bus().Register(7001, a.Bound());
  Bus().Register(7001, a.Bound());  // refused, yet called with the sticky parameter again
  EXPECT_EQ(journal, (std::vector<std::string>{"A:9", "A:9"}));
  EXPECT_EQ(Bus().HandlerCount(7001), 1);
}

TEST_F(GameEventManagerTest, HandlerAddedDuringDispatchRunsInTheSameDispatch) {
  auto adder = Unbound<Ptr<OutEventParam>(const Ptr<InputEventParam>&)>(
      [&](const Ptr<InputEventParam>&) -> Ptr<OutEventParam> {
        // Runs while the bus is working through the list of the same id, so the list grows under
        // the dispatch. The journal then holds "B" without a number because Dispatch(42) passes no
        // parameter.
        Bus().Register(42, b.Bound());
        return nullptr;
      });
  Bus().Register(42, adder);
  Bus().Dispatch(42);
  EXPECT_EQ(journal, (std::vector<std::string>{"B"}));
}

TEST_F(GameEventManagerTest, ClearKeepsResidentListsAndAllStickyParameters) {
  Bus().Register(7001, a.Bound(), true);
  Bus().Register(7002, b.Bound());
  Bus().Dispatch(7001, MakeInput(1), nullptr, true);
  Bus().Dispatch(7002, MakeInput(2), nullptr, true);
  // The reset drops the handler list of 7002 but keeps that of 7001, which was registered as
  // resident. Sticky parameters stay for both ids, and ClearAll below is what removes the resident
  // list and its mark.
  core::VTSingletonHelper::SingletonReset();
  EXPECT_EQ(Bus().HandlerCount(7001), 1);
  EXPECT_FALSE(Bus().HasHandlerList(7002));
  EXPECT_TRUE(Bus().HasStickyParam(7001));
  EXPECT_TRUE(Bus().HasStickyParam(7002));
  Bus().ClearAll();
  EXPECT_FALSE(Bus().HasHandlerList(7001));
  EXPECT_FALSE(Bus().IsResident(7001));
}

TEST_F(GameEventManagerTest, DispatchOnceCallsAllThenForgetsTheId) {
  Bus().Register(50, a.Bound());
  Bus().Register(50, b.Bound());
  Bus().Dispatch(50, MakeInput(3), nullptr, true);
  // The dispatch above has already journaled "A:3" and "B:3", so they are removed before
  // DispatchOnce is measured.
  journal.clear();
  EXPECT_TRUE(Bus().DispatchOnce(50, MakeInput(4)));
  EXPECT_EQ(journal, (std::vector<std::string>{"A:4", "B:4"}));
  EXPECT_FALSE(Bus().HasHandlerList(50));
  EXPECT_FALSE(Bus().HasStickyParam(50));
  EXPECT_FALSE(Bus().Dispatch(50));

  Bus().Register(51, a.Bound());
  Bus().UnRegister(51, a.Bound());
  // Removing the last handler leaves an empty list behind. DispatchOnce then reports false, as
  // nothing was called, but still removes the list.
  EXPECT_TRUE(Bus().HasHandlerList(51));
  EXPECT_FALSE(Bus().DispatchOnce(51));
  EXPECT_FALSE(Bus().HasHandlerList(51));
}

TEST_F(GameEventManagerTest, AHandlersErrorReachesTheDispatcher) {
  auto failing = Unbound<Ptr<OutEventParam>(const Ptr<InputEventParam>&)>(
      [](const Ptr<InputEventParam>&) -> Ptr<OutEventParam> { throw std::runtime_error("x"); });
  Bus().Register(60, failing);
  Bus().Register(60, a.Bound());
  // The error leaves Dispatch at once, so the recorder registered after the failing handler is not
  // reached.
  EXPECT_THROW(Bus().Dispatch(60), std::runtime_error);
  EXPECT_TRUE(journal.empty());
}

TEST(EventParamTest, MissingValuesGiveDefaults) {
  InputEventParam empty;
  EXPECT_EQ(empty.ParamLength(), 0);
  auto param = MakeInput(7, std::string("x"));
  EXPECT_EQ(param->ParamLength(), 2);
  EXPECT_EQ(param->GetParam<int>(0), 7);
  EXPECT_EQ(param->GetParam<std::string>(1), "x");
  EXPECT_EQ(param->GetParam<int>(2), 0);
  EXPECT_EQ(param->GetParam<int>(-1), 0);
}

class SecondUpdaterTest : public testing::CoreTest {
 protected:
  SecondUpdater& Updater() { return *SecondUpdater::Instance(); }
  // Advances the updater by hand, which gives exact control over the accumulated time without the
  // frame loop.
  void Frame(float seconds) { Updater().OnSingletonUpdate(seconds); }
};

TEST_F(SecondUpdaterTest, BeatsOncePerAccumulatedSecondAtMostOncePerFrame) {
  int beats = 0;
  auto count = Unbound<void()>([&] { ++beats; });
  SecondUpdater::Register(count);
  SecondUpdater::Register(count);
  EXPECT_EQ(Updater().ActionCount(), 1);
  std::vector<int> afterFrame;
  for (int i = 0; i < 7; ++i) {
    Frame(0.3f);
    afterFrame.push_back(beats);
  }
  // Four frames of 0.3 make 1.2, so the fourth beats and leaves 0.2. Three more make 1.1, so the
  // seventh beats and leaves about 0.1.
  EXPECT_EQ(afterFrame, (std::vector<int>{0, 0, 0, 1, 1, 1, 2}));

  beats = 0;
  // One beat per frame leaves 2.6, then about 1.61 and 0.62 after the next two. The last short
  // frame stays below one second, so four frames give three beats.
  Frame(3.5f);  // 3.6 accumulated with the 0.1 left over
  Frame(0.01f);
  Frame(0.01f);
  Frame(0.01f);
  EXPECT_EQ(beats, 3);
}

TEST_F(SecondUpdaterTest, LastRegisteredRunsFirstAndAFailureDisturbsNoOther) {
  std::vector<char> order;
  auto a = Unbound<void()>([&] { order.push_back('A'); });
  auto b = Unbound<void()>([&] {
    order.push_back('B');
    throw std::runtime_error("countdown broke");
  });
  auto c = Unbound<void()>([&] { order.push_back('C'); });
  SecondUpdater::Register(a);
  SecondUpdater::Register(b);
  SecondUpdater::Register(c);
  // Exactly one second is enough for a beat. The error thrown by b does not leave Frame, and a
  // still runs after it.
  Frame(1.0f);
  EXPECT_EQ(order, (std::vector<char>{'C', 'B', 'A'}));
  SecondUpdater::Unregister(b);
  EXPECT_EQ(Updater().ActionCount(), 2);
}

TEST_F(SecondUpdaterTest, TheFrameLoopDrivesTheBeat) {
  int beats = 0;
  SecondUpdater::Register(Unbound<void()>([&] { ++beats; }));
  // 130 frames at 60 per second are about 2.17 seconds, far enough past two that rounding cannot
  // change the count.
  StepFrames(130, 1.0 / 60);
  EXPECT_EQ(beats, 2);
}

TEST_F(SecondUpdaterTest, GlobalTicksCountDownAndAreReplaced) {
  Updater().AddGlobalTick("CoolDownTick", 3);
  // Adding a name again replaces its count, so the tick starts from 10 and not from 3 or 13.
  Updater().AddGlobalTick("CoolDownTick", 10);
  Updater().AddGlobalTick("Zero", 0);
  EXPECT_EQ(Updater().GetGlobalTick("CoolDownTick"), 10);
  EXPECT_EQ(Updater().GetGlobalTick("Never"), 0);
  Frame(1.0f);
  EXPECT_EQ(Updater().GetGlobalTick("CoolDownTick"), 9);
  EXPECT_EQ(Updater().GetGlobalTick("Zero"), 0);
  // The beat above took the tick from 10 to 9, so nine more bring it to exactly 0, the same value
  // an unknown name gives.
  for (int i = 0; i < 9; ++i) Frame(1.0f);
  EXPECT_EQ(Updater().GetGlobalTick("CoolDownTick"), 0);
}

}  // namespace
}  // namespace vt::app
