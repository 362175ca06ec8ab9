#include <gtest/gtest.h>

#include "app/tweens/tween_wait_for_signal.h"
#include "app/tweens/value_tweens.h"
#include "core/singletons/engine_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::app {
namespace {

class TweensTest : public testing::EngineTest {
 protected:
  TweensTest() { core::EngineHost::Attach(GetEngine()); }
  ~TweensTest() override {
    TweenWaitForSignal::Reset();
    core::EngineHost::Detach(GetEngine());
  }
};

struct Counter : Trackable {
  int calls = 0;
  void Count() { ++calls; }
};

TEST_F(TweensTest, SignalsRunTheirWaitingActionsOnce) {
  Counter a, b;
  TweenWaitForSignal::Dispatch(7);  // nobody waits: nothing happens
  TweenWaitForSignal::Regist(101, Bind(&a, &Counter::Count));
  TweenWaitForSignal::Regist(101, Bind(&a, &Counter::Count));  // the same action stays once
  TweenWaitForSignal::Regist(101, Bind(&b, &Counter::Count));
  TweenWaitForSignal::Dispatch(101);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  TweenWaitForSignal::UnRegist(101, Bind(&b, &Counter::Count));
  TweenWaitForSignal::Dispatch(101, true);
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(TweenWaitForSignal::WaitingFor(101), 0) << "a one-shot dispatch empties the list";
}

TEST_F(TweensTest, AWaitingStepFinishesWhenTheSendingStepEnds) {
  Ref<engine::SceneObject> object = Scene().CreateObject("timeline");
  Ref<TweenWaitForSignal> wait = object->AddComponent<TweenWaitForSignal>();
  wait->signal = 102;
  wait->duration = 100;  // it would wait long on its own
  Counter finished;
  wait->AddOnFinished(Bind(&finished, &Counter::Count));
  wait->ResetToBeginning();
  wait->PlayForward();
  Ref<TweenSendSignal> send = object->AddComponent<TweenSendSignal>();
  send->signal = 102;
  send->duration = 0.1f;
  send->PlayForward();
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
  ramp->ignoreTimeScale = true;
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
    StepFrames(i == 0 ? 1 : 7);
    legs.push_back(loop->index);
  }
  EXPECT_EQ(legs, (std::vector<int>{1, 2, 0, 1}));
}

}  // namespace
}  // namespace vt::app
