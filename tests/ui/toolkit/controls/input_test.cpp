/*
 * Drives simulated pointer, touch and key input through the input camera and checks which object
 * receives which event. A test places widgets, steps a frame, turns a widget's position into a
 * screen point and lets the player act there; an EventLog or an onClick counter on the object then
 * shows what arrived. The later tests do the same with toggles and sliders, reading their values
 * and the alpha of their marks. The input locks and the selection are static state of UICamera,
 * shared by all its cameras, so a test that sets a lock clears it again before it ends.
 */
#include <gtest/gtest.h>

#include "engine/input/collider.h"
#include "ui/toolkit/controls/ui_button.h"
#include "ui/toolkit/controls/ui_slider.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_layout.h"
#include "ui/toolkit/quad_widget.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

// Counts the events the input camera sends to its object.
class EventLog : public engine::Component, public IUIEventReceiver {
 public:
  int presses = 0, releases = 0, clicks = 0, doubleClicks = 0, dragStarts = 0, drags = 0,
      dragEnds = 0, drops = 0, hovers = 0, selects = 0, scrolls = 0, keys = 0;
  glm::vec2 dragged{0};
  void OnPress(bool down) override { ++(down ? presses : releases); }
  void OnClick() override { ++clicks; }
  void OnDoubleClick() override { ++doubleClicks; }
  void OnDragStart() override { ++dragStarts; }
  void OnDrag(glm::vec2 d) override {
    ++drags;
    // The sum of the deltas lets a test compare the whole distance reported with the distance the
    // pointer moved.
    dragged += d;
  }
  void OnDragEnd() override { ++dragEnds; }
  void OnDrop(const Ref<engine::SceneObject>&) override { ++drops; }
  // Only the pointer's arrival is counted, not its leaving; OnSelect counts gains alone in the
  // same way.
  void OnHover(bool over) override { hovers += over ? 1 : 0; }
  void OnSelect(bool selected) override { selects += selected ? 1 : 0; }
  void OnScroll(float) override { ++scrolls; }
  void OnKey(engine::KeyCode) override { ++keys; }
};

// Builds the targets the tests aim at. Box gives a 100 x 60 quad with its own material, so a point
// up to 50 units to the side of its centre is still on it; Button adds a UIButton to such a quad.
class InputTest : public UITest {
 protected:
  Ref<QuadWidget> Box(const char* name, glm::vec2 pos, int depth = 1,
                      engine::SceneObject* parent = nullptr) {
    Ref<QuadWidget> w = AddWidget<QuadWidget>(name, pos, {100, 60}, depth, parent, true);
    w->SetMaterial(MakeMaterial(name));
    return w;
  }
  Ref<UIButton> Button(const char* name, glm::vec2 pos, int* clicks) {
    Ref<QuadWidget> w = Box(name, pos);
    Ref<UIButton> b = w->Object().AddComponent<UIButton>();
    // The pointer is kept by the callback, so the counter must live as long as the button can
    // still be clicked.
    EventDelegate::Add(b->onClick, Unbound<void()>([clicks] { ++*clicks; }));
    return b;
  }
};

TEST_F(InputTest, TapClicksTheButtonUnderThePointerOnly) {
  int left = 0, right = 0;
  Ref<UIButton> a = Button("left", {-200, 0}, &left);
  Ref<UIButton> b = Button("right", {200, 0}, &right);
  Step();
  glm::vec2 p = ScreenPointOf(*a->Object().GetComponent<UIWidget>());
  Player().Tap(p.x, p.y);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 0);
  // Between the buttons nothing is hit.
  Player().Tap(640, 360);
  EXPECT_EQ(left + right, 1);
  // The second button is tapped by touch, so the check covers both ways of pointing.
  Player().UseTouch(true);
  glm::vec2 q = ScreenPointOf(*b->Object().GetComponent<UIWidget>());
  Player().Tap(q.x, q.y);
  EXPECT_EQ(right, 1);
}

