#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "support/screen_test.h"
#include "ui/framework/buttons/vt_ui_event_long_press_handler.h"

namespace vt::ui::testing {
namespace {

class LongPressTest : public vt::testing::ScreenTest {
 protected:
  Ref<VTUIEventLongPressHandler> Make(std::vector<LongPressCtrlData> stages = {}) {
    Ref<engine::SceneObject> go = Scene().CreateObject("hold");
    Ref<VTUIEventLongPressHandler> h = go->AddComponent<VTUIEventLongPressHandler>();
    h->ctrls = std::move(stages);
    Step();
    return h;
  }
  // Holds for `frames` frames of 1/60 s and returns the steps sent (the total grows by each).
  std::vector<int> Hold(VTUIEventLongPressHandler& h, int frames) {
    std::vector<int> steps;
    int last = 0;
    h.OnHandlePress();
    if (h.TotalNum() != last) steps.push_back(h.TotalNum() - last);
    last = h.TotalNum();
    for (int i = 0; i < frames; ++i) {
      Step();
      if (h.TotalNum() != last) steps.push_back(h.TotalNum() - last);
      last = h.TotalNum();
    }
    return steps;
  }
};

TEST_F(LongPressTest, StepsGrowToTheirCap) {
  Ref<VTUIEventLongPressHandler> h = Make();
  std::vector<int> steps = Hold(*h, 60 * 1);
  ASSERT_GE(steps.size(), 8u);
  EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 8),
            (std::vector<int>{1, 1, 2, 3, 4, 5, 5, 5}));
}

TEST_F(LongPressTest, WithoutASendOnPressAShortHoldSendsNothing) {
  Ref<VTUIEventLongPressHandler> h = Make();
  h->sendOnPress = false;
  EXPECT_TRUE(Hold(*h, 3).empty());
  h->OnHandleRelease();
  EXPECT_EQ(h->TotalNum(), 0);
  EXPECT_FALSE(h->Activated());
}

TEST_F(LongPressTest, AStageOfHalfStepsSendsFromItsSecondRepeat) {
  Ref<VTUIEventLongPressHandler> h = Make({LongPressCtrlData{0, 0, 0, 0.5f, 0.1f}});
  h->sendOnPress = false;
  std::vector<int> steps = Hold(*h, 30);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), 1) << "0.5 truncates to nothing on the first repeat";
  EXPECT_GT(steps.back(), 1) << "no cap with maxNum 0";
}

// The press comes in with the frame's input, as a window delivers it, so the frame's whole time
// lies before the finger went down. A tap on a slow frame uses one item, and the repeats keep the
// start delay and one send per interval whatever the frame rate.
TEST_F(LongPressTest, TheRepeatsCountHeldTimeFromThePressNotTheFrameItCameIn) {
  struct Finger : Trackable {
    Ref<VTUIEventLongPressHandler> handler;
    bool down = false;
    void Input() {
      if (down && handler && !handler->Activated()) handler->OnHandlePress();
    }
  };
  struct Case {
    double frameSeconds;
    int heldFrames;
    int total;
  };
  // At 60 frames a second: 1 at the press, then 1 and 2 about 0.1 s and 0.2 s past it.
  // At 5 frames a second: the press's own frame counts nothing, the next (0.2 s held) one repeat.
  for (const Case& c : {Case{1.0 / 60.0, 16, 4}, Case{0.2, 0, 1}, Case{0.2, 1, 2}}) {
    SCOPED_TRACE(c.frameSeconds);
    Finger finger;
    finger.handler = Make();
    const int step =
        GetEngine().AddFrameStep(engine::FrameStage::EarlyUpdate, Bind(&finger, &Finger::Input));
    finger.down = true;
    Step(c.frameSeconds);
    ASSERT_TRUE(finger.handler->Activated());
    EXPECT_EQ(finger.handler->TotalNum(), 1) << "the press's own frame is no held time";
    for (int i = 0; i < c.heldFrames; ++i) Step(c.frameSeconds);
    finger.handler->OnHandleRelease();
    EXPECT_EQ(finger.handler->TotalNum(), c.total);
    GetEngine().RemoveFrameStep(step);
  }
}

}  // namespace
}  // namespace vt::ui::testing
