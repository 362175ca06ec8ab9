#include <gtest/gtest.h>

#include "engine/input/collider.h"
#include "screen_fixtures.h"
#include "ui/toolkit/core/ui_event_receiver.h"

namespace vt::ui::testing {
namespace {

class ScreenPlayTest : public vt::testing::ScreenTest {};

// Land under the screens that counts what reaches it.
class Land final : public engine::Component, public IUIEventReceiver {
 public:
  int presses = 0;
  int drags = 0;
  void OnPress(bool isPressed) override { presses += isPressed ? 1 : 0; }
  void OnDrag(glm::vec2) override { ++drags; }
};

// The shape every screen test takes: open, deliver, tap, expect a request and a text.
TEST_F(ScreenPlayTest, AScreenShowsItsMessageAndSendsOnATap) {
  Ref<TimerView> view = OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow());
  Deliver(kCooldownResponse, Cooldown("Forge", 42));
  EXPECT_EQ(TextOf(TimerName), "Forge");
  EXPECT_EQ(TextOf(TimerLeft), "42s");

  Tap(RefreshButton);
  auto request = ExpectRequest<messages::CDTimeRequest>(kCooldownRequest);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->Id(), 7);
  EXPECT_EQ(view->keys, std::vector<int>{RefreshKey});
}

// The same play with the server's side from a scenario of the scripted peer.
TEST_F(ScreenPlayTest, TheScenarioAnswersTheRequestsATapSends) {
  UseScenario(R"({"rules": [{"request": 28, "fields": {"Id": 7},
      "send": [{"response": 31, "message": {"Name": "Smithy", "CdTime": 9}}]}]})");
  OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow());
  Tap(RefreshButton);
  Step();
  EXPECT_EQ(TextOf(TimerName), "Smithy");
  EXPECT_EQ(TextOf(TimerLeft), "9s");
}

TEST_F(ScreenPlayTest, MessagesOfOtherTypesOrIdsAreNotBound) {
  Ref<TimerView> view = OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow());
  Deliver(kCooldownResponse, MakePtr<messages::CDTimeRequest>());
  Deliver(static_cast<int16_t>(kCooldownResponse + 1), Cooldown("Other", 1));
  EXPECT_EQ(view->inits, 0);
  EXPECT_EQ(TextOf(TimerName), "");
}

TEST_F(ScreenPlayTest, TheCloseKeyClosesTheScreenAndEndsItsHandlers) {
  Ref<TimerView> view = OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow());
  int before = LiveListeners();
  EXPECT_EQ(before, 1);
  Tap(CloseButton);
  Step();
  EXPECT_FALSE(view) << "a screen without a cache level is destroyed";
  EXPECT_EQ(Screens().Removed(), std::vector<int>{kTimerScene});
  EXPECT_EQ(LiveListeners(), 0);
  Deliver(kCooldownResponse, Cooldown("late", 1));  // reaches nobody, breaks nothing
}

// A screen whose handler leaves the close key to the framework, and one that answers it with a
// slide of its own before its back action, as a chat panel does.
class QuietView : public VTSceneViewer<messages::CDTimeResponse> {
 public:
  void _OnFunction(int keyEvent) override { keys.push_back(keyEvent); }
  std::vector<int> keys;
};

class SlidingView : public QuietView {
 public:
  void _OnFunction(int keyEvent) override {
    QuietView::_OnFunction(keyEvent);
    if (keyEvent == CloseKey) OnBack();
  }
  void OnBack() override {
    if (sliding) return;
    sliding = true;
    StartCoroutineWaitForSeconds(0.5f, [this] { VTSceneViewer::OnBack(); });
  }
  bool sliding = false;
};

