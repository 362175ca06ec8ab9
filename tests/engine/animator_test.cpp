/*
 * Drives an animator on a small hero with one arm and checks the arm's transform, its tint and the
 * event calls after each advance. The fixture builds a looping "idle" and a one-shot "301" that
 * animate different sets of properties, so that switching between them shows what is blended,
 * restored or left alone. Most tests call Advance directly for exact times; one steps engine
 * frames to cover speed and inactive objects. Others change the controller during play, restart a
 * state from inside an event, and clone the hero.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "engine/animation/animated_property_target.h"
#include "engine/animation/animator.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"

namespace vt::engine {
namespace {

// Takes the clips' end-of-clip calls by name, as a role's event receiver does.
class ClipEndReceiver : public Component {
 public:
  void OnAnimatorEventEnd(const Value& value) { calls.push_back(value.AsInt()); }
  std::vector<std::int64_t> calls;
};

// A tinted part of the model.
class Tint : public Component, public AnimatedPropertyTarget {
 public:
  glm::vec4 AnimatedColor() const override { return color; }
  void SetAnimatedColor(const glm::vec4& value) override { color = value; }
  // Returning false says that the name is not known here and leaves `value` untouched.
  bool GetAnimatedFloat(std::string_view name, float& value) const override {
    if (name != "_Glow") return false;
    value = glow;
    return true;
  }
  void SetAnimatedFloat(std::string_view name, float value) override { glow = value; }
  glm::vec4 color{1, 1, 1, 1};
  // Neither 0 nor the 1 that the wave sets, so a return to the starting value can be told from a
  // reset to zero.
  float glow = 0.25f;
};

class AnimatorTest : public vt::testing::EngineTest {
 protected:
  AnimatorTest() {
    // Registered before the component is added, so the animator's end-of-clip call can find the
    // method by its name.
    GetEngine().Registry().Register<ClipEndReceiver>([](ComponentDescriber<ClipEndReceiver>& d) {
      d.Method("OnAnimatorEventEnd", &ClipEndReceiver::OnAnimatorEventEnd);
    });
    Animator::Register(GetEngine().Registry());
    hero = Scene().CreateObject("hero");
    arm = Scene().CreateObject("arm", &hero->GetTransform());
    tint = arm->AddComponent<Tint>();
    receiver = hero->AddComponent<ClipEndReceiver>();

    auto idle = MakePtr<AnimationClip>("idle", 0.5f, true);
    // Idle animates the x position alone. Rotation, alpha and glow belong to the wave, and their
    // return to the starting values is checked after a switch back.
    idle->AddCurve({"arm", AnimatedProperty::PositionX, "", Curve::Constant(0)});
    auto wave = MakePtr<AnimationClip>("wave", 1.0f, false);
    wave->AddCurve({"arm", AnimatedProperty::PositionX, "", Curve::Constant(10)});
    wave->AddCurve({"arm", AnimatedProperty::RotationZ, "", Curve::Linear(0, 0, 1, 90)});
    wave->AddCurve({"arm", AnimatedProperty::ColorA, "", Curve::Linear(0, 1, 1, 0)});
    wave->AddCurve({"arm", AnimatedProperty::Float, "_Glow", Curve::Constant(1)});
    // No node has this path; the clip's other curves still have to play.
    wave->AddCurve({"missing/bone", AnimatedProperty::PositionY, "", Curve::Constant(3)});
    wave->AddEvent({0.5f, "Hit", std::int64_t{7}});
    // The end-of-clip call roles add to clips without events of their own.
    wave->AddEvent({wave->Length(), "OnAnimatorEventEnd", std::int64_t{100}});
    auto controller = MakePtr<AnimatorController>("hero");
    // Added first, so it is the state playing before any call to Play.
    controller->AddState("idle", idle);
    controller->AddState("301", wave);
    animator = hero->AddComponent<Animator>();
    animator->SetController(controller);
  }

  double ArmX() { return arm->GetTransform().LocalPosition().x; }
  float ArmAngle() { return glm::degrees(glm::eulerAngles(arm->GetTransform().LocalRotation()).z); }

  Ref<SceneObject> hero;
  Ref<SceneObject> arm;
  Ref<Tint> tint;
  Ref<ClipEndReceiver> receiver;
  Ref<Animator> animator;
};

TEST_F(AnimatorTest, PlaysNamedStatesAndCallsEventsOncePerPass) {
  EXPECT_TRUE(animator->CurrentState().IsName("idle"));
  std::vector<std::string> hits;
  animator->AddEventListener("Hit", Unbound<void(const ClipEvent&)>([&](const ClipEvent& event) {
                               hits.push_back(event.functionName);
                             }));
  ASSERT_TRUE(animator->Play("301"));
  animator->Advance(0);  // the pose changes in the frame of the play
  EXPECT_DOUBLE_EQ(ArmX(), 10);
  EXPECT_EQ(animator->CurrentState().shortNameHash, Animator::StringToHash("301"));
  // Half of the one-second wave: 45 of 90 degrees, alpha halfway from 1 to 0, and the step lands
  // exactly on the "Hit" event.
  animator->Advance(0.5f);
  EXPECT_NEAR(ArmAngle(), 45, 1e-3);
  EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
  EXPECT_FLOAT_EQ(tint->glow, 1);
  EXPECT_EQ(hits.size(), 1u);
  animator->Advance(30);  // far past the end: the end call comes once
  animator->Advance(30);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(receiver->calls, (std::vector<std::int64_t>{100}));
  // The clip does not loop, yet its normalized time keeps counting: 0.5 + 30 + 30 seconds over a
  // length of 1 give 60.5.
  EXPECT_FLOAT_EQ(animator->CurrentState().normalizedTime, 60.5f);

  // Back to idle: what idle does not animate returns to how it was at binding.
  animator->Play("idle");
  animator->Advance(0);
  EXPECT_NEAR(ArmAngle(), 0, 1e-3);
  EXPECT_FLOAT_EQ(tint->glow, 0.25f);
  EXPECT_FALSE(animator->Play("jump"));  // unknown: a warning, and idle goes on
  EXPECT_TRUE(animator->CurrentState().IsName("idle"));
}

TEST_F(AnimatorTest, AdvancesInTheFrameAtItsSpeed) {
  animator->Play("301");
  animator->SetSpeed(2);
  // 15 frames are 0.25 s; doubled by the speed they reach 0.5 s of the wave, which is 45 degrees.
  StepFrames(15, 1.0 / 60);  // 0.25 s of game time at double speed
  EXPECT_NEAR(ArmAngle(), 45, 1e-3);
  hero->SetActive(false);  // an inactive model does not animate
  StepFrames(15, 1.0 / 60);
  EXPECT_NEAR(ArmAngle(), 45, 1e-3);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePoseThatWasPlaying) {
  // Puts the arm in the idle pose, so the fade has a known start at x = 0.
  animator->Advance(0);
  EXPECT_DOUBLE_EQ(ArmX(), 0);
  animator->CrossFade("301", 0.5f);
  EXPECT_TRUE(animator->IsInTransition());
  // Half of the 0.5 s fade has passed, so both states weigh the same: x lies halfway between 0 and
  // 10.
  animator->Advance(0.25f);
  EXPECT_NEAR(ArmX(), 5, 1e-9);
  // Halfway between idle's 0 degrees and the wave's 22.5 at that time.
  EXPECT_NEAR(ArmAngle(), 11.25, 1e-3);
  animator->Advance(0.25f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(ArmX(), 10, 1e-9);
}

TEST_F(AnimatorTest, StateEndListenersAndAPlayFromAnEventListener) {
  std::vector<std::string> ends;
  // With an empty state name the listener hears the end of every state used here, both "idle" and
  // "301".
  animator->AddStateEndListener("", Unbound<void(const std::string&)>(
                                        [&](const std::string& state) { ends.push_back(state); }));
  // 1.2 s over a 0.5 s clip is 2.4 passes, so two ends are reported in a single advance.
  animator->Advance(1.2f);  // idle loops: two passes
  EXPECT_EQ(ends, (std::vector<std::string>{"idle", "idle"}));
  // The role restarts the motion at its end, from inside the end call.
  int restarts = 0;
  animator->AddEventListener("OnAnimatorEventEnd",
                             Unbound<void(const ClipEvent&)>([&](const ClipEvent&) {
                               ++restarts;
                               // Changes the playing state while Advance is still delivering
                               // events, so Advance has to cope with its current state being
                               // replaced under it.
                               animator->Play("301");
                             }));
  animator->Play("301");
  animator->Advance(1.0f);
  EXPECT_EQ(restarts, 1);
  // The restart leaves the state at its beginning. Time carried over from the finished pass would
  // show here as a value above 0.
  EXPECT_FLOAT_EQ(animator->CurrentState().normalizedTime, 0);
  animator->Advance(1.0f);
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(ends.back(), "301");
}

TEST_F(AnimatorTest, StatesAndCurvesAddedWhilePlayingAreTakenIn) {
  animator->Play("301");
  animator->Advance(0.25f);
  // Enough states that the controller's list moves in memory.
  for (int i = 0; i < 40; ++i) {
    auto clip = MakePtr<AnimationClip>("extra" + std::to_string(i), 1.0f);
    animator->Controller()->AddState("extra" + std::to_string(i), clip);
  }
  // Brings the wave to 0.5 s in all, so 45 degrees proves that it went on undisturbed. A pointer
  // kept into the state list would no longer be valid after the list has moved.
  animator->Advance(0.25f);
  EXPECT_TRUE(animator->CurrentState().IsName("301"));
  EXPECT_NEAR(ArmAngle(), 45, 1e-3);
  auto lift = animator->Controller()->FindState("extra3")->clip;
  // The clip is already part of the controller when it gains this curve, so playing it must pick
  // up the new curve, not an earlier binding.
  lift->AddCurve({"arm", AnimatedProperty::PositionY, "", Curve::Constant(4)});
  animator->Play("extra3");
  animator->Advance(0);
  EXPECT_DOUBLE_EQ(arm->GetTransform().LocalPosition().y, 4);
}

TEST_F(AnimatorTest, CloneAnimatesItsOwnNodes) {
  animator->Play("301");
  auto copy = Scene().Clone(*hero);
  auto copyAnimator = copy->GetComponent<Animator>();
  ASSERT_TRUE(copyAnimator);
  EXPECT_EQ(copyAnimator->Controller(), animator->Controller());
  // The copy takes over the playing state "301": half a second brings its own arm to 45 degrees
  // without any Play call on it.
  copyAnimator->Advance(0.5f);
  // Looked up below the copy's own root, so the check cannot reach the original arm by mistake.
  Transform* copyArm = copy->GetTransform().Find("arm");
  ASSERT_NE(copyArm, nullptr);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(copyArm->LocalRotation()).z), 45, 1e-3);
  EXPECT_NEAR(ArmAngle(), 0, 1e-3);  // the original's arm stays
  EXPECT_FLOAT_EQ(copyArm->Object().GetComponent<Tint>()->color.a, 0.5f);
}

}  // namespace
}  // namespace vt::engine
