/*
 * Checks the engine's clocks against a manual clock that each Step() moves by a given number of
 * seconds. A StepCounter in the scene records how many fixed steps ran and which delta each hook
 * saw, so scaled, unscaled and fixed time can be compared after the same frames.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace vt::engine {
namespace {

using testing::EngineTest;

// Counts fixed steps and remembers the delta each hook saw.
class StepCounter : public Component {
 public:
  int fixedSteps = 0;
  double fixedDelta = 0.0;
  double updateDelta = 0.0;

 protected:
  void FixedUpdate() override {
    ++fixedSteps;
    // The same DeltaTime() call yields the fixed step here and the scaled frame delta in Update().
    fixedDelta = Scene().GetTime().DeltaTime();
  }
  void Update() override { updateDelta = Scene().GetTime().DeltaTime(); }
};

class TimeTest : public EngineTest {};

TEST_F(TimeTest, ScaledUnscaledAndFixedClocksAndTheFrameCounter) {
  const Time& time = GetTime();
  Ref<StepCounter> counter = Scene().CreateObject("counter")->AddComponent<StepCounter>();
  GetEngine().GetTime().SetFixedDeltaTime(0.02);
  GetEngine().GetTime().SetTimeScale(2.0);

  // Five frames of 0.05 are 0.25 real seconds, doubled to 0.5 scaled, which makes 0.5 / 0.02 = 25
  // fixed steps.
  StepFrames(5, 0.05);
  EXPECT_EQ(time.FrameCount(), 5);
  EXPECT_NEAR(time.UnscaledTime(), 0.25, 1e-9);
  EXPECT_NEAR(time.ScaledTime(), 0.5, 1e-9);
  EXPECT_NEAR(time.DeltaTime(), 0.1, 1e-9);
  EXPECT_NEAR(time.UnscaledDeltaTime(), 0.05, 1e-9);
  EXPECT_EQ(counter->fixedSteps, 25) << "0.5 scaled seconds in steps of 0.02";
  EXPECT_DOUBLE_EQ(counter->fixedDelta, 0.02);
  EXPECT_NEAR(counter->updateDelta, 0.1, 1e-9);
  EXPECT_NEAR(time.FixedTime(), 0.5, 1e-9);

  GetEngine().GetTime().SetTimeScale(0.0);
  StepFrames(3, 0.05);
  EXPECT_EQ(counter->fixedSteps, 25) << "no fixed steps while time stands still";
  EXPECT_NEAR(time.ScaledTime(), 0.5, 1e-9);
  // Unscaled time ignores the zero scale: 0.25 + 3 * 0.05 = 0.4.
  EXPECT_NEAR(time.UnscaledTime(), 0.4, 1e-9);
  EXPECT_NEAR(time.RealtimeSinceStartup(), 0.4, 1e-9);
  EXPECT_THROW(GetEngine().GetTime().SetTimeScale(-1.0), ArgumentError);
}

TEST_F(TimeTest, ALongFrameCountsAsTheLongestAllowed) {
  const Time& time = GetTime();
  Ref<StepCounter> counter = Scene().CreateObject("counter")->AddComponent<StepCounter>();
  GetEngine().GetTime().SetFixedDeltaTime(0.02);
  Step(5.0);  // a stall
  EXPECT_NEAR(time.UnscaledDeltaTime(), 5.0, 1e-9);
  EXPECT_NEAR(time.DeltaTime(), Time::kDefaultMaximumDeltaTime, 1e-9);
  // Five whole seconds would need 250 steps of 0.02; the capped delta keeps the catch-up to 17 or
  // fewer.
  EXPECT_LE(counter->fixedSteps, 17);
  Step(0.02);
  EXPECT_NEAR(time.DeltaTime(), 0.02, 1e-9);
}

TEST_F(TimeTest, TheManualClockMovesOnlyForwardAndOnlyWhenTold) {
  ManualClock clock;
  clock.Advance(1.5);
  // A negative advance is ignored, so the clock stays at 1.5.
  clock.Advance(-3.0);
  EXPECT_DOUBLE_EQ(clock.Now(), 1.5);
  RealClock real;
  double first = real.Now();
  EXPECT_GE(real.Now(), first);
}

}  // namespace
}  // namespace vt::engine
