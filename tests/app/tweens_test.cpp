/*
 * These tests cover the client's tweens, the signals between them, the number label animation, and
 * the timeline steps that start, set, pause and delete tweens. Most create scene objects, attach a
 * component and step frames, or sample a tween directly for an exact position. The waiting signal
 * lists and the registered step kinds are static, so the fixture resets the former and the tests
 * that install step kinds reset the latter. The sound test runs on the application fixture
 * instead, because it needs a registered audio service.
 */
#include <gtest/gtest.h>

#include "app/audio/i_audio_ctrl.h"
#include "app/tweens/timeline_steps.h"
#include "app/tweens/tween_wait_for_signal.h"
#include "app/tweens/value_tweens.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/shader.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "support/app_test.h"
#include "support/engine_fixture.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"

namespace vt::app {
namespace {

// Makes the fixture's engine the one found through EngineHost for the length of a test. Waiting
// signal actions are dropped before the engine is detached, so none carries over into the next
// test.
class TweensTest : public testing::EngineTest {
 protected:
  TweensTest() { core::EngineHost::Attach(GetEngine()); }
  ~TweensTest() override {
    TweenWaitForSignal::Reset();
    core::EngineHost::Detach(GetEngine());
  }
};

// A target for bound callbacks. Two bindings to the same object and method count as the same
// action, which the signal test relies on both to register twice and to unregister.
struct Counter : Trackable {
  int calls = 0;
  void Count() { ++calls; }
};

TEST_F(TweensTest, SignalsRunTheirWaitingActionsOnce) {
  Counter a, b;
  TweenWaitForSignal::Dispatch(7);  // nobody waits: nothing happens
  TweenWaitForSignal::Register(101, Bind(&a, &Counter::Count));
  TweenWaitForSignal::Register(101, Bind(&a, &Counter::Count));  // the same action stays once
  TweenWaitForSignal::Register(101, Bind(&b, &Counter::Count));
  // A plain dispatch leaves the actions registered, which is why `a` can be called again below.
  // The double registration shows as one call, not two.
  TweenWaitForSignal::Dispatch(101);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  // A newly made binding is enough to remove the action; the caller need not keep the one it
  // registered.
  TweenWaitForSignal::UnRegister(101, Bind(&b, &Counter::Count));
  TweenWaitForSignal::Dispatch(101, true);
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(TweenWaitForSignal::WaitingFor(101), 0) << "a one-shot dispatch empties the list";
}

TEST_F(TweensTest, AWaitingStepFinishesWhenTheSendingStepEnds) {
  Ref<engine::SceneObject> object = Scene().CreateObject("timeline");
  Ref<TweenWaitForSignal> wait = object->AddComponent<TweenWaitForSignal>();
  wait->signal = 102;
  // Far longer than the frames stepped below, so only the signal can finish this step.
  wait->duration = 100;  // it would wait long on its own
  Counter finished;
  wait->AddOnFinished(Bind(&finished, &Counter::Count));
  wait->ResetToBeginning();
  wait->PlayForward();
  Ref<TweenSendSignal> send = object->AddComponent<TweenSendSignal>();
  send->signal = 102;
  send->duration = 0.1f;
  send->PlayForward();
  // The signal goes out when the sending step ends, not when it starts, so the frames have to
  // cover its 0.1 seconds.
  StepFrames(12);
  EXPECT_EQ(finished.calls, 1);
  Scene().DestroyImmediate(object);
  EXPECT_EQ(TweenWaitForSignal::WaitingFor(102), 0) << "a destroyed step waits no more";
}

TEST_F(TweensTest, TypingShowsAShareOfTheText) {
  Ref<engine::SceneObject> object = Scene().CreateObject("label");
  object->AddComponent<ui::UILabel>();
  Ref<TweenLabel> typing = object->AddComponent<TweenLabel>();
  typing->text = "Zhuge";
  // Half of five letters is 2.5, cut to 2 whole letters. The value then reads back as the share
  // really shown, 2/5 = 0.4, and not as the 0.5 that was set.
  typing->SetValue(0.5f);
  EXPECT_EQ(object->GetComponent<ui::UILabel>()->text(), "Zh");
  EXPECT_FLOAT_EQ(typing->value(), 0.4f);
  typing->SetValue(0);
  EXPECT_EQ(object->GetComponent<ui::UILabel>()->text(), "");
}

TEST_F(TweensTest, ATimeScaleRampIsRelativeAndComesBack) {
  GetEngine().GetTime().SetTimeScale(2);
  Ref<engine::SceneObject> object = Scene().CreateObject("ramp");
  Ref<TweenTimeScale> ramp = TweenTimeScale::Begin(*object, 0.5f, 0.5f);
  // The ramp is timed apart from the scale it is changing itself.
  ramp->ignoreTimeScale = true;
  // The target is a factor on the scale found at the start: 2 * 0.5 = 1. Once the ramp has run
  // out, the frames below bring back the 2 it began with.
  ramp->Sample(1, false);  // at its end, not yet finished: half the scale found first
  EXPECT_FLOAT_EQ(static_cast<float>(GetEngine().GetTime().TimeScale()), 1);
  StepFrames(40);
  EXPECT_FLOAT_EQ(static_cast<float>(GetEngine().GetTime().TimeScale()), 2);
  GetEngine().GetTime().SetTimeScale(1);
}

TEST_F(TweensTest, ALoopGoesRoundItsPoints) {
  Ref<engine::SceneObject> object = Scene().CreateObject("loop");
  Ref<TweenLoop> loop = object->AddComponent<TweenLoop>();
  loop->positions = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  loop->duration = 0.1f;
  std::vector<int> legs;
  for (int i = 0; i < 4; ++i) {
    // The duration holds for one leg, and seven frames are enough to finish one. The first check
    // comes after a single frame, while the object is on its way to point 1.
    StepFrames(i == 0 ? 1 : 7);
    legs.push_back(loop->index);
  }
  // The index names the point being approached, and after the last point it wraps to 0.
  EXPECT_EQ(legs, (std::vector<int>{1, 2, 0, 1}));
}

}  // namespace
}  // namespace vt::app

