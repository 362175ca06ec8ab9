#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"

namespace vt::ui {
namespace {

// A step kind for tests that records each start and hands on at once, like the instant kinds.
constexpr auto kRecorded = static_cast<nTweenStyle>(90);
std::vector<std::pair<int, bool>>* gStarts = nullptr;

class RecordedKind : public nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    if (gStarts) gStarts->emplace_back(step.groupId, isRevert);
    return nTweenStepKinds::HandOffNow(group, step, taken, isRevert);
  }
};

class Role : public engine::Component, public ITimelineRole {
 public:
  void PoolPush() override { ++pushed; }
  int pushed = 0;
};

class TimelineTest : public vt::testing::EngineTest {
 protected:
  TimelineTest() {
    gStarts = &starts;
    nTweenStepKinds::Register(kRecorded, std::make_unique<RecordedKind>());
    go = Scene().CreateObject("timeline");
    target = Scene().CreateObject("target");
  }
  ~TimelineTest() override {
    gStarts = nullptr;
    nTweenStepKinds::Reset();
  }
  Ref<nTweenGroup> Make(int sequenceId = 0) {
    Ref<engine::SceneObject> holder = Scene().CreateObject("holder");
    holder->SetActive(false);
    Ref<nTweenGroup> group = holder->AddComponent<nTweenGroup>();
    group->sequenceId = sequenceId;
    holder->SetActive(true);  // wakes with its sequence id
    return group;
  }
  nTweener Step(int gid, nTweenStyle style = kRecorded, bool flag = true) {
    nTweener step;
    step.groupId = gid;
    step.nStyle = style;
    step.callback = flag;
    step.target = target;
    return step;
  }
  nTweener Move(int gid, float from, float to, float duration) {
    nTweener step = Step(gid, nTweenStyle::Position);
    step.tweener.from = glm::vec4(from, 0, 0, 0);
    step.tweener.to = glm::vec4(to, 0, 0, 0);
    step.tweener.duration = duration;
    return step;
  }
  float X() { return static_cast<float>(target->GetTransform().LocalPosition().x); }

  std::vector<std::pair<int, bool>> starts;
  Ref<engine::SceneObject> go;
  Ref<engine::SceneObject> target;
  int finished = 0;
};

TEST_F(TimelineTest, WithoutStepsNothingPlays) {
  Ref<nTweenGroup> group = Make();
  EXPECT_TRUE(nTweenGroup::StartAnimation(group, false, false, Bind(&*go, [this] { ++finished; })));
  EXPECT_FALSE(group->mStarted);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(nTweenGroup::StartAnimation(Ref<nTweenGroup>(), false, false, {}));
}

TEST_F(TimelineTest, GroupsPlayInOrderBothWays) {
  Ref<nTweenGroup> group = Make();
  group->tweens = {Step(30), Step(10), Step(20)};
  group->SetFinish(Bind(&*go, [this] { ++finished; }));
  group->OnStart(false, 1);
  EXPECT_EQ(starts, (std::vector<std::pair<int, bool>>{{10, false}, {20, false}, {30, false}}));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(group->isPlaying());  // an all-instant pass ends before OnStart sets its flags
  starts.clear();
  group->OnRevert();
  EXPECT_EQ(starts, (std::vector<std::pair<int, bool>>{{30, true}, {20, true}, {10, true}}));
  EXPECT_EQ(finished, 2);  // a callback set by SetFinish runs at every finish
}

TEST_F(TimelineTest, GroupWithoutAHandOffStalls) {
  Ref<nTweenGroup> group = Make();
  group->tweens = {Step(1), Step(2, kRecorded, false), Step(3)};
  group->OnStart(false, 1);
  EXPECT_EQ(starts.size(), 2u);
  EXPECT_EQ(group->groupId, 2);

  // A kind value without a meaning does nothing and never hands on; nor does a step that needs a
  // target and has none.
  Ref<nTweenGroup> unknown = Make();
  nTweener untargeted = Step(2);
  untargeted.target = nullptr;
  unknown->tweens = {Step(1, static_cast<nTweenStyle>(18)), untargeted};
  unknown->OnStart(false, 1);
  EXPECT_EQ(unknown->groupId, 1);
  EXPECT_FALSE(unknown->startTween(1, false, false));
}

TEST_F(TimelineTest, TweenStepsHandOnWhenTheirTweenEnds) {
  Ref<engine::SceneObject> other = Scene().CreateObject("other");
  Ref<nTweenGroup> group = Make();
  nTweener slow = Move(1, 0, 10, 1);
  nTweener quick = Move(1, 0, 10, 0.25f);
  quick.target = other;
  group->tweens = {slow, quick, Step(2), Step(3)};
  group->OnStart(false, 1);
  EXPECT_TRUE(starts.empty());
  StepFrames(20, 0.02);  // 0.4 s: the quick tween ended and started group 2, then 3
  EXPECT_EQ(starts.size(), 2u);
  EXPECT_TRUE(group->mFinished);
  StepFrames(40, 0.02);  // the slow one hands on once more: past the last group, finishes again
  EXPECT_EQ(X(), 10);
}

