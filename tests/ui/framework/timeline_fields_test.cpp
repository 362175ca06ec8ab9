/*
 * Checks that timeline steps written as JSON in a template become playable tweens on the object
 * built from it. Make wraps the steps in a one-object template, parses it and instantiates it in
 * the test scene; the tests then inspect the nTweenGroup and step frames to see its effect.
 */
#include <gtest/gtest.h>

#include "engine/assets/scene_template.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/log_expectations.h"
#include "support/screen_test.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::ui {
namespace {

class TimelineFieldsTest : public vt::testing::ScreenTest {
 protected:
  // A template whose root carries a sprite and a timeline of the given steps (JSON).
  Ref<engine::SceneObject> Make(const std::string& steps) {
    // The steps are spliced in as the value of "tweens", so they must be a complete JSON array.
    std::string json = R"({"kind": "component", "id": 1, "root": {"name": "bubble", "components": [
        {"type": "UISprite", "fields": {"width": 40, "height": 40}},
        {"type": "nTweenGroup", "fields": {"tweens": )" +
                       steps + R"(}}]}})";
    std::string error;
    Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(json, "bubble", &error);
    EXPECT_TRUE(parsed) << error;
    // EXPECT_TRUE does not stop the function, so a failed parse returns null here and the caller's
    // ASSERT_TRUE ends the test.
    if (!parsed) return nullptr;
    return parsed->Instantiate(Scene(), nullptr).root;
  }
};

TEST_F(TimelineFieldsTest, ATemplatesStepsPlayOnItsOwnObjectGroupAfterGroup) {
  Ref<engine::SceneObject> bubble = Make(R"([
      {"style": "Position", "from": [0, 0, 0], "to": [0, 80, 0], "duration": 0.5,
       "method": "EaseOut"},
      {"style": 3, "group": 1, "from": [1], "to": [0], "duration": 0.25}])");
  ASSERT_TRUE(bubble);
  Ref<nTweenGroup> group = bubble->GetComponent<nTweenGroup>();
  ASSERT_EQ(group->tweens.size(), 2u);
  // The JSON names no target, so the step must fall back to the object that carries the group.
  EXPECT_EQ(group->tweens[0].target.Get(), bubble.Get());
  EXPECT_EQ(group->tweens[0].tweener.method, UITweener::Method::EaseOut);
  // A style may be given by name or by number: 3 selects Alpha.
  EXPECT_EQ(group->tweens[1].nStyle, nTweenStyle::Alpha);
  EXPECT_FLOAT_EQ(group->tweens[1].tweener.duration, 0.25f);

  bool finished = false;
  group->SetFinish(Unbound<void()>([&] { finished = true; }));
  group->ResetToBegin();
  group->OnStart(true, 1);
  // Group 1 starts after group 0, so the frames must cover 0.5 + 0.25 = 0.75 seconds.
  StepFrames(60);
  EXPECT_TRUE(finished);
  EXPECT_NEAR(bubble->GetTransform().LocalPosition().y, 80, 1e-3);
  EXPECT_NEAR(bubble->GetComponent<UISprite>()->alpha(), 0, 1e-3) << "then it faded";

  // A clone plays on itself.
  Ref<engine::SceneObject> copy = Scene().Clone(*bubble);
  Ref<nTweenGroup> copied = copy->GetComponent<nTweenGroup>();
  ASSERT_EQ(copied->tweens.size(), 2u);
  // If the clone kept the original's target, playing it would fade the wrong object.
  EXPECT_EQ(copied->tweens[1].target.Get(), copy.Get());
}

TEST_F(TimelineFieldsTest, AStepOfAnUnknownKindIsAnAuthoringFault) {
  // Declared before Make, so it is already in place when the template is read and the error
  // logged.
  vt::testing::ExpectLoggedError fault("unknown timeline style 'Wobble'");
  Ref<engine::SceneObject> bubble = Make(R"([{"style": "Wobble"}])");
  ASSERT_TRUE(bubble);
  // The bad step is dropped, while the object and its group are still created.
  EXPECT_TRUE(bubble->GetComponent<nTweenGroup>()->tweens.empty());
}

}  // namespace
}  // namespace vt::ui