#include "app/tweens/label_animation.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::app {
namespace {

class LabelAnimationTest : public TweensTest {
 protected:
  // A number label with its animation, and a badge label in its binding table.
  Ref<LabelAnimation> Make(LabelAnimation::Style style) {
    Ref<engine::SceneObject> object = Scene().CreateObject("gold");
    // The object stays inactive until the label, the binding table and the style are in place, so
    // the animation first becomes active with all of them set.
    object->SetActive(false);
    label_ = object->AddComponent<ui::UILabel>();
    Ref<ui::VTRefData> table = object->AddComponent<ui::VTRefData>();
    Ref<engine::SceneObject> badge = Scene().CreateObject("badge", &object->GetTransform());
    badge_ = badge->AddComponent<ui::UILabel>();
    // The animation finds its badge through element 2 of the binding table.
    table->SetElement(2, engine::Value(Ref<engine::Component>(badge_)));
    Ref<LabelAnimation> animation = object->AddComponent<LabelAnimation>();
    animation->mStyle = style;
    object->SetActive(true);
    // This reference may already be empty: with the style None the animation removes itself on
    // activation.
    return animation;
  }
  // What the label shows after each frame, until it stops changing.
  std::vector<std::string> Frames(int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      Step();
      // All the frames are stepped, but a text that repeats the last one is not added. Ten frames
      // that show five different numbers give five entries.
      if (shown.empty() || shown.back() != label_->text()) shown.push_back(label_->text());
    }
    return shown;
  }

  Ref<ui::UILabel> label_;
  Ref<ui::UILabel> badge_;
};

TEST_F(LabelAnimationTest, ANumberCountsToItsNewValue) {
  Make(LabelAnimation::Style::NumStep);
  label_->SetTextProperty("abc");
  label_->SetTextProperty("5");  // from a text that is no number: from 0
  EXPECT_EQ(Frames(10), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  label_->SetTextProperty("1005");  // 1000 up in 50 frames: 20 a frame
  std::vector<std::string> shown = Frames(60);
  // The first frame shows 5 + 20 = 25 and the fiftieth reaches 1005. The ten frames left over add
  // no entry.
  EXPECT_EQ(shown.front(), "25");
  EXPECT_EQ(shown.back(), "1005");
  EXPECT_EQ(shown.size(), 50u);
  label_->SetTextProperty("1005");  // unchanged: shown at once
  EXPECT_EQ(label_->text(), "1005");
}

TEST_F(LabelAnimationTest, TheBadgeShowsTheDifferenceInItsColour) {
  Make(LabelAnimation::Style::TweenGroup);
  // SetText writes the starting value directly, while SetTextProperty is the route the animation
  // listens to. From 7 to 3 the badge shows -4 in red, and back to 7 it shows +4 in green.
  label_->SetText("7");
  label_->SetTextProperty("3");
  EXPECT_EQ(badge_->text(), "[ff0000]-4[-]");
  EXPECT_EQ(label_->text(), "3") << "without a group the text shows at once";
  label_->SetTextProperty("7");
  EXPECT_EQ(badge_->text(), "[00ff00]+4[-]");
}

TEST_F(LabelAnimationTest, WithoutAStyleItRemovesItself) {
  Ref<LabelAnimation> animation = Make(LabelAnimation::Style::None);
  EXPECT_FALSE(animation);
  // With the animation gone, the label must still take a new text through the same route, now
  // without delay.
  label_->SetTextProperty("9");
  EXPECT_EQ(label_->text(), "9");
}

}  // namespace
}  // namespace vt::app

