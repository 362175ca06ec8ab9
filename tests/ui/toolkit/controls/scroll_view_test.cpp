#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_center_on_child.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_event_trigger.h"
#include "ui/toolkit/controls/ui_scroll_bar.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/quad_widget.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

class ScrollViewTest : public UITest {
 protected:
  // A vertical view 400 x 300 at the centre with `rows` rows of 60 under it, the first at the top.
  void MakeView(int rows, UIScrollView::Movement movement = UIScrollView::Movement::Vertical) {
    Ref<engine::SceneObject> go = AddObject("view");
    panel = go->AddComponent<UIPanel>();
    panel->SetDepth(1);
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 400, 300});
    panel->SetClipSoftness({0, 0});
    view = go->AddComponent<UIScrollView>();
    view->movement = movement;
    Ref<engine::SceneObject> content = AddObject("content", go.Get());
    contentGo = content;
    Ptr<engine::Material> mat = MakeMaterial("rows");
    for (int i = 0; i < rows; ++i) {
      glm::vec2 pos = movement == UIScrollView::Movement::Vertical ? glm::vec2(0, 120 - 60 * i)
                                                                   : glm::vec2(-150 + 100 * i, 0);
      glm::ivec2 size =
          movement == UIScrollView::Movement::Vertical ? glm::ivec2(380, 56) : glm::ivec2(96, 280);
      Ref<QuadWidget> row =
          AddWidget<QuadWidget>("row" + std::to_string(i), pos, size, 2, content.Get(), true);
      row->SetMaterial(mat);
      row->Object().AddComponent<UIDragScrollView>();
      this->rows.push_back(row);
    }
    Step();
  }
  double ViewY() { return panel->GetTransform().LocalPosition().y; }

  Ref<UIPanel> panel;
  Ref<UIScrollView> view;
  Ref<engine::SceneObject> contentGo;
  std::vector<Ref<QuadWidget>> rows;
};

TEST_F(ScrollViewTest, DragMovesTheContentAndMomentumCarriesItOn) {
  MakeView(20);
  int stopped = 0;
  view->onStoppedMoving = Unbound<void()>([&] { ++stopped; });
  glm::vec2 p = ScreenPointOf(*rows[2]);
  Player().Drag(p, p + glm::vec2(0, 120), 4);
  double atRelease = ViewY();
  // The first step only starts the drag; the rest moves the content.
  EXPECT_GT(atRelease, 60);
  // The clip window stays where it was on the screen.
  EXPECT_NEAR(panel->clipOffset().y, -atRelease, 1e-3);
  StepFrames(10);
  double coasting = ViewY();
  EXPECT_GT(coasting, atRelease + 5);
  StepFrames(240);
  EXPECT_EQ(stopped, 1);
  double rest = ViewY();
  StepFrames(10);
  EXPECT_EQ(ViewY(), rest);
}

// A row's button has a collider of its own and no drag-scroll component: a drag that starts on
// it still moves the list (and is no click), a tap on it is a click, and a button that listens
// for drags itself keeps them.
TEST_F(ScrollViewTest, ADragThatStartsOnARowsButtonMovesTheView) {
  MakeView(20);
  auto addButton = [&](int row) {
    Ref<QuadWidget> button = AddWidget<QuadWidget>("button" + std::to_string(row), {0, 0},
                                                   {120, 40}, 3, &rows[row]->Object(), true);
    button->SetMaterial(MakeMaterial("button"));
    return button->Object().AddComponent<UIEventTrigger>();
  };
  Ref<UIEventTrigger> tapped = addButton(2);
  Ref<UIEventTrigger> dragger = addButton(1);
  int clicks = 0;
  int drags = 0;
  EventDelegate::Add(tapped->onClick, Unbound<void()>([&] { ++clicks; }));
  EventDelegate::Add(dragger->onDrag, Unbound<void()>([&] { ++drags; }));
  Step();

  glm::vec2 p = ScreenPointOf(*tapped->GetComponent<QuadWidget>());
  Player().Tap(p.x, p.y);
  EXPECT_EQ(clicks, 1);
  // The tap's release settles the rows inside the edges first.
  StepFrames(120);

  glm::vec2 q = ScreenPointOf(*dragger->GetComponent<QuadWidget>());
  double before = ViewY();
  Player().Drag(q, q + glm::vec2(0, 120), 4);
  EXPECT_GT(drags, 0);
  EXPECT_EQ(ViewY(), before);

  Player().Drag(p, p + glm::vec2(0, 120), 4);
  EXPECT_GT(ViewY(), before + 60);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, PullingPastTheEdgeSpringsBack) {
  MakeView(20);
  glm::vec2 p = ScreenPointOf(*rows[2]);
  // Downwards from the top: the first row leaves the top edge.
  Player().Drag(p, p + glm::vec2(0, -150), 5);
  EXPECT_LT(ViewY(), -10);
  StepFrames(180);
  // The rows end 2 below the clip's top edge, so the content rests 2 up.
  EXPECT_NEAR(ViewY(), 2, 1e-3);
  EXPECT_FALSE(view->GetComponent<SpringPanel>()->Enabled());
}