TEST_F(ScreenPlayTest, TheCloseKeyClosesAScreenWhoseHandlerLeavesItAndOnlyThatKey) {
  Ref<QuietView> view = OpenScreen<QuietView>(kTimerScene, BuildTimerView, TimerRow());
  Tap(RefreshButton);
  StepFrames(20);
  ASSERT_TRUE(view);
  Tap(CloseButton);
  Step();
  EXPECT_FALSE(view);
  EXPECT_EQ(Screens().Removed(), std::vector<int>{kTimerScene});
}

TEST_F(ScreenPlayTest, AScreenThatAnswersTheCloseKeyItselfClosesOnceInItsOwnTime) {
  Ref<SlidingView> view = OpenScreen<SlidingView>(kTimerScene, BuildTimerView, TimerRow());
  Tap(CloseButton);
  Step();
  ASSERT_TRUE(view) << "the slide is still playing";
  EXPECT_EQ(view->keys, std::vector<int>{CloseKey});
  EXPECT_EQ(Screens().Removed(), std::vector<int>{});
  StepFrames(40);
  EXPECT_FALSE(view);
  EXPECT_EQ(Screens().Removed(), std::vector<int>{kTimerScene});
}

TEST_F(ScreenPlayTest, AButtonLocksItselfFor15FramesAfterATap) {
  Ref<TimerView> view = OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow());
  Tap(RefreshButton);  // two frames
  StepFrames(8);
  Tap(RefreshButton);  // 10 frames after the first: ignored
  StepFrames(4);
  Tap(RefreshButton);  // 16 frames after the first
  EXPECT_EQ(view->keys, (std::vector<int>{RefreshKey, RefreshKey}));
  EXPECT_EQ(TakeRequests().size(), 2u);
}

// A window over a full-screen map takes the taps and drags that fall on its frame, though the
// frame has no collider of its own; the map still hears those beside the window.
TEST_F(ScreenPlayTest, AWindowKeepsTheInputOnItFromTheScreensBelow) {
  constexpr int kMapScene = 69002;
  constexpr int kFrame = 1;
  auto mapRow = MakePtr<data::ScenePrefabItem>();
  mapRow->SetId(kMapScene);
  mapRow->SetFullScreen(true);
  Ref<Land> land;
  OpenScreen<TimerView>(
      kMapScene,
      [&](vt::testing::ScreenBuilder& b) {
        Ref<UISprite> ground = b.Sprite(kFrame, "white");
        ground->SetDimensions(1280, 720);
        ground->Object().AddComponent<engine::BoxCollider>();
        land = ground->Object().AddComponent<Land>();
      },
      mapRow);
  Ref<TimerView> window = OpenScreen<TimerView>(
      kTimerScene,
      [](vt::testing::ScreenBuilder& b) {
        // Drawn over the map, as the screen manager orders a later screen.
        Ref<UISprite> frame = b.Sprite(kFrame, "white");
        frame->SetDimensions(600, 400);
        frame->SetDepth(50);
        b.Button(RefreshButton, RefreshKey, {0, -100})->GetComponent<UIWidget>()->SetDepth(51);
      },
      TimerRow());
  Ref<UIWidget> frame = window->RefData()->GetEngineElement<UIWidget>(kFrame);
  glm::vec2 inside = vt::testing::ScreenMiddle(Camera(), *frame) + glm::vec2(0, 120);

  Player().Drag(inside, inside + glm::vec2(-200, 0));
  Player().Tap(inside.x, inside.y);
  EXPECT_EQ(land->presses, 0);
  EXPECT_EQ(land->drags, 0);
  Tap(RefreshButton);
  EXPECT_EQ(window->keys, std::vector<int>{RefreshKey}) << "the window's own parts still answer";

  Player().Drag({60, 60}, {260, 60});
  EXPECT_EQ(land->presses, 1);
  EXPECT_GT(land->drags, 0);
}

TEST_F(ScreenPlayTest, AScreenLoadedUnderTheLoadingLockReleasesIt) {
  UICamera::SetIsLockBySys(true);
  OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow());
  EXPECT_FALSE(UICamera::isLockBySys());
}

}  // namespace
}  // namespace vt::ui::testing