#include "app/tweens/tween_visible.h"

namespace vt::app {
namespace {

TEST_F(TweensTest, AHiddenObjectShowsWhenItsTweenEnds) {
  Ref<engine::SceneObject> object = Scene().CreateObject("row");
  Ref<TweenVisible> tween = object->AddComponent<TweenVisible>();
  object->SetActive(false);
  tween->delay = 0.1f;
  tween->duration = 0.1f;
  tween->ResetToBeginning();
  // Asks for the object to be shown, but the change waits for the delay and the duration, 0.2
  // seconds in all. The tween has to run although its own object is inactive during that time.
  tween->SetValue(true);
  StepFrames(6);
  EXPECT_FALSE(object->ActiveSelf()) << "not before its delay and duration";
  StepFrames(12);
  EXPECT_TRUE(object->ActiveSelf());
}

}  // namespace
}  // namespace vt::app

namespace vt::app {
namespace {

TEST_F(TweensTest, TheBlurTweenMovesItsThreeValuesAndFeedsItsPass) {
  engine::RenderModule module(Scene());
  Ref<engine::SceneObject> eye = Scene().CreateObject("camera");
  // Runs for one second from the default (150, 200, 1) to the values given here.
  Ref<TweenBlurMovie> blur = TweenBlurMovie::Begin(*eye, 1, {30, 100, 3});
  EXPECT_EQ(blur->from, glm::vec3(150, 200, 1));  // from where it stands
  StepFrames(30, 1.0 / 60);
  // Thirty frames are half a second: x is halfway from 150 to 30, and y halfway from 200 to 100.
  // The margin of 3 allows for a frame's difference in when the tween starts.
  EXPECT_NEAR(blur->value().x, 90, 3);
  EXPECT_NEAR(blur->value().y, 150, 3);

  engine::ImageEffectSource::Pass pass;
  // Adding the 0.2 seconds of the next call gives 100.1, just past the limit.
  blur->TimeX = 99.9f;
  ASSERT_TRUE(blur->OnRenderImage({1280, 720}, 0.2f, pass));
  EXPECT_EQ(blur->TimeX, 0) << "the grain's clock restarts past 100";
  ASSERT_TRUE(pass.material);
  // The third value is cut to a whole number and used as the divisor for the picture size and the
  // radius. It is read back here because near the middle it may fall just under 2 and be cut to 1.
  // With 2, the picture is 640 by 360 and the radius is halved.
  int d = static_cast<int>(blur->value().z);
  EXPECT_EQ(pass.downscale, d);
  EXPECT_EQ(blur->ScreenResolution, glm::vec4(1280 / d, 720 / d, 0, 0));
  EXPECT_FLOAT_EQ(pass.material->GetFloat(engine::shader_properties::kRadius),
                  blur->value().x / static_cast<float>(d));
  // With the 30 frames before, this passes the full second, so the values must now match the
  // target exactly and not overshoot it.
  StepFrames(40, 1.0 / 60);
  EXPECT_EQ(blur->value(), glm::vec3(30, 100, 3));

  // Without its shader (no renderer in this scene) the picture is left alone.
  Ref<TweenBlurMovie> bare = eye->AddComponent<TweenBlurMovie>();
  EXPECT_FALSE(bare->OnRenderImage({1280, 720}, 0.1f, pass));
}

}  // namespace
}  // namespace vt::app

