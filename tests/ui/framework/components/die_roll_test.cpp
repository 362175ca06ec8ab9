/*
 * Checks the animations built for a die: the controller holds an idle clip and one clip a face,
 * and each face clip swells to the roll's lift halfway through. Playing a face returns how long
 * its roll lasts, or 0 when there is nothing to play.
 */
#include <gtest/gtest.h>

#include <string>

#include "component_fixture.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/components/widgets/die_roll.h"

namespace vt::ui::testing {
namespace {

// The largest scale a clip's curves reach, and at what time.
std::pair<float, float> Peak(const engine::AnimationClip& clip, engine::AnimatedProperty axis) {
  // A clip without a curve for the axis yields {0, 0}, which fails the lift check.
  std::pair<float, float> peak{0, 0};
  for (const engine::ClipCurve& curve : clip.Curves()) {
    if (curve.property != axis) continue;
    // Samples every twentieth of the clip; the small margin keeps rounding in the sum from
    // dropping the last sample.
    for (float t = 0; t <= clip.Length() + 1e-4f; t += clip.Length() / 20) {
      if (curve.curve.Evaluate(t) > peak.first) peak = {curve.curve.Evaluate(t), t};
    }
  }
  return peak;
}

TEST(DieFacesTest, EachFaceRollsForItsLengthAndLiftsToItsOwnScale) {
  struct Case {
    DieRoll roll;
    const char* sixth;
  };
  for (const Case& c : {Case{{"Dice", "Roll {0}", 6, 1.2f, 1.3f}, "Roll 6"},
                        Case{{"StoryDie", "Story - {0}", 6, 0.85f, 1.25f}, "Story - 6"}}) {
    engine::AnimatorControllerPtr controller = DieFaces::Controller(c.roll);
    ASSERT_EQ(controller->Clips().size(), 7u) << "an idle state and one a face";
    bool sawSixth = false;
    for (const engine::AnimationClipPtr& clip : controller->Clips()) {
      if (clip->Name() == DieFaces::kIdleState) continue;
      sawSixth = sawSixth || clip->Name() == c.sixth;
      EXPECT_FLOAT_EQ(clip->Length(), c.roll.rollSeconds);
      for (auto axis : {engine::AnimatedProperty::ScaleX, engine::AnimatedProperty::ScaleY}) {
        auto [scale, at] = Peak(*clip, axis);
        EXPECT_NEAR(scale, c.roll.lift, 1e-3f) << clip->Name();
        // The peak is only known to one sample step: for a roll of 1.2 s it must lie within about
        // 0.06 s of 0.6 s.
        EXPECT_NEAR(at, c.roll.rollSeconds / 2, c.roll.rollSeconds / 20 + 1e-4f);
      }
    }
    EXPECT_TRUE(sawSixth);
  }
}

class DieFacesPlayTest : public ComponentTest {};

TEST_F(DieFacesPlayTest, PlayingAFaceAnswersItsRollAndAFaceWithoutAClipNothing) {
  Ref<engine::SceneObject> die = Scene().CreateObject("die");
  Ref<engine::Animator> animator = die->AddComponent<engine::Animator>();
  EXPECT_FLOAT_EQ(DieFaces::Play(*animator, "Roll {0}", 3), 0) << "no controller yet";
  animator->SetController(DieFaces::Controller({"Dice", "Roll {0}", 6, 1.2f, 1.3f}));
  EXPECT_FLOAT_EQ(DieFaces::Play(*animator, "Roll {0}", 3), 1.2f);
  EXPECT_EQ(animator->CurrentState().name, "Roll 3");
  // The controller has six faces, so a seventh has no clip: the answer is 0 and the state of the
  // last roll stays.
  EXPECT_FLOAT_EQ(DieFaces::Play(*animator, "Roll {0}", 7), 0);
  EXPECT_EQ(animator->CurrentState().name, "Roll 3");
}

}  // namespace
}  // namespace vt::ui::testing