TEST_F(TimelineTest, SpeedAndTimeScaleDivideAndMultiplyDurations) {
  Ref<nTweenGroup> group = Make();
  group->tweens = {Move(1, 0, 10, 1)};
  group->SetTimeScale(0.5f);
  group->SetFinish(Bind(&*go, [this] { ++finished; }));
  group->OnStart(false, 2);
  StepFrames(12, 0.02);  // 0.24 s
  EXPECT_EQ(finished, 0);
  StepFrames(2, 0.02);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(group->tweens[0].tweener.duration, 0.5f);
}

TEST_F(TimelineTest, LoopRestartsAtSpeedOneAndPingPongStays) {
  Ref<nTweenGroup> group = Make();
  group->mMode = nTweenGroup::PlayMode::Loop;
  group->tweens = {Move(1, 0, 10, 1)};
  group->OnStart(false, 2);
  EXPECT_EQ(group->_Speed, 2);
  StepFrames(30, 0.02);
  EXPECT_EQ(group->_Speed, 1);
  EXPECT_TRUE(group->isPlaying());

  Ref<nTweenGroup> pingPong = Make();
  pingPong->mMode = nTweenGroup::PlayMode::PingPong;
  pingPong->tweens = {Step(1)};
  pingPong->OnStart(false, 1);
  EXPECT_TRUE(pingPong->isPlaying());
  EXPECT_FALSE(pingPong->mFinished);

  // Backward play never loops.
  Ref<nTweenGroup> back = Make();
  back->mMode = nTweenGroup::PlayMode::Loop;
  back->tweens = {Step(1), Step(2)};
  back->SetFinish(Bind(&*go, [this] { ++finished; }));
  back->OnRevert();
  EXPECT_EQ(finished, 1);
  StepFrames(2);
  EXPECT_EQ(finished, 1);
}

TEST_F(TimelineTest, LoopOfInstantStepsReturnsAndGoesOnNextFrame) {
  Ref<nTweenGroup> group = Make();
  group->mMode = nTweenGroup::PlayMode::Loop;
  group->tweens = {Step(1), Step(2)};
  group->OnStart(false, 1);  // returns instead of restarting inside its own pass
  EXPECT_EQ(starts.size(), 2u);
  StepFrames(3);
  EXPECT_EQ(starts.size(), 8u);  // once more every frame
}

TEST_F(TimelineTest, RegistryKeepsTheFirstAndADuplicateLeavesItAlone) {
  Ref<nTweenGroup> first = Make(77);
  Ref<nTweenGroup> second = Make(77);
  EXPECT_EQ(nTweenGroup::Get(77), first);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&second->Object()));
  EXPECT_EQ(nTweenGroup::Get(77), first);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&first->Object()));
  EXPECT_FALSE(nTweenGroup::Exist(77));
  EXPECT_FALSE(nTweenGroup::StartAnimation(77, false, false, {}));
}

TEST_F(TimelineTest, ResetLeavesTheEarliestGroupsStart) {
  Ref<nTweenGroup> group = Make();
  group->tweens = {Move(1, 5, 10, 1), Move(2, 20, 30, 1)};
  group->StopImmediate();
  EXPECT_EQ(X(), 30);
  group->ResetToBegin();
  EXPECT_EQ(X(), 5);
  EXPECT_NE(group->GetTweener(2, nTweenStyle::Position), nullptr);
  EXPECT_EQ(group->GetTweener(3, nTweenStyle::Position), nullptr);
  EXPECT_EQ(group->GetTweeners(1, nTweenStyle::Position).size(), 1u);
  EXPECT_EQ(group->tweens[0].tweener.ToString().rfind("<from=", 0), 0u);
}

TEST_F(TimelineTest, RolesGoBackToTheirPoolOnce) {
  Ref<nTweenGroup> group = Make();
  Ref<Role> role = Scene().CreateObject("role")->AddComponent<Role>();
  group->AddRole(role);
  group->PoolPush();
  group->Clear();
  group->ResetToBegin();
  EXPECT_EQ(role->pushed, 1);
}

TEST_F(TimelineTest, ZeroDurationTweenStepHandsOn) {
  Ref<nTweenGroup> group = Make();
  group->tweens = {Move(1, 0, 4, 0), Step(2)};
  group->OnStart(false, 1);
  EXPECT_EQ(X(), 4);
  EXPECT_EQ(starts.size(), 1u);
}

}  // namespace
}  // namespace vt::ui