// A pointer at rest over panels that stand still is not looked under again every frame; once a
// widget comes under it, it is, within a tenth of a second, and the newcomer takes the hover.
// Panels that change every frame have it looked under a few times a second, not every frame.
TEST_F(InputTest, ARestingPointerIsLookedUnderAgainOnlyWhenThePanelsChange) {
  Ref<QuadWidget> under = Box("under", {-200, 0}, 1);
  Ref<EventLog> first = under->Object().AddComponent<EventLog>();
  Step();
  glm::vec2 p = ScreenPointOf(*under);
  Player().MoveTo(p.x, p.y);
  EXPECT_EQ(first->hovers, 1);
  Step();
  // The baseline is taken after the hover has settled; ten frames in which nothing changes must
  // then add no search at all.
  const int searches = PointerSearchCount();
  for (int frame = 0; frame < 10; ++frame) Step();
  EXPECT_EQ(PointerSearchCount(), searches);
  Ref<QuadWidget> over = Box("over", {-200, 0}, 5);
  Ref<EventLog> second = over->Object().AddComponent<EventLog>();
  // One long frame lets the tenth of a second between searches run out, so the newcomer is found
  // without many short steps.
  Step(0.1);
  Step();
  EXPECT_EQ(second->hovers, 1);
  // A widget that moves every frame, beside the pointer: the panels change every frame.
  Ref<QuadWidget> marcher = Box("marcher", {200, 0}, 1);
  const int before = PointerSearchCount();
  for (int frame = 0; frame < 60; ++frame) {
    marcher->Object().GetTransform().SetLocalPosition({200 + frame, 0, 0});
    Step();
  }
  // Eleven searches in 60 frames is fewer than one frame in five, though the panels change in each
  // of them. The lower bound shows that the searching goes on and is only spaced out.
  EXPECT_LE(PointerSearchCount() - before, 11) << "a search every tenth of a second at most";
  EXPECT_GE(PointerSearchCount() - before, 5);
  // A press under the resting pointer still goes to what lies there now.
  Player().Press(p.x, p.y);
  Player().Release(p.x, p.y);
  EXPECT_EQ(second->presses, 1);
  EXPECT_EQ(first->presses, 0);
}

TEST_F(InputTest, TheDeeperWidgetTakesTheTap) {
  Ref<QuadWidget> under = Box("under", {0, 0}, 1);
  Ref<QuadWidget> over = Box("over", {20, 0}, 5);
  Ref<EventLog> underLog = under->Object().AddComponent<EventLog>();
  Ref<EventLog> overLog = over->Object().AddComponent<EventLog>();
  Step();
  // The centre of the lower box is covered by both: the upper one, shifted by 20, spans -30 to 70.
  // Depth 5 against 1 therefore decides, not position.
  glm::vec2 p = ScreenPointOf(*under);
  Player().Tap(p.x, p.y);
  EXPECT_EQ(overLog->clicks, 1);
  EXPECT_EQ(underLog->clicks, 0);
  EXPECT_EQ(overLog->presses, 1);
  EXPECT_EQ(overLog->releases, 1);
  // A tap also selects what it hits, which is what later sends key presses to that object.
  EXPECT_EQ(UICamera::selectedObject(), Ref<engine::SceneObject>(&over->Object()));
}

