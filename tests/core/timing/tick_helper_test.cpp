/*
 * Drives waits, repeats, per-frame subscriptions and routines by hand: a test schedules callbacks,
 * advances frames with Step or StepFrames, and compares counters. Callbacks are usually bound to a
 * Ptr that the test keeps alive, because a binding whose target is gone may be skipped. Passing a
 * component as the binder ends the schedule together with that component. Frame lengths are picked
 * so that the total time lands clearly before or after a due time and not on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/vt_base_mono.h"
#include "core/support/core_test.h"
#include "core/timing/vt_tick_helper.h"
#include "core/utility/vt_utility.h"
#include "engine/time/clock.h"

namespace vt::core {
namespace {

class Binder : public VTMono {};

class TickTest : public testing::CoreTest {
 protected:
  // Counts its calls; the callbacks below are bound to it.
  Ptr<int> calls = MakePtr<int>(0);
  // The lambda holds a raw pointer, so it does not keep the counter alive itself; the fixture's
  // Ptr does that for the whole test.
  VTTickHelper::Action Count() {
    return Bind(calls, [calls = calls.Get()] { ++*calls; });
  }
  Ref<Binder> MakeBinder() { return Scene().CreateObject("binder")->AddComponent<Binder>(); }
};

TEST_F(TickTest, ScaledWaitHoldsAtTimeScaleZeroAndRealWaitDoesNot) {
  GetEngine().GetTime().SetTimeScale(0);
  auto real = MakePtr<int>(0);
  VTTickHelper::Waitfor(Count(), 2.0f, nullptr, false);
  VTTickHelper::Waitfor(Bind(real, [r = real.Get()] { ++*r; }), 2.0f, nullptr, true);
  // Seven frames of 0.25 s make 1.75 s, just short of the 2 s wait; two more make 2.25 s. Only the
  // wait whose last argument asks for real time gets there while the time scale is 0.
  StepFrames(7, 0.25);
  EXPECT_EQ(*real, 0);
  StepFrames(2, 0.25);
  EXPECT_EQ(*real, 1);
  EXPECT_EQ(*calls, 0);
  GetEngine().GetTime().SetTimeScale(1);
  // The scaled wait has used up none of its 2 s so far, so it needs the full 2.25 s of these nine
  // frames.
  StepFrames(9, 0.25);
  EXPECT_EQ(*calls, 1);
}

TEST_F(TickTest, RepeatWhoseTestHoldsAtOnceActsOnceThenFinishes) {
  auto finished = MakePtr<int>(0);
  // The stop test is true from the start, yet the action still runs once before the finish
  // callback, and the remaining frames add nothing.
  VTTickHelper::Repeat(Count(), 0.1f, 0.1f, Unbound<bool()>([] { return true; }), nullptr,
                       Bind(finished, [f = finished.Get()] { ++*f; }));
  StepFrames(10, 0.1);
  EXPECT_EQ(*calls, 1);
  EXPECT_EQ(*finished, 1);
}

TEST_F(TickTest, RepeatTicksAfterTheDelayThenEveryPeriod) {
  VTTickHelper::Repeat(Count(), 0.5f, 0.25f);
  StepFrames(4, 0.1);  // 0.4 s
  EXPECT_EQ(*calls, 0);
  StepFrames(2, 0.1);  // 0.6 s
  EXPECT_EQ(*calls, 1);
  StepFrames(5, 0.1);  // 1.1 s: ticks at 0.75 and 1.0
  EXPECT_EQ(*calls, 3);
}

TEST_F(TickTest, BoundRepeatStopsWithItsComponentWithoutFinishing) {
  Ref<Binder> binder = MakeBinder();
  auto finished = MakePtr<int>(0);
  // The stop test never holds, so nothing but the end of the binder can stop this repeat.
  VTTickHelper::Repeat(Count(), 0.0f, 0.1f, Unbound<bool()>([] { return false; }), binder.Get(),
                       Bind(finished, [f = finished.Get()] { ++*f; }));
  StepFrames(3, 0.1);
  // Read at run time, since the test needs a positive count and not an exact number of ticks in
  // three frames.
  int before = *calls;
  EXPECT_GT(before, 0);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&binder->Object()));
  StepFrames(5, 0.1);
  EXPECT_EQ(*calls, before);
  EXPECT_EQ(*finished, 0);
}

TEST_F(TickTest, DisposingTheHandleOrADeadBinderCancels) {
  DisposablePtr handle = VTTickHelper::Waitfor(Count(), 0.1f);
  handle->Dispose();
  Ref<Binder> binder = MakeBinder();
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&binder->Object()));
  // Destruction takes effect inside the call, so the Ref reads as null without a frame in between.
  ASSERT_TRUE(binder.Get() == nullptr);
  StepFrames(5, 0.1);
  EXPECT_EQ(*calls, 0);
  Step();
  EXPECT_EQ(VTTickHelper::PendingCount(), 0);  // both dropped from the lists
}

TEST_F(TickTest, FrameWaitsCountFramesOfTheirStream) {
  // Due on the third Step, while the end-of-frame wait below is due on the first. The three extra
  // frames at the end show that a wait fires once and does not repeat.
  VTTickHelper::Waitfor(Count(), 3, FrameCountType::Update);
  auto ends = MakePtr<int>(0);
  VTTickHelper::Waitfor(Bind(ends, [e = ends.Get()] { ++*e; }), 1, FrameCountType::EndOfFrame);
  Step();
  EXPECT_EQ(*ends, 1);
  Step();
  EXPECT_EQ(*calls, 0);
  Step();
  EXPECT_EQ(*calls, 1);
  StepFrames(3);
  EXPECT_EQ(*calls, 1);
}

TEST_F(TickTest, SerialHolderKeepsOnlyTheLatestPerFrameSubscription) {
  auto holder = MakePtr<SerialDisposable>();
  std::vector<std::string> heard;
  auto owner = MakePtr<int>(0);
  VTTickHelper::Update(Bind(owner, [&](float) { heard.push_back("first"); }), holder);
  // Putting a second subscription into the same holder disposes the first, so a single Step is
  // heard by "second" alone.
  VTTickHelper::Update(Bind(owner, [&](float) { heard.push_back("second"); }), holder);
  Step();
  EXPECT_EQ(heard, std::vector<std::string>{"second"});
}

TEST_F(TickTest, PerFrameSubscriptionsGetTheirFramesTime) {
  float update = 0, late = 0, fixed = 0;
  auto owner = MakePtr<int>(0);
  VTTickHelper::Update(Bind(owner, [&](float dt) { update = dt; }));
  VTTickHelper::LateUpdate(Bind(owner, [&](float dt) { late = dt; }));
  VTTickHelper::FixedUpdate(Bind(owner, [&](float dt) { fixed = dt; }));
  // Update and LateUpdate receive the frame's 0.05 s, whereas FixedUpdate receives the fixed step
  // of 0.02 s.
  Step(0.05);
  EXPECT_FLOAT_EQ(update, 0.05f);
  EXPECT_FLOAT_EQ(late, 0.05f);
  EXPECT_FLOAT_EQ(fixed, 0.02f);
}

TEST_F(TickTest, MicroRoutineNeedsALiveBinder) {
  // A coroutine lambda reaches its captures through the closure object, so the closure is kept in
  // a named local that outlives the calls.
  auto routine = [calls = calls]() -> engine::Routine {
    ++*calls;
    co_return;
  };
  VTTickHelper::StartMicroCoroutine(routine, nullptr);
  EXPECT_EQ(*calls, 0);
  Ref<Binder> binder = MakeBinder();
  VTTickHelper::StartMicroCoroutine(routine, binder.Get());
  // The body already ran inside the call; no Step is needed.
  EXPECT_EQ(*calls, 1);
}

TEST_F(TickTest, WaitWithoutBindingSkipsAnActionWhoseTargetIsGone) {
  {
    // The target dies at the closing brace, before the first frame. The second wait has a live
    // target and shows that the Step did run waits that were due.
    auto gone = MakePtr<int>(0);
    VTTickHelper::WaitforNoBind(Bind(gone, [] { FAIL() << "target is gone"; }), 0.0f);
  }
  VTTickHelper::WaitforNoBind(Count(), 0.0f);
  Step();
  EXPECT_EQ(*calls, 1);
}

// Global because a plain function has no captures to count in; the test resets it before use.
int plainCalls = 0;
void PlainFunction() {
  ++plainCalls;
}

// A plain function has no target object: the forms without a binder, and the library's
// `DoCallback`, never call it (the wait still runs out), while a function object is called.
TEST_F(TickTest, FormsThatNeedATargetSkipPlainFunctions) {
  plainCalls = 0;
  const VTTickHelper::Action plain(&PlainFunction);
  DisposablePtr wait = VTTickHelper::WaitforNoBind(plain, 0.0f);
  VTTickHelper::WaitforNoBind(plain, 1, FrameCountType::Update);
  VTTickHelper::Shot(plain);
  // The unary plus turns the lambda into a plain function pointer, so this callback has no target
  // object either.
  VTTickHelper::Shot(Callback<void(int)>(+[](int) { ++plainCalls; }), 1);
  VTUtility::DoCallback(plain);
  EXPECT_FALSE(VTUtility::IsValid(plain));
  VTTickHelper::Waitfor(plain, 0.0f);  // a bound form calls whatever it is given
  Step();
  Step();
  EXPECT_EQ(plainCalls, 1);
  EXPECT_TRUE(wait->IsDisposed());

  auto shotState = MakePtr<int>(0);
  // Nothing is bound here, but a lambda with a capture is a function object, so it is called and
  // adds the 2 passed along.
  VTTickHelper::Shot(Unbound<void(int)>([s = shotState.Get()](int value) { *s += value; }), 2);
  VTTickHelper::Shot(Count());
  VTUtility::DoCallback(Count());
  Step();
  EXPECT_EQ(*shotState, 2);
  // One call comes from Shot and one from DoCallback.
  EXPECT_EQ(*calls, 2);
}

TEST_F(TickTest, SecondUpdateRunsAtOnceAndThenEverySecond) {
  VTTickHelper::SecondUpdate(Count());
  Step(0.25);
  EXPECT_EQ(*calls, 1);
  // Four more frames of 0.25 s add exactly one second after the first call, hence one more call.
  StepFrames(4, 0.25);
  EXPECT_EQ(*calls, 2);
}

}  // namespace
}  // namespace vt::core
