/*
 * Plays made reports on the real loader, roles and field controller and compares the outcome with
 * what the report maker worked out. MakeReport gives the report, Play steps frames until screen
 * 68006 opens, and the tests then read the roles' hit points and count the requests sent. Play and
 * the replay loops run only while no load of 68006 is recorded, so the recorded loads must be
 * cleared before a second battle or replay in the same test. The loader is one instance for the
 * whole test, so each battle is left with OnExit before the next begins.
 */
#include "battle_playback.h"

#include <gtest/gtest.h>

#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "engine/time/clock.h"
#include "features/battle/vtf_action_mgr.h"
#include "protocol/combat/battle_request.h"
#include "support/log_expectations.h"

namespace vt::battle::testing {
namespace {

TEST_F(BattlePlaybackTest, GeneratedBattlesPlayToTheirResultWithTheReportsHitPoints) {
  struct Case {
    unsigned seed;
    int perSide;
    double fps;
    bool faster;
  };
  // In order: seed, units a side, frames per second, faster play. The low rates make each frame
  // cover more battle time, so a strike or an end that falls between two frames still has to be
  // handled.
  for (Case c :
       {Case{1, 1, 60, false}, Case{2, 6, 35, false}, Case{3, 6, 20, true}, Case{4, 3, 60, true}}) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", " << c.fps << " fps");
    VTFightLoader::Instance()->SetIsFaster(c.faster);
    MadeReport made = MakeReport(c.seed, c.perSide, 40, kStrike);
    // Without clearing the loads, Play would see the last battle's result and return without a
    // single frame; without clearing the requests, the end would be counted again for each case.
    requests->requests.clear();
    screens->loads.clear();
    auto field = Play(made.report, c.fps, 400);
    ASSERT_EQ(screens->LoadsOf(68006), 1) << "the playback ends";
    // The 0.6 is the 600 ms piece of StrikeAction. Ten actions must take more than 6 s, or more
    // than 2.4 s when faster; dividing by 2.5 leaves some slack below half the time.
    int actions = made.report->FightActionList().Count();
    // Each action takes its piece and the roles' rest; the faster factor halves battle time.
    EXPECT_GT(played, actions * 0.6 / (c.faster ? 2.5 : 1.0)) << actions << " actions";
    EXPECT_TRUE(field->IsShowFightResult());
    // Fallen units are in the map too, with 0, so their roles must still be found after the
    // battle.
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
    // The reference reads empty once the controller is gone, so this shows that leaving destroyed
    // it.
    EXPECT_FALSE(field);
  }
}

TEST_F(BattlePlaybackTest, ASkippedBattleEndsOnceWithTheSameResult) {
  MadeReport made = MakeReport(9, 6, 40, kStrike);
  // Three seconds are too few for the made actions, so Play returns on its time limit with the
  // battle still running; the next line makes sure of it.
  auto field = Play(made.report, 35, 3);
  ASSERT_EQ(screens->LoadsOf(68006), 0);
  field->OnSkip();
  auto skip = requests->Last<messages::RpgDungeonRequest>(messages::RequestId::RpgDungeon);
  ASSERT_TRUE(skip);
  EXPECT_EQ(skip->ReqType(), 20);
  // The server's skip answer ends the battle at once.
  auto answer = MakePtr<messages::RpgFightResponse>(int8_t{20});
  // The answer carries the report's own fight state, so the check on the loader's response below
  // holds whether the loader keeps the old response or takes over the new one.
  answer->SetFight_state(made.report->Fight_state());
  VTFightLoader::Instance()->OnFightResponse(answer);
  for (int i = 0; i < 10; ++i) Step(1 / 35.0);
  EXPECT_EQ(screens->LoadsOf(68006), 1);
  EXPECT_EQ(requests->Count(messages::RequestId::RpgDungeon), 2) << "the skip and the end";
  EXPECT_EQ(VTFightLoader::Instance()->Response()->Fight_state(), made.report->Fight_state());
  // Asks for the result again and plays almost six more seconds, long enough for a delayed second
  // opening to show.
  field->CallFightResult(false, true);
  for (int i = 0; i < 200; ++i) Step(1 / 35.0);
  EXPECT_EQ(screens->LoadsOf(68006), 1) << "the result opens once";
  field->OnExit();
}