namespace vt::app {
namespace {

TEST_F(TweensTest, ATimelineBlurStepPlaysSetsAndRemovesTheCamerasBlur) {
  // Has to come before the lookup below, which finds only registered kinds. The registry is static
  // and is emptied again at the end of the test.
  InstallTimelineSteps();
  Ref<engine::SceneObject> eye = Scene().CreateObject("camera");
  Ref<ui::nTweenGroup> group = Scene().CreateObject("timeline")->AddComponent<ui::nTweenGroup>();
  ui::nTweener step;
  step.target = eye;
  step.nStyle = ui::nTweenStyle::Blur;
  // The blur takes the first three components of each vector; the fourth plays no part.
  step.tweener.from = {10, 20, 1, 0};
  step.tweener.to = {60, 200, 2, 0};
  ui::nTweenStepKind* kind = ui::nTweenStepKinds::Find(ui::nTweenStyle::Blur);
  ASSERT_NE(kind, nullptr);

  // Backward, the ends swap.
  kind->Start(*group, step, false, true);
  Ref<TweenBlurMovie> blur = eye->GetComponent<TweenBlurMovie>();
  ASSERT_TRUE(blur);
  EXPECT_TRUE(blur->Enabled());
  EXPECT_EQ(blur->from, glm::vec3(60, 200, 2));
  EXPECT_EQ(blur->to, glm::vec3(10, 20, 1));

  // The end state is a fresh blur holding the end values, switched off.
  kind->SetState(*group, step, false);
  // The component has to be fetched again, since setting a state replaces the blur instead of
  // changing it.
  Ref<TweenBlurMovie> state = eye->GetComponent<TweenBlurMovie>();
  ASSERT_TRUE(state);
  EXPECT_FALSE(blur) << "the old blur is gone at once";
  EXPECT_EQ(state->value(), glm::vec3(60, 200, 2));
  EXPECT_FALSE(state->Enabled());

  // The fresh blur starts switched off, so it is switched on first to give the pause something to
  // do.
  state->SetEnabled(true);
  kind->Pause(*group, step);
  EXPECT_FALSE(state->Enabled());
  kind->Delete(*group, step);
  // The deleted blur is looked for only after a frame has passed, as a removal need not take
  // effect within the call.
  StepFrames(1);
  EXPECT_FALSE(eye->GetComponent<TweenBlurMovie>());
  ui::nTweenStepKinds::Reset();
}

TEST_F(TweensTest, AClearRemovesTheTweensOfOnlyTheKindsThatTakePart) {
  InstallTimelineSteps();
  Ref<ui::nTweenGroup> group = Scene().CreateObject("timeline")->AddComponent<ui::nTweenGroup>();
  Ref<engine::SceneObject> target = Scene().CreateObject("target");
  ui::nTweener step;
  step.target = target;
  // Both kinds go through the same start and delete, so a difference afterwards comes from the
  // kind alone: the label tween stays and the visibility tween goes.
  for (ui::nTweenStyle style : {ui::nTweenStyle::Label, ui::nTweenStyle::Visible}) {
    step.nStyle = style;
    ui::nTweenStepKinds::Find(style)->Start(*group, step, false, false);
    ui::nTweenStepKinds::Find(style)->Delete(*group, step);
  }
  StepFrames(1);
  EXPECT_TRUE(target->GetComponent<TweenLabel>()) << "a label step keeps its tween";
  EXPECT_FALSE(target->GetComponent<TweenVisible>());
  ui::nTweenStepKinds::Reset();
}

TEST_F(TweensTest, GreyAndScrollStepsSetTheirStatesOnTheirWidget) {
  InstallTimelineSteps();
  Ref<ui::nTweenGroup> group = Scene().CreateObject("timeline")->AddComponent<ui::nTweenGroup>();
  Ref<ui::UITexture> texture = Scene().CreateObject("picture")->AddComponent<ui::UITexture>();
  // The test keeps its own hold on this material, so it can tell whether the grey step changed it
  // or gave the widget one of its own.
  auto shared = MakePtr<engine::Material>(nullptr, "shared");
  texture->SetMaterial(shared);
  texture->SetUvRect(ui::UVRect{0.1f, 0.2f, 0.5f, 0.25f});
  ui::nTweener step;
  step.target = Ref<engine::SceneObject>(&texture->Object());
  step.tweener.from = {0, 0.5f, 0, 0};
  step.tweener.to = {1, 0.75f, 0, 0};

  step.nStyle = ui::nTweenStyle::Gray;
  // With false as the last argument the state is the end of the step, so the grey amount is the
  // first component of `to`, 1.
  ui::nTweenStepKinds::Find(step.nStyle)->SetState(*group, step, false);
  ASSERT_TRUE(texture->material());
  EXPECT_EQ(texture->material()->GetFloat("_Gray_Amount"), 1);
  EXPECT_EQ(shared->GetFloat("_Gray_Amount"), 0) << "a material shared with others stays as it was";

  step.nStyle = ui::nTweenStyle::UVScroll;
  // With true the state is the start of the step: the offset becomes (0, 0.5) from `from`, and not
  // (1, 0.75). Only the offset moves, and the rectangle keeps its size.
  ui::nTweenStepKinds::Find(step.nStyle)->SetState(*group, step, true);
  EXPECT_FLOAT_EQ(texture->uvRect().x, 0);
  EXPECT_FLOAT_EQ(texture->uvRect().y, 0.5f);
  EXPECT_FLOAT_EQ(texture->uvRect().width, 0.5f) << "the size is kept";
  ui::nTweenStepKinds::Reset();
}

}  // namespace
}  // namespace vt::app

