/*
 * Drives a scrolling text line frame by frame and reads back its label's pivot and x position. The
 * fixture builds the clip panel and the label before the component is added, then each test shows
 * a text at a set width and steps frames. The width against the 300 wide panel decides between
 * standing still and running.
 */
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/components/widgets/label_scroll_view.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui::testing {
namespace {

// A notice line of a screen: the label inside a clipping panel 300 wide.
class LabelScrollViewTest : public ComponentTest {
 protected:
  void SetUp() override {
    OpenScreen<VTSceneViewerNoneResponse>(69902, [this](vt::testing::ScreenBuilder& b) {
      Ref<engine::SceneObject> clip = b.Node(LabelScrollView::ClipPanel);
      panel = clip->AddComponent<UIPanel>();
      panel->SetBaseClipRegion({0, 0, kClipWidth, 40});
      label = b.Label(LabelScrollView::Label, "", {0, 0}, clip.Get());
      line = b.Root().AddComponent<LabelScrollView>();
    });
  }
  // A text the label shows `width` units wide.
  void Show(const std::string& text, int width) {
    // The width is in place before SetValue, so the line finds it when it takes the text.
    label->SetOverflowMethod(UILabel::Overflow::ShrinkContent);
    label->SetWidth(width);
    line->SetValue(text);
  }
  static constexpr float kClipWidth = 300;
  Ref<UIPanel> panel;
  Ref<UILabel> label;
  Ref<LabelScrollView> line;
};

TEST_F(LabelScrollViewTest, AShortTextStandsStillInTheMiddle) {
  Show("Wei", 200);
  StepFrames(60);
  EXPECT_EQ(label->pivot(), Pivot::Center);
  EXPECT_EQ(label->GetTransform().LocalPosition().x, 0);
  EXPECT_EQ(line->value(), "Wei");
}

TEST_F(LabelScrollViewTest, AWideTextRunsLeftAndStartsAgainAndANewTextStopsIt) {
  const float width = kClipWidth;  // not narrower than the panel: it runs
  Show("The passes of Hanzhong are held against the northern army", static_cast<int>(width));
  EXPECT_EQ(label->pivot(), Pivot::Left);
  StepFrames(60);  // one second: 40 units
  EXPECT_NEAR(label->GetTransform().LocalPosition().x, -40, 2);
  const float end = width - kClipWidth * 0.5f + LabelScrollView::kRunOver;
  EXPECT_EQ(end, 300) << "300 - 150 + 150";
  // At 40 units a second the remaining 300 - 40 = 260 units take 6.5 seconds, or 390 frames; the
  // 30 extra frames take the text past the end and a little into its next run.
  StepFrames(static_cast<int>((end - 40) / LabelScrollView::kSpeed * 60) + 30);
  EXPECT_GT(label->GetTransform().LocalPosition().x, -40) << "back near the start after a run";
  Show("Shu", 100);
  StepFrames(30);
  EXPECT_EQ(label->pivot(), Pivot::Center);
  EXPECT_EQ(label->GetTransform().LocalPosition().x, 0);
}

}  // namespace
}  // namespace vt::ui::testing