TEST_F(ScrollViewTest, WheelScrollsAndBreakShouldMoveStopsADrag) {
  MakeView(20);
  glm::vec2 p = ScreenPointOf(*rows[2]);
  InputSystem().InjectMouseMove(p);
  Step();
  InputSystem().InjectScroll({0, -3});
  StepFrames(60);
  EXPECT_GT(ViewY(), 5);
  Player().Press(p.x, p.y);
  double before = ViewY();
  view->BreakShouldMove();
  InputSystem().InjectMouseMove(p + glm::vec2(0, 100));
  Step();
  EXPECT_EQ(ViewY(), before);
  Player().Release(p.x, p.y + 100);
}

// The wheel moves the list under the pointer wherever it points inside the list: on a gap where
// a row is missing (nothing there takes input) and on a row's own button.
TEST_F(ScrollViewTest, TheWheelScrollsTheListUnderThePointer) {
  MakeView(20);
  Ref<QuadWidget> button =
      AddWidget<QuadWidget>("button", {0, 0}, {120, 40}, 3, &rows[4]->Object(), true);
  button->SetMaterial(MakeMaterial("button"));
  const glm::vec2 gap = ScreenPointOf(*rows[2]);
  const glm::vec2 onButton = ScreenPointOf(*button);
  rows[2]->Object().SetActive(false);
  Step();
  for (glm::vec2 p : {gap, onButton}) {
    SCOPED_TRACE(p.y);
    InputSystem().InjectMouseMove(p);
    Step();
    const double before = ViewY();
    InputSystem().InjectScroll({0, -1});
    StepFrames(60);
    EXPECT_GT(ViewY(), before + 5);
  }
}

// A row added under a view already measured (a stack that comes into an open bag) is reached by
// the wheel: it scrolls to the new last row, not to the old one.
TEST_F(ScrollViewTest, TheWheelReachesARowAddedWhileTheViewShows) {
  MakeView(8);
  const glm::vec2 p = ScreenPointOf(*rows[1]);
  InputSystem().InjectMouseMove(p);
  Step();
  InputSystem().InjectScroll({0, -20});
  StepFrames(120);
  // Eight rows of 60 run 476 down from 2 above the clip's top: the last one ends at its bottom.
  EXPECT_NEAR(ViewY(), 476 - 300, 4);
  Ref<QuadWidget> added =
      AddWidget<QuadWidget>("row8", {0, 120 - 60 * 8}, {380, 56}, 2, contentGo.Get(), true);
  added->SetMaterial(MakeMaterial("rows"));
  Step();
  InputSystem().InjectScroll({0, -20});
  StepFrames(120);
  EXPECT_NEAR(ViewY(), 536 - 300, 4);
}

TEST_F(ScrollViewTest, ScrollBarShowsThePlaceAndScrollsTheView) {
  Ref<QuadWidget> track = AddWidget<QuadWidget>("track", {300, 0}, {20, 300}, 3, nullptr, true);
  track->SetMaterial(MakeMaterial("track"));
  Ref<QuadWidget> thumb = AddWidget<QuadWidget>("thumb", {300, 0}, {20, 20}, 4, nullptr);
  thumb->SetMaterial(MakeMaterial("thumb"));
  Ref<UIScrollBar> bar = track->Object().AddComponent<UIScrollBar>();
  bar->mBG = track;
  bar->mFG = thumb;
  bar->mFill = UIProgressBar::FillDirection::TopToBottom;
  MakeView(20);
  view->verticalScrollBar = bar;
  view->ResetPosition();
  Step();
  Step();
  // 300 of 1196 rows' height shows: the thumb is a quarter of the track, at its top.
  EXPECT_NEAR(bar->barSize(), 300.0f / 1196, 0.01);
  EXPECT_NEAR(bar->value(), 0, 0.01);
  EXPECT_NEAR(thumb->GetTransform().LocalPosition().y, 150 - thumb->height() / 2.0, 1);
  // Dragging the thumb to the bottom of the track scrolls to the end.
  glm::vec2 from = ScreenPointOf(*thumb);
  glm::vec2 to = ScreenPointOf(*track) - glm::vec2(0, 200);
  Player().Drag(from, to, 5);
  EXPECT_NEAR(bar->value(), 1, 0.01);
  // The rows run 1196 down from 2 above the clip's top: the last one ends at its bottom.
  EXPECT_NEAR(ViewY(), 1196 - 300, 4);
}

TEST_F(ScrollViewTest, SetBoundsOverridesTheComputedBoundsUntilReset) {
  MakeView(20);
  Bounds fixed;
  fixed.SetMinMax({-200, -1000, 0}, {200, 150, 0});
  view->SetBounds(fixed);
  EXPECT_EQ(view->bounds().min().y, -1000);
  view->ResetBounds();
  EXPECT_NEAR(view->bounds().min().y, 120 - 60 * 19 - 28, 1e-3);
}

