#include "engine/time/clock.h"
#include "features/battle/vtf_battle_field_controller.h"

#include "battle_test.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/battle/vtf_camera_animation_controller.h"
#include "support/log_expectations.h"

namespace vt::battle::testing {
namespace {

class BattleFieldTest : public BattleTest {
 protected:
  // The battle scene's root: the HUD and the roles come from the loader, the scenery is there.
  Ref<VTFBattleFieldController> OpenBattle(Ptr<messages::RpgFightResponse> report) {
    loader->report = std::move(report);
    Ref<engine::SceneObject> root = Scene().CreateObject("battle");
    Ref<VTFBattleFieldController> field = root->AddComponent<VTFBattleFieldController>();
    field->loadedScene = true;
    StepFrames(3);
    return field;
  }
  // Roles keep telling the field they are free while the battle waits, as idle roles do.
  void PlaySeconds(double seconds, const Ref<VTFBattleFieldController>& field) {
    for (double t = 0; t < seconds; t += 0.1) {
      if (field) field->OnRoleFree(nullptr, true);
      StepFrames(6);
    }
  }
};

// A buff action with no target plays nothing and hands straight on to the cycle.
Ptr<messages::FightActionResponse> QuietAction(int id) {
  return Action(id, 0, 4);
}

TEST_F(BattleFieldTest, LastActionEndsTheBattleOnceAndOpensTheResult) {
  auto field = OpenBattle(Report({QuietAction(1)}, /*lastAction=*/true));
  ASSERT_TRUE(field->IsShowFightResult());
  // The skip and more free reports ask again while the end is under way.
  field->OnSkip();
  field->CallFightResult(true, true);
  PlaySeconds(5, field);

  EXPECT_EQ(DungeonRequests(), std::vector<int8_t>{11});
  EXPECT_EQ(screens->LoadsOf(68006), 1);
  EXPECT_EQ(loader->wins, 1) << "a won battle cheers once every enemy is down";
}

TEST_F(BattleFieldTest, AsksForMoreActionsOnceAndEndsAfterAnEmptyFinalAnswer) {
  auto field = OpenBattle(Report({QuietAction(1)}, /*lastAction=*/false));
  PlaySeconds(2, field);
  EXPECT_EQ(loader->moreRequests, 1) << "repeated free reports ask once";
  EXPECT_FALSE(field->IsShowFightResult());

  // The server answers with no further action and says the list is complete.
  loader->report->SetLast_action(true);
  loader->pause = false;
  field->CallNextAction(true);
  PlaySeconds(5, field);
  EXPECT_TRUE(field->IsShowFightResult());
  EXPECT_EQ(DungeonRequests(), std::vector<int8_t>{11});
  EXPECT_EQ(screens->LoadsOf(68006), 1);
}

// A role stuck busy holds the result only so long: after 30 s of battle time the result opens
// and the end is reported.
TEST_F(BattleFieldTest, ARoleStuckBusyHoldsTheResultForThirtySecondsAtMost) {
  auto field = OpenBattle(Report({QuietAction(1)}, /*lastAction=*/true));
  loader->allFree = false;
  PlaySeconds(20, field);
  EXPECT_EQ(screens->LoadsOf(68006), 0) << "a busy role is waited for a while";
  PlaySeconds(15, field);
  EXPECT_EQ(screens->LoadsOf(68006), 1);
  EXPECT_EQ(DungeonRequests(), std::vector<int8_t>{11});
}

TEST_F(BattleFieldTest, StepsThroughEveryActionBeforeTheEnd) {
  auto field = OpenBattle(Report({QuietAction(1), QuietAction(2), QuietAction(3)}, true));
  loader->freeState = 0;
  PlaySeconds(1, field);
  EXPECT_EQ(loader->pointer, 3);
  loader->freeState = -2;
  PlaySeconds(5, field);
  EXPECT_EQ(screens->LoadsOf(68006), 1);
}

TEST_F(BattleFieldTest, AReplayNeverReportsItsEnd) {
  for (int8_t replay : {int8_t{5}, int8_t{6}}) {
    SCOPED_TRACE(replay);
    screens->loads.clear();
    auto field = OpenBattle(Report({QuietAction(1)}, true, replay));
    PlaySeconds(5, field);
    EXPECT_TRUE(DungeonRequests().empty());
    EXPECT_EQ(screens->LoadsOf(68006), 1);
    Scene().Destroy(Ref<engine::SceneObject>(&field->Object()));
    StepFrames(1);
  }
}

TEST_F(BattleFieldTest, ReplayPlaysTheReportAgainFromTheStart) {
  auto field = OpenBattle(Report({QuietAction(1)}, true));
  PlaySeconds(5, field);
  DungeonRequests();
  field->Replay();
  StepFrames(2);
  PlaySeconds(5, field);
  EXPECT_EQ(loader->replays, 1);
  EXPECT_EQ(loader->loads, 2) << "the roles are loaded again";
  EXPECT_EQ(screens->LoadsOf(68006), 2);
  EXPECT_TRUE(DungeonRequests().empty()) << "the replayed report ends without a request";
}

TEST_F(BattleFieldTest, SkipAsksTheServerOnlyWhileTheBattlePlays) {
  auto field = OpenBattle(Report({QuietAction(1), QuietAction(2)}, false));
  field->OnSkip();
  auto request = ExpectRequest<messages::RpgDungeonRequest>(98);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->ReqType(), 20);
  EXPECT_EQ(request->Action_id(), 1);
  EXPECT_TRUE(loader->pause);