namespace vt::app {
namespace {

// The audio service, noting what it is asked to play and stop.
class NotedAudio final : public IAudioCtrl {
 public:
  void LoadAudioClip(int32_t, Callback<void(engine::AudioClipPtr)>, core::IDisposableOnDestroy*,
                     Trackable*) override {}
  void Register(VTAudioClient*) override {}
  void Unregister(VTAudioClient*) override {}
  void SetVolume(float) override {}
  float GetVolume() override { return 1; }
  void SetState(VTAudioType, bool) override {}
  bool GetState(VTAudioType) override { return true; }
  bool IsPlaying(int32_t id, VTAudioType type) override {
    // Looks through everything played so far. Nothing is taken off that list, not even by Stop, so
    // a clip counts as playing from its first Play on.
    return std::find(playing.begin(), playing.end(), std::pair{id, type}) != playing.end();
  }
  void Play(int32_t id, VTAudioType type, bool loop, bool) override {
    playing.emplace_back(id, type);
    // Adds one for a looped play and nothing otherwise.
    loops += loop;
  }
  void Play(int32_t, engine::Transform*, VTAudioType, bool, bool) override {}
  void Pause(bool, VTAudioType) override {}
  void Replay(VTAudioType) override {}
  void Stop(VTAudioType type) override { stopped.push_back(type); }

  std::vector<std::pair<int32_t, VTAudioType>> playing;
  std::vector<VTAudioType> stopped;
  int loops = 0;
};

// The framework's services come and go with each test.
class TimelineSoundTest : public testing::AppTest {};

TEST_F(TimelineSoundTest, TimelineSoundStepsPlayThroughTheAudioService) {
  // Clears whatever step kinds may still be registered, so the test starts from exactly the
  // installed set.
  ui::nTweenStepKinds::Reset();
  InstallTimelineSteps();
  auto audio = MakePtr<NotedAudio>();
  core::VTServices::Instance()->Register<IAudioCtrl>(audio);
  Ref<ui::nTweenGroup> group = Scene().CreateObject("timeline")->AddComponent<ui::nTweenGroup>();
  // Starts one sound step with its settings packed into `from`, whose first component is the clip
  // id. The step has no target, as a sound belongs to no scene object.
  auto run = [&](ui::nTweenStyle style, glm::vec4 from) {
    ui::nTweener step;
    step.nStyle = style;
    step.tweener.from = from;
    ui::nTweenStepKinds::Find(style)->Start(*group, step, false, false);
  };
  run(ui::nTweenStyle::PlayAudio, {5, 0, 0, 0});
  run(ui::nTweenStyle::PlayAudio, {5, 0, 0, 0});  // still playing: not again
  run(ui::nTweenStyle::PlayAudioEx, {6, 2, 1, 0});
  run(ui::nTweenStyle::StopAudio, {0, 0, 0, 0});
  // Three play steps ran, but the second asked for clip 5 while it was still playing, so two plays
  // are noted. Only the PlayAudioEx step is looped.
  ASSERT_EQ(audio->playing.size(), 2u);
  EXPECT_EQ(audio->playing[0], std::pair(5, VTAudioType::Extra));
  EXPECT_EQ(audio->playing[1], std::pair(6, VTAudioType::Sound));
  EXPECT_EQ(audio->loops, 1);
  EXPECT_EQ(audio->stopped, std::vector<VTAudioType>{VTAudioType::None});
  ui::nTweenStepKinds::Reset();
}

}  // namespace
}  // namespace vt::app
