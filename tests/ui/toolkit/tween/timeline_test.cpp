/*
 * Plays timelines step by step: groups run in ascending groupId, or descending on revert, and a
 * step that hands on starts the next group. The fixture registers a step kind that notes its start
 * and hands on within the same call, so order can be read from starts without advancing frames;
 * moving steps need StepFrames. A test loader and a test screen hold their callbacks until a test
 * runs them, which shows what waits and what does not. The step kinds live in shared static state,
 * so the fixture resets them when a test ends.
 */
#include <gtest/gtest.h>

#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/render/render_queue_setting.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"
#include "ui/toolkit/tween/tween_more_kinds.h"

namespace vt::ui {
namespace {

// A step kind for tests that records each start and hands on at once, like the instant kinds.
constexpr auto kRecorded = static_cast<nTweenStyle>(90);
std::vector<std::pair<int, bool>>* gStarts = nullptr;

class RecordedKind : public nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    // Recorded before handing on, because HandOffNow can start the next group inside the call;
    // recording afterwards would list groups 10, 20, 30 as 30, 20, 10.
    if (gStarts) gStarts->emplace_back(step.groupId, isRevert);
    return nTweenStepKinds::HandOffNow(group, step, taken, isRevert);
  }
};

class Role : public engine::Component, public ITimelineRole {
 public:
  void PoolPush() override { ++pushed; }
  int pushed = 0;
};

// A loader that keeps each request until the test delivers it.
class HeldLoader : public core::IResourceLoader {
 public:
  // A request and its callback share an index, so pending[1] answers requests[1], and an answer
  // can come after the play has moved on.
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    requests.push_back(request);
    pending.push_back(std::move(onLoaded));
  }
  std::vector<Request> requests;
  std::vector<Callback<void(core::PoolUnitResult)>> pending;
};

// A screen that notes what it is asked to focus and finishes the focus when the test says.
class FocusingScreen : public engine::Component, public ITimelineScreen {
 public:
  void FocusTimelineTarget(Ref<engine::SceneObject> target, Callback<void()> done,
                           float duration) override {
    focused = target;
    seconds = duration;
    finish = std::move(done);
  }
  Ref<UICamera> TimelineCamera() override { return camera; }
  Ref<engine::SceneObject> focused;
  float seconds = 0;
  Callback<void()> finish;
  Ref<UICamera> camera;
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
    // starts is a member and goes away with the fixture, so the global pointer must not outlive
    // it.
    gStarts = nullptr;
    nTweenStepKinds::Reset();
  }
  Ref<nTweenGroup> Make(int sequenceId = 0) {
    Ref<engine::SceneObject> holder = Scene().CreateObject("holder");
    // An active object would wake the component as it is added, before the id below is set, and
    // the registry goes by that id.
    holder->SetActive(false);
    Ref<nTweenGroup> group = holder->AddComponent<nTweenGroup>();
    group->sequenceId = sequenceId;
    holder->SetActive(true);  // wakes with its sequence id
    return group;
  }
  // Hides the base fixture's Step that advances time, so tests here move the clock with
  // StepFrames. flag decides whether the step hands on: with false the recorded kind does not
  // start the next group.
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

// A true result means that a group was given, not that anything played: an empty one returns true
// without starting or calling the finish callback, and a null one returns false.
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

