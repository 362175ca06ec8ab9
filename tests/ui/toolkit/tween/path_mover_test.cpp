/*
 * Drives nTween along short paths whose positions can be worked out by hand, and checks the
 * control points, timing, easing and arrival callback it ends up with. Most tests fill a mover's
 * path, call Play, which fills in vector3s and time, then step the engine and read the object's x.
 * The last one reaches the same movement through a node list and a helper.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "ui/toolkit/tween/n_tween.h"

namespace vt::ui {
namespace {

class PathMoverTest : public vt::testing::EngineTest {
 protected:
  PathMoverTest() : go(Scene().CreateObject("mover")) {}
  Ref<nTween> Mover(std::vector<glm::vec3> points) {
    Ref<nTween> mover = go->AddComponent<nTween>();
    mover->suppliedPath = std::move(points);
    mover->lookAt = false;
    return mover;
  }
  // World position, narrowed from double, so the tests compare it with a tolerance.
  float X() { return static_cast<float>(go->GetTransform().Position().x); }
  Ref<engine::SceneObject> go;
};

TEST_F(PathMoverTest, ControlPointsExtendTheEndsAndSetTheTime) {
  Ref<nTween> mover = Mover({{0, 0, 0}, {10, 0, 0}});
  mover->Play(true, 0, 0);
  // Each added end mirrors its neighbour across the end point: 0 - (10 - 0) = -10 and 10 + (10 -
  // 0) = 20.
  EXPECT_EQ(mover->vector3s,
            (std::vector<glm::vec3>{{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}}));
  EXPECT_NEAR(nTween::PathLength(mover->vector3s), 30, 1e-3);
  // With a time of 0 passed to Play, the duration follows from the length, added ends included: 30
  // long gives 15.
  EXPECT_NEAR(mover->time, 15, 1e-3);
  // The curve passes through the inner points.
  EXPECT_NEAR(mover->Interp_(0).x, 0, 1e-5);
  EXPECT_NEAR(mover->Interp_(1).x, 10, 1e-5);
  EXPECT_NEAR(mover->Interp_(0.5f).x, 5, 1e-5);
}

TEST_F(PathMoverTest, MovesOverTheGivenTimeFromHalfway) {
  Ref<nTween> mover = Mover({{0, 0, 0}, {10, 0, 0}});
  int arrived = 0;
  mover->onArrive = Bind(&*mover, [&] { ++arrived; });
  mover->Play(true, 0.5f, 4);
  EXPECT_FLOAT_EQ(mover->time, 4);
  // Starting halfway counts as time already spent: 0.5 * 4 = 2.
  EXPECT_FLOAT_EQ(mover->runningTime, 2);
  StepFrames(10, 0.1);  // the start hook adds nothing; ten frames make one second
  // 2 + 1 of 4 seconds is 0.75 of the way, so 7.5; one frame moves 0.25, which the tolerance
  // covers.
  EXPECT_NEAR(X(), 7.5f, 0.3f);
  // These 1.2 seconds run past the end, to 4.2 of 4, so the mover must stop at 10 and report
  // arrival once.
  StepFrames(12, 0.1);
  EXPECT_NEAR(X(), 10, 1e-4);
  EXPECT_FALSE(mover->Enabled());
  EXPECT_EQ(arrived, 1);
}

TEST_F(PathMoverTest, ClosedPathJoinsAtItsStart) {
  Ref<nTween> mover = Mover({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}});
  mover->Play(true, 0, 0);
  const std::vector<glm::vec3>& p = mover->vector3s;
  // Four points become six: the lead-in repeats (10, 10, 0), the point before the closing one, and
  // the lead-out repeats (10, 0, 0), the second point.
  EXPECT_EQ(p.front(), p[p.size() - 3]);
  EXPECT_EQ(p.back(), p[2]);
}

TEST_F(PathMoverTest, EasingIsClampedToThePathEnds) {
  Ref<nTween> mover = Mover({{0, 0, 0}, {10, 0, 0}});
  // This curve overshoots its end value before settling, so the largest x is tracked over every
  // frame, not just the last.
  mover->easeType = nTween::EaseType::easeOutBack;
  mover->Play(true, 0, 1);
  float maxX = 0;
  for (int i = 0; i < 12; ++i) {
    Step(0.1);
    maxX = std::max(maxX, X());
  }
  EXPECT_LE(maxX, 10 + 1e-4);

  struct Case {
    nTween::EaseType type;
    float at;
    float expected;
  };
  const Case cases[] = {
      {nTween::EaseType::easeInQuad, 0.5f, 0.25f},
      {nTween::EaseType::easeOutQuad, 0.5f, 0.75f},
      {nTween::EaseType::easeInOutCubic, 0.25f, 0.0625f},
      {nTween::EaseType::easeOutBounce, 1, 1},
      {nTween::EaseType::easeInElastic, 1, 1},
      {nTween::EaseType::linear, 2, 1},
      {nTween::EaseType::easeInOutBack, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(nTween::EasingFunction(c.type)(0, 1, c.at), c.expected, 1e-5)
        << static_cast<int>(c.type);
  }
  EXPECT_EQ(nTween::punch(1, 0), 0);
  // There is no function to look up for punch, so a caller must test the result before calling it.
  EXPECT_EQ(nTween::EasingFunction(nTween::EaseType::punch), nullptr);
}

TEST_F(PathMoverTest, NodeListsAndTheFront) {
  Ref<engine::SceneObject> nodes = Scene().CreateObject("3005.dungeon road");
  Ref<nTweenNodeList> list = nodes->AddComponent<nTweenNodeList>();
  // The id comes from the digits before the dot in the object's name.
  EXPECT_EQ(list->pathId, 3005);
  list->positionList = {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}};
  EXPECT_EQ(list->ToArrayReverse().front(), glm::vec3(8, 0, 0));
  // Asked twice because reversing the stored list in place would flip it back on the second call.
  EXPECT_EQ(list->ToArrayReverse().front(), glm::vec3(8, 0, 0));
  EXPECT_EQ(list->positionList.front(), glm::vec3(0));

  Ref<nTweenHelper> helper = go->AddComponent<nTweenHelper>();
  helper->path = list;
  helper->isLocal = false;
  helper->speed = 100;
  int ended = 0;
  helper->Play(Bind(&*helper, [&] { ++ended; }));
  StepFrames(10, 0.1);
  EXPECT_NEAR(X(), 8, 1e-4);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace vt::ui
