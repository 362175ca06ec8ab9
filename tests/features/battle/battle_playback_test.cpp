#include <gtest/gtest.h>

#include "actors/support/model_loader.h"
#include "actors/support/point_table.h"
#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_battle_position.h"
#include "battle_report_maker.h"
#include "battle_test.h"
#include "features/battle/fight_loader.h"
#include "features/battle/fight_loader_service.h"
#include "features/battle/vtf_action_mgr.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "state/support/state_test.h"

namespace vt::battle::testing {
namespace {

using actors::VTFBattlePosition;

// A whole battle on the real fight loader and roles: the report is loaded, its roles made, the
// opening played, every action struck, the end reported and the result opened.
class BattlePlaybackTest : public state::testing::StateTest {
 protected:
  BattlePlaybackTest() {
    VTFightLoader::Install();
    auto services = core::VTServices::Instance();
    services->Regist<core::IResourceLoader>(models);
    services->Regist<IFightLoader>(MakePtr<FightLoaderService>());
    services->Regist<ui::IScreenManager>(screens);
    screens->answers[50106] = nullptr;
    auto field = Scene().CreateObject("field");
    table = field->AddComponent<actors::fakes::PointTable>();
    field->AddComponent<VTFBattlePosition>();
    for (int grid = 0; grid < 20; ++grid) {
      Point(VTFBattlePosition::FightPointId(grid), {grid < 10 ? -3.0 : 3.0, 0, grid % 10});
    }
    VTFightLoader::Instance()->SetIsHideSolider(true);
    VTFActionMgr::Put(StrikeAction(kStrike));
  }
  ~BattlePlaybackTest() override {
    VTFActionMgr::Clear();
    actors::VelStudioTimeScale::Reset();
    VTFightLoader::Uninstall();
  }

  void Point(int id, glm::dvec3 at) {
    auto point = Scene().CreateObject(std::to_string(id));
    point->GetTransform().SetPosition(at);
    table->SetElement(id, Ref<engine::SceneObject>(point));
  }

  // Opens the battle scene for the report and plays until the result opens or time runs out.
  Ref<VTFBattleFieldController> Play(const Ptr<messages::RpgFightResponse>& report, double fps,
                                     double seconds) {
    VTFightLoader::Instance()->SetResponse(report);
    auto root = Scene().CreateObject("battle scene");
    auto field = root->AddComponent<VTFBattleFieldController>();
    field->loadedScene = true;
    for (played = 0; played < seconds && screens->LoadsOf(68006) == 0; played += 1 / fps) {
      models->AnswerAll(Scene());
      Step(1 / fps);
    }
    return field;
  }

  static constexpr int kStrike = 41;
  double played = 0;
  Ptr<actors::fakes::ModelLoader> models = MakePtr<actors::fakes::ModelLoader>();
  Ptr<RecordingScreens> screens = MakePtr<RecordingScreens>();
  Ref<actors::fakes::PointTable> table;
};

TEST_F(BattlePlaybackTest, GeneratedBattlesPlayToTheirResultWithTheReportsHitPoints) {
  struct Case {
    unsigned seed;
    int perSide;
    double fps;
    bool faster;
  };
  for (Case c :
       {Case{1, 1, 60, false}, Case{2, 6, 35, false}, Case{3, 6, 20, true}, Case{4, 3, 60, true}}) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", " << c.fps << " fps");
    VTFightLoader::Instance()->SetIsFaster(c.faster);
    MadeReport made = MakeReport(c.seed, c.perSide, 40, kStrike);
    requests->requests.clear();
    screens->loads.clear();
    auto field = Play(made.report, c.fps, 400);
    ASSERT_EQ(screens->LoadsOf(68006), 1) << "the playback ends";
    int actions = made.report->FightActionList().Count();
    // Each action takes its piece and the roles' rest; the faster factor halves battle time.
    EXPECT_GT(played, actions * 0.6 / (c.faster ? 2.5 : 1.0)) << actions << " actions";
    EXPECT_TRUE(field->IsShowFightResult());
    for (const auto& [id, hp] : made.finalHp) {
      auto role = VTFightLoader::Instance()->GetRole(id);
      ASSERT_TRUE(role) << id;
      EXPECT_EQ(role->Data()->Hp, hp) << "unit " << id;
    }
    EXPECT_EQ(requests->Count(messages::RequestId::RpgDungeon), 1) << "the end, once";
    // Leaving takes the roles and the battle clock's changes with it.
    field->OnExit();
    StepFrames(2);
    EXPECT_TRUE(VTFightLoader::Instance()->Roles().empty());
    EXPECT_EQ(GetTime().TimeScale(), 1.0);
    EXPECT_FALSE(field);
  }
}

TEST_F(BattlePlaybackTest, ASkippedBattleEndsOnceWithTheSameResult) {
  MadeReport made = MakeReport(9, 6, 40, kStrike);
  auto field = Play(made.report, 35, 3);
  ASSERT_EQ(screens->LoadsOf(68006), 0);
  field->OnSkip();
  auto skip = requests->Last<messages::RpgDungeonRequest>(messages::RequestId::RpgDungeon);
  ASSERT_TRUE(skip);
  EXPECT_EQ(skip->ReqType(), 20);
  // The server's skip answer ends the battle at once.
  auto answer = MakePtr<messages::RpgFightResponse>(int8_t{20});
  answer->SetFight_state(made.report->Fight_state());
  VTFightLoader::Instance()->OnFightResponse(answer);
  for (int i = 0; i < 10; ++i) Step(1 / 35.0);
  EXPECT_EQ(screens->LoadsOf(68006), 1);
  EXPECT_EQ(requests->Count(messages::RequestId::RpgDungeon), 2) << "the skip and the end";
  EXPECT_EQ(VTFightLoader::Instance()->Response()->Fight_state(), made.report->Fight_state());
  field->CallFightResult(false, true);
  for (int i = 0; i < 200; ++i) Step(1 / 35.0);
  EXPECT_EQ(screens->LoadsOf(68006), 1) << "the result opens once";
  field->OnExit();
}

TEST_F(BattlePlaybackTest, AReplayPlaysTheSameReportAgainWithoutReportingItsEnd) {
  MadeReport made = MakeReport(5, 2, 12, kStrike);
  auto field = Play(made.report, 60, 200);
  ASSERT_EQ(screens->LoadsOf(68006), 1);
  int hitsBefore = 0;
  for (const auto& action : made.report->FightActionList()) {
    hitsBefore += action->AttackTargetList()[0]->HarmTargetList().Count();
  }
  requests->requests.clear();
  screens->loads.clear();
  field->Replay();
  for (played = 0; played < 200 && screens->LoadsOf(68006) == 0; played += 1 / 60.0) {
    models->AnswerAll(Scene());
    Step(1 / 60.0);
  }
  EXPECT_EQ(screens->LoadsOf(68006), 1);
  EXPECT_EQ(requests->Count(messages::RequestId::RpgDungeon), 0);
  int hitsAfter = 0;
  for (const auto& action : made.report->FightActionList()) {
    hitsAfter += action->AttackTargetList()[0]->HarmTargetList().Count();
  }
  EXPECT_EQ(hitsAfter, hitsBefore) << "the replay leaves the report as it was";
  for (const auto& [id, hp] : made.finalHp) {
    EXPECT_EQ(VTFightLoader::Instance()->GetRole(id)->Data()->Hp, hp) << "unit " << id;
  }
  field->OnExit();
}

}  // namespace
}  // namespace vt::battle::testing
