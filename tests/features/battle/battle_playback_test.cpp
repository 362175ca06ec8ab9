#include "battle_playback.h"

#include <gtest/gtest.h>

#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "protocol/combat/battle_request.h"

namespace vt::battle::testing {
namespace {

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