// Placement shifts the authored points: at 100 the moves 0 to 60 and 60 to 0 become 100 to 160 and
// back. The second play at 100 must give the same, where adding to already placed points would
// give 200 to 260; at -40 the pair runs -40 to 20 and back.
TEST_F(TimelineTest, PlaceFromMovesTheChosenGroupsPositionStepsAndNeverDrifts) {
  Ref<nTweenGroup> group = Make();
  group->tweens = {Move(1, 0, 60, 0.2f), Move(2, 60, 0, 0.2f), Move(3, 5, 6, 0.2f),
                   Step(1, nTweenStyle::Alpha)};
  group->tweens[3].tweener.from = glm::vec4(1, 0, 0, 0);
  // A row reused at one place, then at another: each play starts from the row's place.
  for (float at : {100.0f, 100.0f, -40.0f}) {
    group->PlaceFrom(glm::vec3(at, 7, 0), {1, 2});
    EXPECT_EQ(group->tweens[0].tweener.from, glm::vec4(at, 7, 0, 0));
    EXPECT_EQ(group->tweens[0].tweener.to, glm::vec4(at + 60, 7, 0, 0));
    EXPECT_EQ(group->tweens[1].tweener.from, glm::vec4(at + 60, 7, 0, 0));
    EXPECT_EQ(group->tweens[1].tweener.to, glm::vec4(at, 7, 0, 0));
  }
  // Groups not named and steps that are not moves keep their authored points.
  EXPECT_EQ(group->tweens[2].tweener.from, glm::vec4(5, 0, 0, 0));
  EXPECT_EQ(group->tweens[3].tweener.from, glm::vec4(1, 0, 0, 0));
}

TEST_F(TimelineTest, GroupWithoutAHandOffStalls) {
  Ref<nTweenGroup> group = Make();
  group->tweens = {Step(1), Step(2, kRecorded, false), Step(3)};
  group->OnStart(false, 1);
  // Step 2 starts and is recorded but does not hand on, so groupId stays at 2 and step 3 never
  // starts.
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

// The play lasts duration times time scale divided by speed: 1 x 0.5 / 2 = 0.25 s, so 12 frames
// fall short at 0.24 s and 14 pass it at 0.28 s. The scale is written into the step's duration,
// which reads 0.5 afterwards, while the speed is not.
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
  // At speed 2 the 1 s move ends after 0.5 s, so 0.6 s covers one full pass and the start of the
  // next at speed 1.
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
  // 2 starts from the first pass plus 2 in each of 3 frames makes 8. A restart inside the pass
  // would recurse without end, as these steps take no time.
  StepFrames(3);
  EXPECT_EQ(starts.size(), 8u);  // once more every frame
}

TEST_F(TimelineTest, RegistryKeepsTheFirstAndADuplicateLeavesItAlone) {
  Ref<nTweenGroup> first = Make(77);
  // The second group wakes with an id already taken: Get keeps giving the first, and destroying
  // the duplicate must not remove the first's entry.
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
  // Both moves write the same position, so the one applied last wins: stopping ends on group 2's
  // end, 30, and resetting has to apply group 1 last to end on its start, 5.
  group->StopImmediate();
  EXPECT_EQ(X(), 30);
  group->ResetToBegin();
  EXPECT_EQ(X(), 5);
  EXPECT_NE(group->GetTweener(2, nTweenStyle::Position), nullptr);
  EXPECT_EQ(group->GetTweener(3, nTweenStyle::Position), nullptr);
  EXPECT_EQ(group->GetTweeners(1, nTweenStyle::Position).size(), 1u);
  // rfind with position 0 can match only at the front, which makes this a prefix test.
  EXPECT_EQ(group->tweens[0].tweener.ToString().rfind("<from=", 0), 0u);
}

TEST_F(TimelineTest, RolesGoBackToTheirPoolOnce) {
  Ref<nTweenGroup> group = Make();
  Ref<Role> role = Scene().CreateObject("role")->AddComponent<Role>();
  group->AddRole(role);
  // Three calls in a row give one PoolPush, so a role given back must not be given back again.
  group->PoolPush();
  group->Clear();
  group->ResetToBegin();
  EXPECT_EQ(role->pushed, 1);
}

TEST_F(TimelineTest, ZeroDurationTweenStepHandsOn) {
  Ref<nTweenGroup> group = Make();
  // A zero-duration tween tells no listeners, so the hand-off cannot wait for its finish; the jump
  // to 4 and the start of group 2 both happen inside OnStart.
  group->tweens = {Move(1, 0, 4, 0), Step(2)};
  group->OnStart(false, 1);
  EXPECT_EQ(X(), 4);
  EXPECT_EQ(starts.size(), 1u);
}