// A view asked for its bounds while its content is hidden (a screen loading before it opens)
// measures the content once it shows, and holds it within them.
TEST_F(ScrollViewTest, BoundsMeasuredWhileTheContentIsHiddenFollowItOnceItShows) {
  MakeView(20);
  contentGo->SetActive(false);
  view->ResetBounds();
  EXPECT_EQ(view->bounds().size(), glm::vec3(0));
  contentGo->SetActive(true);
  EXPECT_NEAR(view->bounds().min().y, 120 - 60 * 19 - 28, 1e-3);
  view->MoveRelative({0, -30, 0});
  EXPECT_TRUE(view->RestrictWithinBounds(true));
  EXPECT_NEAR(ViewY(), 2, 1e-3);
}

TEST_F(ScrollViewTest, RestrictWithinBoundsIgnoresTinyOffsets) {
  MakeView(20);
  // The rows end 2 below the clip's top edge: the first restriction moves them up by 2.
  EXPECT_TRUE(view->RestrictWithinBounds(true));
  EXPECT_NEAR(ViewY(), 2, 1e-3);
  view->MoveRelative({0, -0.2f, 0});
  EXPECT_FALSE(view->RestrictWithinBounds(true));
  view->MoveRelative({0, -30, 0});
  EXPECT_TRUE(view->RestrictWithinBounds(true));
  EXPECT_NEAR(ViewY(), 2, 1e-3);
}

TEST_F(ScrollViewTest, SpringPanelCallsItsFinishOnceWithCurrentSet) {
  MakeView(20);
  int calls = 0;
  bool sawCurrent = false;
  auto first = Unbound<void()>([&] { ADD_FAILURE() << "replaced callback ran"; });
  SpringPanel::Begin(panel->Object(), {0, 200, 0}, 8, false, first);
  Ref<SpringPanel> sp = SpringPanel::Begin(
      panel->Object(), {0, 100, 0}, 8, false, Unbound<void()>([&] {
        ++calls;
        sawCurrent = SpringPanel::current == Ref<SpringPanel>(panel->GetComponent<SpringPanel>());
      }));
  StepFrames(300);
  EXPECT_NEAR(ViewY(), 100, 1e-3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sawCurrent);
  EXPECT_FALSE(sp->Enabled());
}

TEST_F(ScrollViewTest, CenterOnChildStepsToTheNeighbour) {
  MakeView(6, UIScrollView::Movement::Horizontal);
  Ref<UICenterOnChild> center = contentGo->AddComponent<UICenterOnChild>();
  Ref<engine::SceneObject> centered;
  center->onCenter = Unbound<void(const Ref<engine::SceneObject>&)>(
      [&](const Ref<engine::SceneObject>& go) { centered = go; });
  StepFrames(120);
  // Children lie 100 apart from -150: the one at -50 or 50 is nearest the centre.
  Ref<engine::SceneObject> first = centered;
  ASSERT_TRUE(first);
  int index = center->centeredIndex();
  center->MoveRight();
  StepFrames(120);
  EXPECT_EQ(center->centeredIndex(), index + 1);
  EXPECT_EQ(center->totalChildren(), 6);
  glm::dvec3 world = centered->GetTransform().Position();
  glm::dvec3 mid = panel->GetTransform().TransformPoint(
      glm::dvec3(panel->finalClipRegion().x, panel->finalClipRegion().y, 0));
  EXPECT_NEAR(world.x, mid.x, 2.0 / 720);
}

TEST_F(ScrollViewTest, WrapContentRecyclesItsChildren) {
  MakeView(8);
  Ref<UIWrapContent> wrap = contentGo->AddComponent<UIWrapContent>();
  wrap->itemSize = 60;
  wrap->cullContent = false;
  std::vector<int> realIndices;
  wrap->onInitializeItem = Unbound<void(const Ref<engine::SceneObject>&, int, int)>(
      [&](const Ref<engine::SceneObject>&, int, int real) { realIndices.push_back(real); });
  Step();
  // Ten rows down: every child lies within half the list's length of the view's centre, and
  // each was told its row there.
  std::map<const engine::SceneObject*, int> told;
  wrap->onInitializeItem = Unbound<void(const Ref<engine::SceneObject>&, int, int)>(
      [&](const Ref<engine::SceneObject>& go, int, int real) { told[go.Get()] = real; });
  for (int step = 0; step < 10; ++step) view->MoveRelative({0, 60, 0});
  double centre = -ViewY();
  EXPECT_GE(told.size(), 5u);
  for (const Ref<engine::Transform>& t : wrap->children()) {
    double y = t->LocalPosition().y;
    EXPECT_LE(std::abs(y - centre), 240 + 1e-3) << y;
    if (told.count(&t->Object()))
      EXPECT_EQ(told[&t->Object()], static_cast<int>(std::lround(y / 60)));
  }
}

}  // namespace
}  // namespace vt::ui::testing