  // The skip reply ends the battle at once; a later skip asks nothing.
  field->CallFightResult(true, true);
  EXPECT_EQ(loader->hides, 1);
  StepFrames(2);
  EXPECT_EQ(screens->LoadsOf(68006), 1);
  DungeonRequests();
  field->OnSkip();
  EXPECT_TRUE(DungeonRequests().empty());
}

TEST_F(BattleFieldTest, AGuideStepHoldsTheBattleUntilItEnds) {
  auto guide = MakePtr<FakeGuide>();
  guide->waiting = {{4, 10}};
  core::VTServices::Instance()->Register<IBattleGuide>(guide);
  auto field = OpenBattle(Report({QuietAction(1)}, true));
  EXPECT_TRUE(actors::VelStudioTimeScale::Frozen());
  EXPECT_FALSE(field->IsShowFightResult());
  ASSERT_EQ(guide->started.size(), 1u);

  field->ExitGuide();
  EXPECT_FALSE(actors::VelStudioTimeScale::Frozen());
  PlaySeconds(5, field);
  EXPECT_EQ(screens->LoadsOf(68006), 1);
  // Each action and the end were asked about on the way.
  for (auto point :
       {std::make_pair(4, 12), std::make_pair(4, 11), std::make_pair(8, 1), std::make_pair(4, 1)}) {
    EXPECT_NE(std::find(guide->asked.begin(), guide->asked.end(), point), guide->asked.end())
        << point.first << "/" << point.second;
  }
}

TEST_F(BattleFieldTest, ExitLeavesTheBattleAndRestoresTheClock) {
  auto field = OpenBattle(Report({QuietAction(1)}, false));
  actors::VelStudioTimeScale::SetFactor(2);
  actors::VelStudioTimeScale::SetScale(0.5f);
  field->OnExit();
  EXPECT_EQ(screens->removed, (std::vector<int>{50106, 50107}));
  EXPECT_EQ(loader->clears, 1);
  EXPECT_EQ(GetTime().TimeScale(), 1.0);
}

TEST_F(BattleFieldTest, AFieldClearedWithoutItsExitLeavesRoomForTheNextBattle) {
  auto field = OpenBattle(Report({QuietAction(1)}, false));
  ASSERT_EQ(loader->controller.Get(), field.Get());
  loader->fighting = true;
  Scene().Destroy(Ref<engine::SceneObject>(&field->Object()));
  StepFrames(2);
  EXPECT_EQ(loader->controller.Get(), nullptr);
  EXPECT_FALSE(loader->fighting);
}

// The camera zooms with the spread of the fighting roles, within the configured bounds.
TEST_F(BattleFieldTest, FollowZoomScalesWithTheTeamAndKeepsTheSlot) {
  struct Case {
    int width, depth;
    float expectedFactor;
    float expectedFov;
  };
  const Case cases[] = {
      {2, 2, 3.0f, 12.0f},  // 15000 clamped to the upper bound
      {0, 2, 1.5f, 7.5f},   // no width configured: the depth alone
  };
  Ref<engine::SceneObject> camObject = Scene().CreateObject("camera");
  auto cam = camObject->AddComponent<engine::Camera>();
  auto mover = camObject->AddComponent<VTFCameraAnimationController>();
  mover->mainCam = cam;
  auto field = OpenBattle(Report({QuietAction(1)}, false));
  auto slot = MakePtr<data::VTFCameraAnimation>(int8_t{0});
  slot->SetEnableZoom(true);
  slot->SetZoomValue(5000);
  loader->cameras[3] = slot;
  loader->size = glm::vec3(6, 0, 3);
  constants->SetI32(10814, 1000);
  constants->SetI32(10815, 12000);
  for (const Case& c : cases) {
    constants->SetI32(10820, c.width);
    constants->SetI32(10821, c.depth);
    field->followCamTeamId = VTFBattleFieldController::FollowBothZoomed;
    field->updateTeamCenter();
    EXPECT_FLOAT_EQ(field->teamSizePercent, c.expectedFactor);
    EXPECT_FLOAT_EQ(mover->TargetFov(), c.expectedFov);
    EXPECT_EQ(slot->ZoomValue(), 5000);
  }
}

}  // namespace
}  // namespace vt::battle::testing