TEST_F(TimelineTest, ATemplateStepHandsOnAtOnceAndOwnsWhatArrivesUnderItsTarget) {
  auto loader = MakePtr<HeldLoader>();
  core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
  Ref<nTweenGroup> group = Make();
  nTweener load = Step(1, nTweenStyle::PrefabLoad);
  // For this kind from holds settings, not a start value: x is the resource id 7, y the render
  // queue 3001 and z the resource type 16.
  load.tweener.from = glm::vec4(7, 3001, 16, 0);
  group->tweens = {load, Step(2)};
  group->OnStart(false, 1);
  EXPECT_EQ(starts.size(), 1u) << "the next group does not wait for the load";
  ASSERT_EQ(loader->requests.size(), 1u);
  EXPECT_EQ(loader->requests[0].id, 7);
  EXPECT_EQ(loader->requests[0].resType, 16);
  EXPECT_EQ(loader->requests[0].priority, 50);
  EXPECT_TRUE(loader->requests[0].firstPool);

  Ref<engine::SceneObject> made = Scene().CreateObject("made");
  made->GetTransform().SetLocalPosition({3, 4, 5});
  loader->pending[0](core::PoolUnitResult{made, false});
  EXPECT_EQ(made->GetTransform().Parent(), &target->GetTransform());
  EXPECT_EQ(made->GetTransform().LocalPosition(), glm::dvec3(0));
  ASSERT_TRUE(made->GetComponent<RenderQueueSetting>());
  EXPECT_EQ(made->GetComponent<RenderQueueSetting>()->rendQ, 3001);
  ASSERT_EQ(group->_instObjs.size(), 1u);
  // A failed load adds nothing.
  group->OnStart(false, 1);
  loader->pending[1](core::PoolUnitResult{nullptr, true});
  EXPECT_EQ(group->_instObjs.size(), 1u);
  group->ResetToBegin();
  EXPECT_TRUE(group->_instObjs.empty());
  // The services instance outlives the fixture, so the loader is taken out to keep later tests
  // from using it.
  core::VTServices::Instance()->Register<core::IResourceLoader>(nullptr);
}

TEST_F(TimelineTest, FocusAndCameraStepsActThroughTheEnclosingScreen) {
  Ref<engine::SceneObject> screenObject = Scene().CreateObject("screen");
  Ref<FocusingScreen> screen = screenObject->AddComponent<FocusingScreen>();
  // The screen is found from the target through its parents, so the target must sit under it for
  // the focus to reach it.
  target->GetTransform().SetParent(&screenObject->GetTransform(), false);
  Ref<engine::SceneObject> cameraObject = Scene().CreateObject("camera");
  Ref<engine::Camera> camera = cameraObject->AddComponent<engine::Camera>();
  screen->camera = cameraObject->AddComponent<UICamera>();

  Ref<nTweenGroup> group = Make();
  nTweener focus = Step(1, nTweenStyle::Focus);
  focus.tweener.duration = 0.4f;
  group->tweens = {focus, Step(2)};
  group->OnStart(false, 1);
  EXPECT_EQ(screen->focused, target);
  EXPECT_FLOAT_EQ(screen->seconds, 0.4f);
  EXPECT_TRUE(starts.empty()) << "the group waits for the focus";
  screen->finish();
  EXPECT_EQ(starts.size(), 1u);

  // The target has no camera: the screen's interface camera takes the size.
  nTweener size = Step(1, nTweenStyle::CameraOrthoSize);
  size.tweener.from = glm::vec4(2, 0, 0, 0);
  size.tweener.to = glm::vec4(5, 0, 0, 0);
  group->tweens = {size};
  // Stopping applies the step's end value at once, giving 5 with no frame advanced.
  group->StopImmediate();
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
  group->OnStart(false, 1);
  EXPECT_TRUE(cameraObject->GetComponent<TweenOrthoSize>());
  EXPECT_FALSE(target->GetComponent<TweenOrthoSize>());
}

}  // namespace
}  // namespace vt::ui
