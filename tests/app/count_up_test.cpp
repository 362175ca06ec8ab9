// The counting labels' stepper: what a label shows frame by frame as a number counts to a new
// value, and when the count ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/tweens/count_up.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace vt::app {
namespace {

// Runs counts as a tab does and keeps what each frame showed.
struct Counting : core::VTRefBehaviour {
  std::vector<int32_t> shown;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  int finished = 0;
  void Show(int32_t value) { shown.push_back(value); }
  void ShowPair(int32_t a, int32_t b) { pairs.emplace_back(a, b); }
  void Finish() { ++finished; }
};

class CountUpTest : public testing::EngineTest {
 protected:
  Ref<Counting> Make() { return Scene().CreateObject("counter")->AddComponent<Counting>(); }
  void Count(Counting& c, float from, float to) {
    c.StartRoutine(CountTo(from, to, Bind(&c, &Counting::Show), Bind(&c, &Counting::Finish)));
  }
};

TEST_F(CountUpTest, ALevelShowsTheNextNumberOnlyPastItsHalfAndTheLowerOneAtOnce) {
  Ref<Counting> up = Make();
  Count(*up, 4, 5);
  StepFrames(40);
  ASSERT_EQ(up->finished, 1);
  // 4.1, 4.19, ... 4.52 show 4; past 4.5 the value snaps and the next frame shows 5.
  EXPECT_EQ(up->shown, (std::vector<int32_t>{4, 4, 4, 4, 4, 4, 4, 5}));

  Ref<Counting> down = Make();
  Count(*down, 5, 4);
  StepFrames(40);
  ASSERT_EQ(down->finished, 1);
  // 4.9 shows 4 from the first frame; the count goes on until within 0.1 (22 steps).
  EXPECT_EQ(down->shown.front(), 4);
  EXPECT_EQ(down->shown.size(), 23u);
}

TEST_F(CountUpTest, ACountAtItsTargetEndsWhenStarted) {
  Ref<Counting> c = Make();
  Count(*c, 7, 7);
  EXPECT_EQ(c->finished, 1);
  EXPECT_EQ(c->shown, (std::vector<int32_t>{7}));
}

TEST_F(CountUpTest, TwoValuesEachSnapWithinOneAndEndTogether) {
  Ref<Counting> c = Make();
  // The first has arrived; the second falls by 40 and counts down until within 1.
  c->StartRoutine(CountPairTo(100, 100, 240, 200, 0.2f, Bind(&*c, &Counting::ShowPair),
                              Bind(&*c, &Counting::Finish)));
  StepFrames(60);
  ASSERT_EQ(c->finished, 1);
  ASSERT_GE(c->pairs.size(), 3u);
  EXPECT_EQ(c->pairs.front(), (std::pair<int32_t, int32_t>{100, 232}));
  EXPECT_EQ(c->pairs.back(), (std::pair<int32_t, int32_t>{100, 200}));
  for (const auto& [a, b] : c->pairs) {
    EXPECT_EQ(a, 100);
    EXPECT_GE(b, 200);
  }
  // A step outside 0..1 is clamped: a share of 3 arrives in one step.
  Ref<Counting> once = Make();
  once->StartRoutine(CountPairTo(0, 50, 0, 10, 3.0f, Bind(&*once, &Counting::ShowPair), nullptr));
  StepFrames(3);
  EXPECT_EQ(once->pairs.front(), (std::pair<int32_t, int32_t>{50, 10}));
}

TEST_F(CountUpTest, AFrameTimeCountCoversItsShareOfEachFrameAndEndsWithinItsMargin) {
  Ref<Counting> c = Make();
  // 4 a second at 60 frames a second: a fifteenth of the way each frame, until less than 1
  // remains, some fifty frames.
  c->StartRoutine(CountByFrameTime(GetTime(), 0, 30, 4, 1, Bind(&*c, &Counting::Show),
                                   Bind(&*c, &Counting::Finish)));
  StepFrames(60);
  ASSERT_EQ(c->finished, 1);
  EXPECT_EQ(c->shown.back(), 30);
  EXPECT_GT(c->shown.size(), 40u);
  EXPECT_LT(c->shown.size(), 60u);
  EXPECT_TRUE(std::is_sorted(c->shown.begin(), c->shown.end()));
}

TEST_F(CountUpTest, ACountEndsWithItsOwner) {
  Ref<Counting> c = Make();
  Count(*c, 0, 100);
  StepFrames(2);
  Scene().Destroy(Ref<engine::SceneObject>(&c->Object()));
  StepFrames(60);
  EXPECT_FALSE(c);
}

}  // namespace
}  // namespace vt::app