TEST_F(BattlePlaybackTest, AReplayPlaysTheSameReportAgainWithoutReportingItsEnd) {
  MadeReport made = MakeReport(5, 2, 12, kStrike);
  auto field = Play(made.report, 60, 200);
  ASSERT_EQ(screens->LoadsOf(68006), 1);
  // A made action has exactly one attack target, so index 0 covers its hits. The loader was given
  // this same report object, so hits added or removed during play would change the sum.
  int hitsBefore = 0;
  for (const auto& action : made.report->FightActionList()) {
    hitsBefore += action->AttackTargetList()[0]->HarmTargetList().Count();
  }
  requests->requests.clear();
  screens->loads.clear();
  field->Replay();
  // Stepped by hand because Play would create a second battle field; the replay has to run on the
  // one that already played.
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

// A commander skill of `attacker` hitting `target` down to `left`.
Ptr<messages::FightActionResponse> CommanderSkill(int id, int attacker, int target, int64_t left,
                                                  int skillId) {
  auto hit = MakePtr<messages::HarmTargetResponse>();
  hit->SetTargetObjectID(target);
  hit->SetObject_hp_long(left);
  // The damage is the same for every skill and does not follow from `left`; the tests go by the
  // remaining hit points.
  hit->SetDamageHp(-100);
  hit->SetDamageHp_long(-100);
  auto entry = MakePtr<messages::AttackTarget>();
  entry->SetTargetObjectID(target);
  entry->SetHarmTargetList(List<Ptr<messages::HarmTargetResponse>>{hit});
  auto action = MakePtr<messages::FightActionResponse>(int8_t{8});
  action->SetAction_id(id);
  action->SetAttackerObjectID(attacker);
  action->SetSkillID(skillId);
  action->SetAttackTargetList(List<Ptr<messages::AttackTarget>>{entry});
  return action;
}

TEST_F(BattlePlaybackTest, CommanderSkillsOfOneCommanderPlayAsOneAndLeaveTheReportAsItWas) {
  // Three commander skills open the battle, two of them by unit 100: its second skill's hit
  // joins its first, so two skills play; then the one ordinary attack.
  MadeReport made = MakeReport(3, 2, 0, kStrike);
  // The same seed makes the same first attack, by 100 or 101 on 200 or 201. Its remaining hit
  // points were worked out from a full 1000, without regard to the skills put before it.
  auto attack = MakeReport(3, 2, 1, kStrike).report->FightActionList()[0];
  attack->SetAction_id(4);
  made.report->SetFightActionList({CommanderSkill(1, 100, 200, 800, kStrike),
                                   CommanderSkill(2, 101, 200, 750, kStrike),
                                   CommanderSkill(3, 100, 201, 650, kStrike), attack});
  auto counts = [&] {
    std::vector<int> hits;
    for (const auto& action : made.report->FightActionList()) {
      hits.push_back(action->AttackTargetList()[0]->HarmTargetList().Count());
    }
    return hits;
  };
  // One hit for each action, so {1, 1, 1, 1}. Merging into the report itself would give the first
  // action a second hit.
  std::vector<int> before = counts();
  auto field = Play(made.report, 60, 100);
  ASSERT_EQ(screens->LoadsOf(68006), 1);
  EXPECT_EQ(VTFightLoader::Instance()->GetRole(200)->Data()->Hp != 1000 ||
                VTFightLoader::Instance()->GetRole(201)->Data()->Hp != 1000,
            true);
  // The ordinary attack comes last, so if it strikes 201 its value is the final one; otherwise the
  // 650 of the merged third action stays.
  EXPECT_EQ(VTFightLoader::Instance()->GetRole(201)->Data()->Hp,
            attack->AttackTargetList()[0]->TargetObjectID() == 201
                ? attack->AttackTargetList()[0]->HarmTargetList()[0]->Object_hp_long()
                : 650)
      << "the merged hit lands";
  EXPECT_EQ(counts(), before) << "the merge works on copies";
  // A replay merges the same skills again and shows the same outcome.
  screens->loads.clear();
  field->Replay();
  for (played = 0; played < 100 && screens->LoadsOf(68006) == 0; played += 1 / 60.0) {
    models->AnswerAll(Scene());
    Step(1 / 60.0);
  }
  EXPECT_EQ(screens->LoadsOf(68006), 1);
  EXPECT_EQ(counts(), before);
  field->OnExit();
}

TEST_F(BattlePlaybackTest, AnAnnouncedSkillHidesTheOthersForAWhile) {
  // The table of numbers may be null, in which case a new one is made; an existing one keeps its
  // other entries.
  auto numbers = constants->I32Dicts() ? constants->I32Dicts() : Map<int32_t, int32_t>::Make();
  numbers.Set(10824, 1500);
  constants->SetI32Dicts(numbers);
  PutConstants();
  VTFightLoader::Instance()->SetIsCloseSkillUIAnimation(true);
  MadeReport made = MakeReport(8, 3, 1, kStrike);
  auto action = made.report->FightActionList()[0];
  action->SetSkill_type(2);
  int attacker = action->AttackerObjectID();
  int target = action->AttackTargetList()[0]->TargetObjectID();
  // With three units a side and one action, four units take no part; the loop keeps the one with
  // the highest id.
  int bystander = 0;
  for (const auto& [id, hp] : made.finalHp) {
    if (id != attacker && id != target) bystander = id;
  }
  auto hidden = Scene().CreateObject("ignored");
  hidden->SetLayer(7);
  // Set up by hand instead of with Play, because ignoreRoot must be set before the first frame and
  // the stepping has to stop in the middle of the skill.
  VTFightLoader::Instance()->SetResponse(made.report);
  auto field = Scene().CreateObject("battle scene")->AddComponent<VTFBattleFieldController>();
  field->loadedScene = true;
  field->ignoreRoot = Ref<engine::Transform>(&hidden->GetTransform());
  auto layerOf = [&](int id) { return VTFightLoader::Instance()->GetRole(id)->Object().Layer(); };
  bool seenHidden = false;
  for (int frame = 0; frame < 60 && !seenHidden; ++frame) {
    models->AnswerAll(Scene());
    Step(1 / 60.0);
    // The role does not exist until the loader has made it, so it is tested before its layer is
    // read.
    seenHidden = VTFightLoader::Instance()->GetRole(bystander) && layerOf(bystander) == 7;
  }
  ASSERT_TRUE(seenHidden) << "the close-ups are off, so the skill plays at once and hides";
  EXPECT_NE(layerOf(attacker), 7);
  EXPECT_NE(layerOf(target), 7);
  EXPECT_EQ(VTFActionMgr::GetItem(action->SkillID())->FightActionId, action->Action_id());
  StepFrames(100);  // past the hiding time
  EXPECT_NE(layerOf(bystander), 7);
  field->OnExit();
}

TEST_F(BattlePlaybackTest, ABattleWithFaultsIsLoggedAndStillEnds) {
  {
    // An action whose skill has no record, and one on a unit that is not on the field.
    vt::testing::ExpectLoggedError missing("motion is empty");
    // All six actions are made: a hit takes at most 549 of 1000, so a side of two falls after four
    // hits at the earliest, and the fourth hit on one side is action 7. Indexes 1 and 3 therefore
    // exist.
    MadeReport made = MakeReport(12, 2, 6, kStrike);
    made.report->FightActionList()[1]->SetSkillID(999);
    made.report->FightActionList()[3]->SetAttackerObjectID(4242);
    auto field = Play(made.report, 35, 200);
    EXPECT_EQ(screens->LoadsOf(68006), 1);
    field->OnExit();
    StepFrames(2);
  }
  {
    // A side without units.
    vt::testing::ExpectLoggedError empty("without units");
    screens->loads.clear();
    // Both sides are emptied and there are no actions, so the result has to open without any role
    // reporting itself free.
    auto report = MakeReport(13, 1, 0, kStrike).report;
    report->SetTargetFriend(Map<int32_t, Ptr<messages::FightFriendDataResponse>>::Make());
    report->SetAttackerFriend(Map<int32_t, Ptr<messages::FightFriendDataResponse>>::Make());
    auto field = Play(report, 35, 200);
    EXPECT_EQ(screens->LoadsOf(68006), 1);
    field->OnExit();
  }
}

}  // namespace
}  // namespace vt::battle::testing
