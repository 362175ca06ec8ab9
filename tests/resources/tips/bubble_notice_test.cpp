/*
 * Sends notices to the bubble through the game's event manager and steps frames to see where its
 * two lines stand. One line shows a notice while the other brings in the next, and the bubble
 * closes when nothing is left. The frame counts in the tests depend on the 0.3 s timelines built
 * in SetUp, so a change to either needs a look at the other.
 */
#include <gtest/gtest.h>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/bubble_notice_tip.h"
#include "ui/framework/components/component_fixture.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources::testing {
namespace {

using Builder = vt::testing::ScreenBuilder;
using Tip = BubbleNoticeTip;

class BubbleNoticeTest : public ui::testing::ComponentTest {
 protected:
  // The tip as its template lays it out: opening and closing timelines of `seconds`, the two
  // lines and the bubble.
  void SetUp() override {
    ComponentTest::SetUp();
    OpenScreen<ui::testing::HostView>(ui::testing::kHostScene, [this](Builder& b) {
      Ref<engine::SceneObject> root = b.Node(1000);
      // The root stays inactive until its timelines, labels and sprite are in place, so the tip is
      // first activated with all its parts present.
      root->SetActive(false);
      root->AddComponent<ui::VTRefData>();
      Builder parts(Scene(), *root, kUILayer);
      for (int id : {Tip::OpenAnimation, Tip::CloseAnimation}) Timeline(*parts.Node(id), 0.3f);
      first = parts.Label(Tip::FirstLine);
      second = parts.Label(Tip::SecondLine);
      // This is the height of a single line; the test of a longer text doubles it.
      first->SetHeight(20);
      bubble = parts.Sprite(Tip::Bubble);
      bubble->SetHeight(56);
      tip = root->AddComponent<Tip>();
      root->SetActive(true);
    });
  }
  // Adds one scaling step, from half to full size, that acts on the node itself. Its duration is
  // the whole length of the timeline.
  static void Timeline(engine::SceneObject& node, float seconds) {
    Ref<ui::nTweenGroup> group = node.AddComponent<ui::nTweenGroup>();
    ui::nTweener step;
    step.target = Ref<engine::SceneObject>(&node);
    step.nStyle = ui::nTweenStyle::Scale;
    step.tweener.from = glm::vec4(0.5f);
    step.tweener.to = glm::vec4(1);
    step.tweener.duration = seconds;
    group->tweens.push_back(step);
  }
  // The record goes into a std::any as a Ptr to WarningResponse, and a receiver has to cast it
  // back to exactly that type.
  void Notice(const std::string& text) {
    auto record = MakePtr<messages::WarningResponse>();
    record->SetWarningContent(text);
    app::GameEventManager::Instance()->Dispatch(
        app::GameEventConst::NOTICE_BUBBLE,
        MakePtr<app::InputEventParam>(std::vector<std::any>{record}));
  }
  static glm::vec3 At(const Ref<ui::UILabel>& label) {
    return glm::vec3(label->GetTransform().LocalPosition());
  }
  Ref<Tip> tip;
  Ref<ui::UILabel> first;
  Ref<ui::UILabel> second;
  Ref<ui::UISprite> bubble;
};

TEST_F(BubbleNoticeTest, ALaterNoticeSlidesInUnderTheOneShownThenTheBubbleCloses) {
  EXPECT_EQ(At(first), Tip::kParkedPlace) << "both lines wait out of sight";
  // An event without a parameter must be ignored: it neither fails nor counts as a notice.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::NOTICE_BUBBLE, nullptr);
  EXPECT_EQ(tip->Waiting(), 0) << "no notice, no bubble";
  Notice("The east gate is open.");
  Notice("Caravans leave at dawn.");
  EXPECT_EQ(first->text(), "The east gate is open.");
  // The count takes in the notice already written on the first line, which leaves it only when the
  // bubble has opened, at frame 19 + 1 = 20.
  EXPECT_EQ(tip->Waiting(), 2) << "the second waits for the first";
  StepFrames(19);
  EXPECT_EQ(At(first), Tip::kShownPlace) << "the first line came into view as it opened";
  StepFrames(1);
  EXPECT_EQ(tip->Waiting(), 1);  // the bubble has opened; a quarter second later the second enters
  StepFrames(20);
  EXPECT_EQ(second->text(), "Caravans leave at dawn.");
  StepFrames(30);  // slid in
  EXPECT_EQ(At(second), Tip::kShownPlace);
  EXPECT_EQ(At(first), Tip::kEnteringPlace) << "the old line waits below";
  EXPECT_EQ(tip->Waiting(), 0);
  EXPECT_TRUE(tip->Closing()) << "nothing more to show";
  StepFrames(40);
  EXPECT_FALSE(tip->Closing());
  EXPECT_EQ(second->text(), "") << "the closed bubble is empty";
  EXPECT_EQ(At(second), Tip::kParkedPlace);
}

// With a single notice the bubble starts to close once it has opened, so 20 frames are enough to
// catch it closing.
TEST_F(BubbleNoticeTest, ANoticeArrivingWhileTheBubbleClosesSlidesInInstead) {
  Notice("The east gate is open.");
  StepFrames(20);
  ASSERT_TRUE(tip->Closing());
  Notice("Caravans leave at dawn.");
  // No frame has been stepped since the notice, so the closing must be called off within the
  // dispatch itself.
  EXPECT_FALSE(tip->Closing());
  StepFrames(60);
  // The new text comes in on the second line because the first still holds the earlier notice.
  EXPECT_EQ(second->text(), "Caravans leave at dawn.");
  EXPECT_EQ(At(second), Tip::kShownPlace);
}

TEST_F(BubbleNoticeTest, ATextOfTwoLinesMakesTheBubbleOneStepTaller) {
  // The height is set by hand before the notice arrives: 40 is two lines of 20, one more than the
  // bubble's 56 allows for, so one kLineStep is added.
  first->SetHeight(40);  // as a label grows with its text
  Notice("A notice long enough for two lines.");
  EXPECT_EQ(bubble->height(), 56 + Tip::kLineStep);
}

}  // namespace
}  // namespace vt::resources::testing
