/*
 * A tween holds a from and a to value, moves a factor between 0 and 1 as frames pass, and writes
 * the eased mix to its object's property. Begin starts a tween on an object, Step advances the
 * clock, and the checks read the property back or count finish callbacks. The last tests cover
 * which property a kind writes: a widget's, a renderer material's or a camera's background. Step
 * comes from the base fixture, so here it means time and not a timeline step.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "support/engine_fixture.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::ui {
namespace {

class TweenerTest : public vt::testing::EngineTest {
 protected:
  TweenerTest() : go(Scene().CreateObject("tweened")) {}
  float X() { return static_cast<float>(go->GetTransform().LocalPosition().x); }
  Ref<TweenPosition> Move(float duration, float x) {
    return TweenPosition::Begin(*go, duration, glm::vec3(x, 0, 0));
  }
  Ref<engine::SceneObject> go;
  int finished = 0;
};

TEST_F(TweenerTest, ZeroDurationJumpsToTheEndWithoutListeners) {
  Ref<TweenPosition> tween = UITweener::Begin<TweenPosition>(*go, 1);
  tween->AddOnFinished(Bind(&*tween, [this] { ++finished; }));
  // With duration 0 the end value is written inside Begin; the frame after it shows that no finish
  // call is merely late.
  tween = Move(0, 10);
  EXPECT_EQ(X(), 10);
  EXPECT_FALSE(tween->Enabled());
  Step();
  EXPECT_EQ(finished, 0);
}

TEST_F(TweenerTest, RunsOverItsDurationAndTellsListenersOnce) {
  Ref<TweenPosition> tween = Move(1, 10);
  tween->AddOnFinished(Bind(&*tween, [this] { ++finished; }), true);
  Step(0.5);  // the start hook takes the start time; the first frame's time counts
  EXPECT_NEAR(X(), 5, 1e-3);
  // 0.5 + 0.6 s passes the 1 s duration, and the end must be exactly 10, not 11.
  Step(0.6);
  EXPECT_EQ(X(), 10);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(tween->Enabled());
  tween->PlayReverse();
  StepFrames(80, 0.02);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(finished, 1);  // one-shot
}

TEST_F(TweenerTest, TimeScaleAndDelayDirection) {
  Ref<TweenPosition> tween = Move(1, 10);
  tween->timeScale = 2;
  Step(0.1);
  StepFrames(5, 0.1);
  EXPECT_EQ(X(), 10);  // done after 0.5 s

  tween = Move(1, 10);
  tween->delay = 0.5f;
  tween->delayAffects = UITweener::DelayAffects::Reverse;
  // The first run left the object at 10, so its place and from both go back to 0 to give the
  // forward play a distance to show.
  go->GetTransform().SetLocalPosition(glm::dvec3(0));
  tween->from = glm::vec3(0);
  tween->ResetToBeginning();
  tween->PlayForward();
  Step(0.25);
  EXPECT_GT(X(), 0);  // forward play ignores a reverse-only delay
  tween->Finish();
  tween->PlayReverse();
  Step(0.25);
  EXPECT_EQ(X(), 10);  // still waiting
  // 0.25 s was inside the 0.5 s delay; 0.75 s in total is past it, so the way back has begun.
  Step(0.5);
  EXPECT_LT(X(), 10);
}

TEST_F(TweenerTest, RunsOnUnscaledTimeWhileTheGameIsPaused) {
  // Scaled time stands still from here, so movement can come only from unscaled time.
  GetEngine().GetTime().SetTimeScale(0);
  Ref<TweenPosition> tween = Move(1, 10);
  Step(0.5);
  EXPECT_NEAR(X(), 5, 1e-3);
  tween->useFixedUpdate = true;
  float before = X();
  StepFrames(5, 0.1);
  EXPECT_EQ(X(), before);  // fixed steps use scaled time
}

TEST_F(TweenerTest, PingPongReflectsAndLoopWraps) {
  Ref<TweenPosition> tween = Move(1, 10);
  tween->style = UITweener::Style::PingPong;
  // The overshoot carries into the next leg: 1.2 reflects to 0.8 going back, and 0.8 - 0.9 = -0.1
  // reflects to 0.1 going forward.
  Step(1.2);  // overshoots 1 by 0.2
  EXPECT_NEAR(tween->tweenFactor(), 0.8f, 1e-4);
  EXPECT_EQ(tween->direction(), UITweener::Direction::Reverse);
  Step(0.9);  // and 0 by 0.1
  EXPECT_NEAR(tween->tweenFactor(), 0.1f, 1e-4);
  EXPECT_EQ(tween->direction(), UITweener::Direction::Forward);

  Ref<engine::SceneObject> other = Scene().CreateObject("looped");
  Ref<TweenScale> loop = TweenScale::Begin(*other, 1, glm::vec3(2));
  loop->style = UITweener::Style::Loop;
  Step(0.7);
  // 0.7 + 0.5 = 1.2 wraps to 0.2, and the tween stays enabled.
  Step(0.5);
  EXPECT_NEAR(loop->tweenFactor(), 0.2f, 1e-4);
  EXPECT_TRUE(loop->Enabled());
}

TEST_F(TweenerTest, ListenerAddedDuringFinishStaysForTheNext) {
  Ref<TweenPosition> tween = Move(0.1f, 10);
  int added = 0;
  // The listener adds another while the finish is being told; the newcomer must wait, or added
  // would already be 1 after the first finish. At the second finish it runs once, and the one
  // added then waits in turn.
  tween->SetOnFinished(Bind(&*tween, [&] {
    ++finished;
    tween->AddOnFinished(Bind(&*tween, [&] { ++added; }));
  }));
  Step(0.1);
  Step(0.2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(added, 0);
  tween->ResetToBeginning();
  tween->PlayForward();
  Step(0.2);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(added, 1);
}

TEST_F(TweenerTest, EasingMethods) {
  Ref<TweenPosition> tween = Move(1, 10);
  struct Case {
    UITweener::Method method;
    bool steeper;
    float at;
    float expected;
  };
  // EaseIn at 0.5 is 1 - sin(45 degrees), about 0.293, and EaseOut the matching 0.707. BounceIn at
  // 0.2 is still on its first arc, a parabola: 7.5625 x 0.2 x 0.2 = 0.3025.
  const Case cases[] = {
      {UITweener::Method::Linear, false, 0.25f, 0.25f},
      {UITweener::Method::EaseIn, false, 0.5f, 1 - std::sin(0.25f * 3.14159265f)},
      {UITweener::Method::EaseOut, false, 0.5f, std::sin(0.25f * 3.14159265f)},
      {UITweener::Method::EaseInOut, false, 0.5f, 0.5f},
      {UITweener::Method::EaseInOut, true, 0.5f, 0.5f},
      {UITweener::Method::BounceIn, false, 1.0f, 1.0f},
      {UITweener::Method::BounceOut, false, 0.0f, 0.0f},
      {UITweener::Method::BounceIn, false, 0.2f, 7.5625f * 0.04f},
  };
  for (const Case& c : cases) {
    tween->method = c.method;
    tween->steeperCurves = c.steeper;
    EXPECT_NEAR(tween->Ease(c.at), c.expected, 1e-5) << static_cast<int>(c.method);
  }
}

}  // namespace
}  // namespace vt::ui

#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_more_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::ui {
namespace {

TEST_F(TweenerTest, WidgetKindsMoveTheirProperty) {
  Ref<UILabel> label = go->AddComponent<UILabel>();
  Ref<TweenAlpha> alpha = TweenAlpha::Begin(*go, 0, 0.25f);
  EXPECT_FLOAT_EQ(label->alpha(), 0.25f);
  Ref<TweenWidth> width = TweenWidth::Begin(*label, 0, 60);
  EXPECT_EQ(label->width(), 60);
  // The gradient's green starts at 1 and red has 0, so halfway there it reads 0.5.
  Ref<TweenGradientTopColor> top = TweenGradientTopColor::Begin(*go, 1, glm::vec4(1, 0, 0, 1));
  Step(0.5);
  EXPECT_NEAR(label->gradientTop().g, 0.5f, 1e-3);

  // With neither a label nor a sprite the gradient reads opaque black and takes nothing.
  Ref<engine::SceneObject> bare = Scene().CreateObject("bare");
  Ref<TweenGradientBottomColor> none = bare->AddComponent<TweenGradientBottomColor>();
  EXPECT_EQ(none->value(), glm::vec4(0, 0, 0, 1));
  none->SetValue(glm::vec4(1));
  EXPECT_EQ(none->value(), glm::vec4(0, 0, 0, 1));

  Ref<engine::SceneObject> spriteGo = Scene().CreateObject("sprite");
  Ref<UISprite> sprite = spriteGo->AddComponent<UISprite>();
  TweenFill::Begin(*spriteGo, 0, 0.3f);
  EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.3f);
  Ref<TweenPanelClipSize> clip = bare->AddComponent<TweenPanelClipSize>();
  clip->SetValue(glm::vec2(4, 5));
  EXPECT_EQ(clip->value(), glm::vec2(4, 5));  // remembered without a panel
}

TEST_F(TweenerTest, FadesAndColoursReachRenderersAndCamerasWithoutWidgets) {
  Ref<engine::MeshRenderer> renderer = go->AddComponent<engine::MeshRenderer>();
  auto shared = MakePtr<engine::Material>(nullptr, "model");
  shared->SetColor(glm::vec4(1, 1, 1, 1));
  shared->SetColor("_TintColor", glm::vec4(0.5f, 0.5f, 0.5f, 1));
  renderer->SetSharedMaterial(shared);
  Ref<TweenAlpha> fade = TweenAlpha::Begin(*go, 0, 0.25f);
  // GetMaterial gives the renderer its own copy, so a fade on one object leaves others that use
  // the shared material unchanged.
  EXPECT_FLOAT_EQ(renderer->GetMaterial()->Color().a, 0.25f);
  EXPECT_FLOAT_EQ(shared->Color().a, 1) << "the renderer's own copy takes the fade";
  fade->colorProperty = "_TintColor";
  // Replaces just the alpha of the named colour; its 0.5 red, green and blue stay.
  fade->SetValue(0.5f);
  EXPECT_EQ(renderer->GetMaterial()->GetColor("_TintColor"), glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
  TweenColor::Begin(*go, 0, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(renderer->GetMaterial()->Color(), glm::vec4(0, 1, 0, 1));

  Ref<engine::SceneObject> eye = Scene().CreateObject("eye");
  Ref<engine::Camera> camera = eye->AddComponent<engine::Camera>();
  // This object has a camera and neither a widget nor a renderer, so the colour goes to the
  // background.
  TweenColor::Begin(*eye, 0, glm::vec4(0.2f, 0.3f, 0.4f, 1));
  EXPECT_EQ(camera->BackgroundColor(), glm::vec4(0.2f, 0.3f, 0.4f, 1));
  // Nothing to fade reads as opaque.
  EXPECT_EQ(Scene().CreateObject("bare")->AddComponent<TweenAlpha>()->value(), 1);
}

}  // namespace
}  // namespace vt::ui
