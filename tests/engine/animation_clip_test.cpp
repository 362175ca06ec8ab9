/*
 * Checks that keyframe curves give the right value at, between and outside their keys, and that a
 * clip reports the right events as time moves across them. The event tests replay a list of
 * playhead times through a helper that hands the clip one step at a time, each starting where the
 * last one ended. Expected results are the event names in firing order, so a missed, doubled or
 * misplaced event shows at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/curve.h"

namespace vt::engine {
namespace {

TEST(CurveTest, SamplesEachModeAndHoldsOutsideItsKeys) {
  // The mode of a key shapes the stretch from that key to the next: key 0 holds 0 up to time 1,
  // key 1 runs straight from 10 to 20, key 2 eases from 20 to 40.
  Curve curve({Keyframe{0, 0, CurveMode::Constant}, Keyframe{1, 10, CurveMode::Linear},
               Keyframe{2, 20, CurveMode::Cubic, 0, 0}, Keyframe{3, 40, CurveMode::Linear, 0, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(-5), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 0);  // constant holds until the next key
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 15);
  // Flat tangents: a smooth step, halfway at the middle, slow near the keys.
  EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 30);
  // A straight line would give 22 at 2.1; the eased curve has to stay below it.
  EXPECT_LT(curve.Evaluate(2.1f), 20 + 20 * 0.1f);
  EXPECT_FLOAT_EQ(curve.Evaluate(3), 40);
  EXPECT_FLOAT_EQ(curve.Evaluate(99), 40);
  // A curve without keys evaluates to 0.
  EXPECT_FLOAT_EQ(Curve().Evaluate(1), 0);
}

TEST(CurveTest, CubicFollowsItsTangents) {
  // A straight line written as a cubic with matching tangents stays a straight line.
  Curve line({Keyframe{0, 0, CurveMode::Cubic, 2, 2}, Keyframe{2, 4, CurveMode::Cubic, 2, 2}});
  for (float t : {0.25f, 0.5f, 1.0f, 1.7f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5);
  Curve keys;
  keys.AddKey({1, 5});
  keys.AddKey({0, 1});
  keys.AddKey({1, 7});  // replaces the key at 1
  EXPECT_EQ(keys.KeyCount(), 2);
  // Halfway between 1 and 7 is 4. Had the first key at time 1 stayed, the result would be 3.
  EXPECT_FLOAT_EQ(keys.Evaluate(0.5f), 4);
}

// The events fired by a sequence of steps, as "name@pass" strings.
std::vector<std::string> Fired(const AnimationClip& clip, const std::vector<double>& times) {
  std::vector<std::string> fired;
  double from = 0;
  bool first = true;
  for (double to : times) {
    // `first` makes the step include an event lying exactly on `from`, so "start" at 0 fires on
    // the first step. Later steps leave out their own start, which the previous step already
    // covered.
    clip.ForEachEventCrossed(from, to, first, [&](const ClipEvent& event) {
      fired.push_back(event.functionName);
      return true;
    });
    first = false;
    from = to;
  }
  return fired;
}

TEST(AnimationClipTest, EventsFireOncePerPassAtAnyStep) {
  AnimationClip clip("attack", 1.0f, true);
  clip.AddEvent({0, "start"});
  clip.AddEvent({0.5f, "hit"});
  clip.AddEvent({1.0f, "end"});
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    std::vector<double> steps;
    Names expected;
  };
  // At 1.0 the end of one pass and the start of the next coincide, so a step landing there fires
  // "end" and then "start". The step from 0.4 to 1.6 fires "hit" at 0.5, both at 1.0, and "hit"
  // again at 1.5.
  const Case cases[] = {
      {"small steps, one pass", {0.1, 0.2, 0.5, 0.7, 0.99}, {"start", "hit"}},
      {"landing exactly on an event fires it once",
       {0.5, 0.5, 1.0},
       {"start", "hit", "end", "start"}},
      {"a step over a whole pass", {0.4, 1.6}, {"start", "hit", "end", "start", "hit"}},
      {"a step of three passes fires each event thrice, and reaches the fourth start",
       {3.0},
       {"start", "hit", "end", "start", "hit", "end", "start", "hit", "end", "start"}},
      {"end of one pass and start of the next",
       {0.9, 1.0, 1.0, 1.1},
       {"start", "hit", "end", "start"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Fired(clip, c.steps), c.expected) << c.what;
}

TEST(AnimationClipTest, ClipThatDoesNotLoopFiresOnlyOnce) {
  AnimationClip clip("die", 2.0f, false);
  clip.AddEvent({2.0f, "OnAnimatorEventEnd", std::int64_t{100}});
  clip.AddEvent({0.5f, "dust"});
  // The step from 0.1 to 5.0 crosses both events; the later steps lie past the end and add
  // nothing.
  EXPECT_EQ(Fired(clip, {0.1, 5.0, 9.0, 100.0}),
            (std::vector<std::string>{"dust", "OnAnimatorEventEnd"}));
  EXPECT_EQ(clip.Events().front().functionName, "dust");  // kept in time order
  EXPECT_EQ(clip.PassesCompleted(1.9), 0);
  EXPECT_EQ(clip.PassesCompleted(2.0), 1);
  EXPECT_DOUBLE_EQ(clip.LocalTime(7), 2);
}

TEST(AnimationClipTest, StalledFrameFiresOnlyTheLastPasses) {
  AnimationClip clip("idle", 0.5f, true);
  clip.AddEvent({0.25f, "step"});
  // 3600 seconds of a half-second clip are about 7200 passes. With one event in each pass, the
  // number fired equals the number of passes walked, which the cap limits.
  auto fired = Fired(clip, {0.1, 3600.0});
  EXPECT_EQ(fired.size(), std::size_t{AnimationClip::kMaxPassesPerStep});
}

TEST(AnimationClipTest, LengthGrowsWithKeysUnlessGiven) {
  AnimationClip grown("walk");
  grown.AddCurve({"leg", AnimatedProperty::RotationX, "", Curve::Linear(0, 0, 1.5f, 30)});
  grown.AddEvent({0.75f, "step"});
  EXPECT_FLOAT_EQ(grown.Length(), 1.5f);
  // A length given to the constructor stays, even with a key at 1.5 beyond it.
  AnimationClip fixed("walk", 1.0f);
  fixed.AddCurve({"leg", AnimatedProperty::RotationX, "", Curve::Linear(0, 0, 1.5f, 30)});
  EXPECT_FLOAT_EQ(fixed.Length(), 1.0f);
}

}  // namespace
}  // namespace vt::engine