// A control without a widget of its own is as deep as the deepest widget it draws; a button
// inside it, drawn less deep than the title over the ground, still takes the tap on itself, and
// the ground takes the taps beside it.
TEST_F(InputTest, AButtonInsideAGroundWithoutAWidgetTakesItsOwnTap) {
  Ref<engine::SceneObject> ground = AddObject("ground");
  ground->AddComponent<engine::BoxCollider>()->size = glm::vec3(600, 400, 0);
  Ref<EventLog> groundLog = ground->AddComponent<EventLog>();
  Box("back", {0, 0}, 1, ground.Get())->SetDimensions(600, 400);
  // The title is the deepest widget drawn under the ground, so it gives the ground a depth of 8,
  // while the button below has only 3. Comparing depths alone would hand the button's taps to the
  // ground.
  Ref<QuadWidget> title = AddWidget<QuadWidget>("title", {0, 150}, {300, 40}, 8, ground.Get());
  title->SetMaterial(MakeMaterial("title"));
  int clicks = 0;
  Ref<QuadWidget> buttonBox = Box("button", {150, -100}, 3, ground.Get());
  EventDelegate::Add(buttonBox->Object().AddComponent<UIButton>()->onClick,
                     Unbound<void()>([&clicks] { ++clicks; }));
  Step();
  glm::vec2 p = ScreenPointOf(*buttonBox);
  Player().Tap(p.x, p.y);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(groundLog->clicks, 0);
  glm::vec2 beside = ScreenPointOf(*title);
  // 100 pixels below the title's centre is y = 50 in the ground, well inside its 400 of height and
  // clear of the button, which spans -130 to -70.
  Player().Tap(beside.x, beside.y - 100);
  EXPECT_EQ(groundLog->clicks, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ACameraDrawnOnTopTakesThePointerFirst) {
  constexpr int kTopLayer = 6;
  // Depth 50 is far above the other box's 1, so the upper box can win only if the order of the
  // cameras is decided before the depth of widgets.
  Ref<QuadWidget> below = Box("below", {0, 0}, 50);
  Ref<EventLog> belowLog = below->Object().AddComponent<EventLog>();
  Ref<engine::SceneObject> topGo = Scene().CreateObject("Top Camera", &Root().GetTransform());
  topGo->SetLayer(kTopLayer);
  Ref<engine::Camera> top = topGo->AddComponent<engine::Camera>();
  top->SetOrthographic(true);
  top->SetOrthographicSize(1);
  top->SetNearClipPlane(-10);
  top->SetFarClipPlane(10);
  // This camera sees its own layer alone, so the dialog and the box inside it are both put on that
  // layer.
  top->SetCullingMask(1u << kTopLayer);
  top->SetDepth(5);
  topGo->AddComponent<UICamera>();
  Ref<engine::SceneObject> dialog = Scene().CreateObject("dialog", &Root().GetTransform());
  dialog->SetLayer(kTopLayer);
  dialog->AddComponent<UIPanel>();
  Ref<QuadWidget> above = Box("above", {0, 0}, 1, dialog.Get());
  above->Object().SetLayer(kTopLayer);
  Ref<EventLog> aboveLog = above->Object().AddComponent<EventLog>();
  Step();
  glm::vec2 p = ScreenPointOf(*below);
  Player().Tap(p.x, p.y);
  EXPECT_EQ(aboveLog->clicks, 1);
  EXPECT_EQ(belowLog->clicks, 0);
}

TEST_F(InputTest, DragPastTheThresholdIsNoClick) {
  Ref<QuadWidget> box = Box("box", {0, 0});
  Ref<EventLog> log = box->Object().AddComponent<EventLog>();
  Step();
  glm::vec2 p = ScreenPointOf(*box);
  // 40 pixels from the centre is still on the box, which reaches 50 to each side. The missing
  // click thus comes from the drag, not from the pointer having left the box.
  Player().Drag(p, p + glm::vec2(40, 0), 4);
  EXPECT_EQ(log->dragStarts, 1);
  EXPECT_GE(log->drags, 1);
  // The reported deltas add up to the full distance: what was covered before the drag started is
  // not lost.
  EXPECT_FLOAT_EQ(log->dragged.x, 40);
  EXPECT_EQ(log->dragEnds, 1);
  EXPECT_EQ(log->clicks, 0);
}

TEST_F(InputTest, TwoQuickTapsMakeADoubleClick) {
  Ref<QuadWidget> box = Box("box", {0, 0});
  Ref<EventLog> log = box->Object().AddComponent<EventLog>();
  Step();
  glm::vec2 p = ScreenPointOf(*box);
  Player().Tap(p.x, p.y);
  Player().Tap(p.x, p.y);
  // The second tap counts as a click of its own and as a double click as well.
  EXPECT_EQ(log->clicks, 2);
  EXPECT_EQ(log->doubleClicks, 1);
}

TEST_F(InputTest, EachLockStopsAllInputUntilCleared) {
  int clicks = 0;
  Ref<UIButton> button = Button("button", {0, 0}, &clicks);
  Ref<EventLog> log = button->Object().AddComponent<EventLog>();
  int custom = 0;
  UICamera::onCustomInput += Unbound<void()>([&] { ++custom; });
  Step();
  glm::vec2 p = ScreenPointOf(*button->Object().GetComponent<UIWidget>());
  // Each lock is set by itself, which shows that any one of the three is enough to stop input.
  void (*setters[])(bool) = {&UICamera::SetIsLockBySys, &UICamera::SetIsLockByGuide,
                             &UICamera::SetIsLockByNet};
  for (auto set : setters) {
    set(true);
    // The count is taken once the lock is on, so calls from earlier frames do not matter; the
    // custom input hook must stay silent too.
    int customBefore = custom;
    Player().Tap(p.x, p.y);
    Player().Drag(p, p + glm::vec2(60, 0), 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log->presses, 0);
    EXPECT_EQ(log->dragStarts, 0);
    EXPECT_EQ(custom, customBefore);
    set(false);
  }
  // With the locks cleared one tap gives exactly one click, so the taps made under the locks were
  // dropped and not kept for later.
  Player().Tap(p.x, p.y);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, LockSetDuringAPressWithholdsTheRelease) {
  Ref<QuadWidget> box = Box("box", {0, 0});
  Ref<EventLog> log = box->Object().AddComponent<EventLog>();
  Step();
  glm::vec2 p = ScreenPointOf(*box);
  Player().Press(p.x, p.y);
  EXPECT_EQ(log->presses, 1);
  // The lock falls between press and release, so the object has seen a press whose release never
  // comes. A receiver cannot count on getting the two in pairs.
  UICamera::SetIsLockByNet(true);
  Player().Release(p.x, p.y);
  EXPECT_EQ(log->releases, 0);
  EXPECT_EQ(log->clicks, 0);
  UICamera::SetIsLockByNet(false);
}

TEST_F(InputTest, AFingerThatWentDownDuringALockIsNeverSeen) {
  Ref<QuadWidget> box = Box("box", {0, 0});
  Ref<EventLog> log = box->Object().AddComponent<EventLog>();
  Step();
  glm::vec2 p = ScreenPointOf(*box);
  UICamera::SetIsLockBySys(true);
  // The touch phases are injected one by one, because the lock has to cover the finger's start and
  // be gone before it moves.
  InputSystem().InjectTouch(1, engine::TouchPhase::Began, p);
  Step();
  UICamera::SetIsLockBySys(false);
  // The first phase seen without the lock is a move of a finger the camera does not know. It must
  // not be taken for a new press, nor its end for a click.
  InputSystem().InjectTouch(1, engine::TouchPhase::Moved, p + glm::vec2(1, 0));
  Step();
  InputSystem().InjectTouch(1, engine::TouchPhase::Ended, p);
  StepFrames(2);
  EXPECT_EQ(log->presses, 0);
  EXPECT_EQ(log->clicks, 0);
  // The next finger works.
  Player().UseTouch(true);
  Player().Tap(p.x, p.y);
  EXPECT_EQ(log->clicks, 1);
}

TEST_F(InputTest, KeysGoToTheSelectionUnlessLocked) {
  Ref<QuadWidget> bg = AddWidget<QuadWidget>("bg", {0, 0}, {400, 40}, 1, nullptr, true);
  bg->SetMaterial(MakeMaterial("bg"));
  Ref<UISlider> slider = bg->Object().AddComponent<UISlider>();
  slider->mBG = bg;
  slider->numberOfSteps = 5;
  Step();
  glm::vec2 c = ScreenPointOf(*bg);
  // The bar is 400 wide, so this is its left end: the tap sets the value to 0 and also selects the
  // slider, which the keys need.
  Player().Tap(c.x - 200, c.y);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  Player().Key(engine::KeyCode::Right);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  UICamera::SetIsLockByGuide(true);
  Player().Key(engine::KeyCode::Right);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  UICamera::SetIsLockByGuide(false);
  Player().Key(engine::KeyCode::Right);
  // Five steps are 0.25 apart. The key pressed under the lock is lost: the value goes from 0.25 to
  // 0.5, not to 0.75.
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(InputTest, SelectingTheSelectedObjectAgainSendsNothing) {
  Ref<QuadWidget> box = Box("box", {0, 0});
  Ref<EventLog> log = box->Object().AddComponent<EventLog>();
  Ref<engine::SceneObject> go(&box->Object());
  UICamera::SetSelectedObject(go);
  UICamera::SetSelectedObject(go);
  // The log is read without a Step in between, so the select event is sent within the call itself.
  EXPECT_EQ(log->selects, 1);
}

TEST_F(InputTest, ToggleGroupChecksOneAtATime) {
  std::vector<Ref<UIToggle>> toggles;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    Ref<QuadWidget> w = Box("tab", {-300.0f + 300 * i, 0});
    Ref<QuadWidget> mark = AddWidget<QuadWidget>("mark", {0, 0}, {20, 20}, 2, &w->Object());
    Ref<UIToggle> t = w->Object().AddComponent<UIToggle>();
    t->group = 3;
    t->activeSprite = mark;
    // Marks switch at once, so their alpha can be checked right after the tap without waiting for
    // a fade.
    t->instantTween = true;
    t->startsActive = i == 0;
    EventDelegate::Add(t->onChange, Unbound<void()>([&changes, i] { ++changes[i]; }));
    toggles.push_back(t);
  }
  Step();
  EXPECT_TRUE(toggles[0]->value());
  EXPECT_EQ(toggles[0]->activeSprite->alpha(), 1);
  EXPECT_EQ(toggles[1]->activeSprite->alpha(), 0);
  glm::vec2 p = ScreenPointOf(*toggles[2]->Object().GetComponent<UIWidget>());
  Player().Tap(p.x, p.y);
  EXPECT_FALSE(toggles[0]->value());
  EXPECT_FALSE(toggles[1]->value());
  EXPECT_TRUE(toggles[2]->value());
  // The first toggle is checked at the start and unchecked by the tap, yet reports once in all;
  // the middle one never changes and stays at 0.
  EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(toggles[2]->activeSprite->alpha(), 1);
  EXPECT_EQ(toggles[0]->activeSprite->alpha(), 0);
  // Tapping the checked one again cannot uncheck it.
  Player().Tap(p.x, p.y);
  EXPECT_TRUE(toggles[2]->value());
  EXPECT_EQ(UIToggle::GetActiveToggle(3), toggles[2]);
}

TEST_F(InputTest, AToggleFadesItsMarkInAfterItsFirstFrame) {
  std::vector<Ref<UIToggle>> toggles;
  for (int i = 0; i < 2; ++i) {
    Ref<QuadWidget> w = Box("tab", {-300.0f + 300 * i, 0});
    Ref<QuadWidget> mark = AddWidget<QuadWidget>("mark", {0, 0}, {20, 20}, 2, &w->Object());
    mark->SetMaterial(MakeMaterial("mark"));
    Ref<UIToggle> t = w->Object().AddComponent<UIToggle>();
    t->group = 5;
    t->activeSprite = mark;
    t->startsActive = i == 0;
    toggles.push_back(t);
  }
  // The toggles are past their first frame before the tap, so the change of marks is a fade and
  // not the setting of the initial state.
  StepFrames(3);
  glm::vec2 p = ScreenPointOf(*toggles[1]->Object().GetComponent<UIWidget>());
  Player().Tap(p.x, p.y);
  StepFrames(20);
  Ref<UIWidget> shown = toggles[1]->activeSprite;
  Ref<UIWidget> hidden = toggles[0]->activeSprite;
  EXPECT_EQ(shown->alpha(), 1);
  EXPECT_EQ(hidden->alpha(), 0);
  ASSERT_FALSE(shown->geometry.cols.empty()) << "the faded-in mark is drawn";
  // The vertex colour is checked besides the widget's alpha, since a fade could reach the widget
  // while its geometry kept the old, transparent colours.
  EXPECT_EQ(shown->geometry.cols[0].a, 1);
  ASSERT_TRUE(shown->drawCall);
}

TEST_F(InputTest, ToggleWithATweenPlaysItByItsState) {
  Ref<QuadWidget> w = Box("check", {0, 0});
  Ref<QuadWidget> glow = AddWidget<QuadWidget>("glow", {0, 0}, {20, 20}, 2, &w->Object());
  Ref<TweenAlpha> fade = glow->Object().AddComponent<TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.2f;
  Ref<UIToggle> t = w->Object().AddComponent<UIToggle>();
  // The toggle has no mark of its own here; checking it plays the tween forwards to 1, and
  // unchecking plays it back to 0.
  t->tween = fade;
  Step();
  glm::vec2 p = ScreenPointOf(*w);
  Player().Tap(p.x, p.y);
  EXPECT_TRUE(t->value());
  StepFrames(30);
  EXPECT_FLOAT_EQ(glow->alpha(), 1);
  Player().Tap(p.x, p.y);
  EXPECT_FALSE(t->value());
  StepFrames(30);
  EXPECT_FLOAT_EQ(glow->alpha(), 0);
}

TEST_F(InputTest, ToggleSetBeforeStartKeepsItsStateWithPassOnStart) {
  Ref<QuadWidget> w = Box("check", {0, 0});
  Ref<UIToggle> t = w->Object().AddComponent<UIToggle>();
  t->startsActive = true;
  t->PassOnStart();
  // Without PassOnStart, startsActive could check the toggle again in its first frame; the value
  // set by hand has to outlast that Step.
  t->Set(false, false);
  Step();
  EXPECT_FALSE(t->value());
}

TEST_F(InputTest, SliderFollowsThePointerAndSteps) {
  Ref<QuadWidget> bg = AddWidget<QuadWidget>("bg", {0, 0}, {400, 40}, 1, nullptr, true);
  bg->SetMaterial(MakeMaterial("bg"));
  Ref<UISlider> slider = bg->Object().AddComponent<UISlider>();
  slider->mBG = bg;
  slider->numberOfSteps = 5;
  Step();
  glm::vec2 c = ScreenPointOf(*bg);
  // 400 units wide on a 720-unit tall layout of a 720-pixel screen: one unit a pixel.
  Player().Press(c.x + 100, c.y);
  // The bar runs from -200 to 200 about its centre, so (100 + 200) / 400 = 0.75, which is already
  // one of the five steps. The press alone sets it; no release is needed.
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  slider->SetValue(0.6f);
  // A value set from code is rounded as well: 0.6 * 4 = 2.4 goes to step 2, which is 0.5.
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

}  // namespace
}  // namespace vt::ui::testing
