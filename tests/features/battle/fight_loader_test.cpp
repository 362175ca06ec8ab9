/*
 * Feeds the fight loader hand-made battle reports and checks how it holds, merges and plays them.
 * A report's type decides its path: some start a battle, some extend the held one, others end it
 * or carry its result. The loader then moves a cursor over the held actions, pauses when it needs
 * the server, and tells the field and the HUD what to do. Both are fakes here that write down the
 * calls they get, so a test compares whole call lists. The loader is one shared instance,
 * installed and removed around each test.
 */
#include "features/battle/fight_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/support/model_loader.h"
#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_battle_position.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/battle_request.h"
#include "protocol/combat/fight_unit.h"
#include "state/support/state_test.h"
#include "support/log_expectations.h"

namespace vt::battle {
namespace {

using messages::FightActionResponse;
using messages::RequestId;
using messages::RpgDungeonRequest;
using messages::RpgFightResponse;

// The battle field of the fight scene, as the loader drives it.
class Field : public engine::Component, public IFightController {
 public:
  // Calls in the order they came, with their flags spelt out, so one comparison checks the order,
  // the arguments and that nothing else was called.
  std::vector<std::string> calls;
  void CallNextAction(bool fromNetData) override {
    calls.push_back(fromNetData ? "next from net" : "next");
  }
  void CallFightResult(bool isForce, bool sendReq) override {
    calls.push_back(std::string("result") + (isForce ? " forced" : "") + (sendReq ? " sent" : ""));
  }
  Ref<engine::Camera> BattleCamera() override { return nullptr; }
};

// A HUD that records what the loader asks of it. Binding a report is kept in `bound` and not in
// `calls`, so lists compared exactly do not have to mention it.
class Hud : public engine::Component, public actors::IFightHud {
 public:
  std::vector<std::string> calls;
  Ptr<RpgFightResponse> bound;
  void BindReport(const Ptr<RpgFightResponse>& report) override { bound = report; }
  void HideWaitTip() override { calls.push_back("hide wait"); }
  void SetLogVisible(bool visible) override { calls.push_back(visible ? "log on" : "log off"); }
  void AutoUseSkill() override { calls.push_back("auto skill"); }
  void CreateRoleUI(const Ref<actors::VTFAIRole>&, const Ref<engine::Camera>&) override {
    calls.push_back("label");
  }
  Ref<actors::VTFRoleSkillListener> GetSkillUI(int) override { return nullptr; }
  void CreateBloodUI(const Ref<engine::Transform>&, int64_t, int, const std::string&,
                     const OnLabel&, const OnLabel&) override {}
};

// A skill button whose skill data the test fills in. The loader gets the same object through
// `BoundSkill`, and `used` counts how often it fires the button.
class SkillButton : public engine::Component, public IFightSkillButton {
 public:
  Ptr<messages::SkillData> data = MakePtr<messages::SkillData>();
  int used = 0;
  Ptr<messages::SkillData> BoundSkill() override { return data; }
  void UseSkill() override { ++used; }
};

// One action of a report. The default kind stands for an ordinary action; the commander skill test
// passes 8.
Ptr<FightActionResponse> Act(int id, int8_t opType = 1) {
  auto action = MakePtr<FightActionResponse>();
  action->SetAction_id(id);
  action->SetOpType(opType);
  return action;
}

// A report of the given type whose action list is set even when it is empty. A test that needs a
// report with no list at all builds it by hand.
Ptr<RpgFightResponse> Report(int8_t type, const std::vector<int>& actions) {
  auto report = MakePtr<RpgFightResponse>();
  report->SetRespType(type);
  auto list = List<Ptr<FightActionResponse>>::Make();
  for (int id : actions) list.Add(Act(id));
  report->SetFightActionList(list);
  return report;
}

// The action ids in the report's own order, since merging is judged by order as well as by
// content.
std::vector<int> Ids(const Ptr<RpgFightResponse>& report) {
  std::vector<int> ids;
  for (const auto& action : report->FightActionList()) ids.push_back(action->Action_id());
  return ids;
}

class FightLoaderTest : public state::testing::StateTest {
 protected:
  FightLoaderTest() {
    // Installed before anything asks for the instance, and removed in the destructor, so no held
    // report or cursor passes to the next test.
    VTFightLoader::Install();
    field = Scene().CreateObject("field")->AddComponent<Field>();
    hud = Scene().CreateObject("hud")->AddComponent<Hud>();
  }
  ~FightLoaderTest() override {
    VTFightLoader::Uninstall();
    // The time scale is static and some tests change it. Without the reset a later test would run
    // at their speed.
    actors::VelStudioTimeScale::Reset();
  }

  Ptr<VTFightLoader> Loader() { return VTFightLoader::Instance(); }
  // A battle with a controller and HUD in place, its report holding `actions`.
  Ptr<VTFightLoader> Playing(const std::vector<int>& actions) {
    auto loader = Loader();
    // The report goes in before the controller and the HUD are there, and setting those two adds
    // no calls. The lists start empty, which the exact comparisons of `calls` rely on.
    loader->SetResponse(Report(0, actions));
    loader->SetController(Ref<IFightController>(field.Get()));
    loader->SetUI(Ref<actors::IFightHud>(hud.Get()));
    return loader;
  }
  // The newest battle request the loader sent, or an empty pointer when it has sent none.
  Ptr<RpgDungeonRequest> LastBattleRequest() {
    return requests->Last<RpgDungeonRequest>(RequestId::RpgDungeon);
  }

  Ref<Field> field;
  Ref<Hud> hud;
};

TEST_F(FightLoaderTest, AFollowUpReplacesTheHeldActionsFromItsSecondActionOn) {
  struct Case {
    std::vector<int> held, followUp, expected;
  };
  // The follow-up's first action only marks the place. In the first case its second action, 8, is
  // found in the held list, so 8, 9 and 10 are cut there and 8 and 9 are added: 6, 7, 8, 9. The
  // held 10 is gone because the follow-up does not repeat it.
  const Case cases[] = {
      {{6, 7, 8, 9, 10}, {7, 8, 9}, {6, 7, 8, 9}},
      {{6, 7}, {7, 20, 21}, {6, 7, 20, 21}},  // second action not held: all appended
      {{6, 7}, {7}, {6, 7}},                  // one action adds nothing
      {{6, 7}, {}, {6, 7}},
  };
  for (const auto& c : cases) {
    auto loader = Loader();
    // Clears the battle of the case before, so that each pair of reports meets an empty loader.
    loader->ClearAll(false);
    loader->SetResponse(Report(0, c.held));
    loader->SetResponse(Report(1, c.followUp));
    EXPECT_EQ(Ids(loader->Response()), c.expected);
  }
}

TEST_F(FightLoaderTest, TheFollowUpsOwnFirstActionIsDiscardedAndTheHeldOneKept) {
  auto loader = Loader();
  loader->SetResponse(Report(0, {6, 7, 8}));
  auto heldSeven = loader->GetAction(7);
  loader->SetResponse(Report(1, {7, 8}));
  // Compares pointers, not ids: both reports have an action 7, and only the object tells which one
  // was kept.
  EXPECT_EQ(loader->GetAction(7), heldSeven);
}

TEST_F(FightLoaderTest, AFollowUpWithOneActionStillResumesThePlayback) {
  auto loader = Playing({1, 2});
  loader->IsPause = true;
  // Type 16 is also the kind of request `RequestLatestAction` sends. The answer has to lift the
  // pause even when it adds no action, or the playback would stand still.
  loader->SetResponse(Report(16, {2}));
  EXPECT_FALSE(loader->IsPause);
  EXPECT_EQ(field->calls, std::vector<std::string>{"next from net"});
  // The HUD is bound to the merged report the loader holds, so it sees the whole battle and not
  // just the follow-up.
  EXPECT_EQ(hud->bound, loader->Response());
}

TEST_F(FightLoaderTest, MoreActionsForAReplayLeaveItAReplay) {
  const int8_t replayKinds[] = {5, 6};
  const int8_t followUpKinds[] = {1, 16};
  for (int8_t replay : replayKinds) {
    for (int8_t followUp : followUpKinds) {
      auto loader = Playing({1, 2});
      loader->SetResponse(Report(replay, {1, 2}));
      loader->SetResponse(Report(followUp, {2, 3}));
      EXPECT_TRUE(loader->IsReplay()) << int(replay) << " " << int(followUp);
      // The merged report keeps the replay's type rather than taking the follow-up's 1 or 16.
      EXPECT_EQ(loader->Response()->RespType(), replay);
      // The follow-up's second action, 3, is not held, so nothing is cut and 3 is added after 1
      // and 2.
      EXPECT_EQ(Ids(loader->Response()), (std::vector<int>{1, 2, 3}));
    }
  }
  // The counter-case: a battle of type 0 extended in the same way does not turn into a replay.
  auto loader = Playing({1, 2});
  loader->SetResponse(Report(1, {2, 3}));
  EXPECT_FALSE(loader->IsReplay()) << "a battle's own follow-up keeps its kind";
}

TEST_F(FightLoaderTest, WithoutAControllerAFollowUpIsMergedButThePauseStays) {
  auto loader = Loader();
  loader->SetResponse(Report(0, {1}));
  loader->IsPause = true;
  loader->SetResponse(Report(1, {1, 2}));
  // With no controller there is nobody to call for the next action, so the playback is not
  // resumed, though the actions are merged all the same.
  EXPECT_TRUE(loader->IsPause);
  EXPECT_EQ(Ids(loader->Response()), (std::vector<int>{1, 2}));
}

TEST_F(FightLoaderTest, MergingTakesMissingFieldsByTheirRules) {
  auto loader = Loader();
  auto held = Report(0, {1});
  held->SetAttackerFriend(Map<int32_t, Ptr<messages::FightFriendDataResponse>>::Make());
  held->SetFight_time(40);
  held->SetAttacker_max_hp_long(9000);
  held->SetRanking(3);
  loader->SetResponse(held);

  // Brings its own time and the 32-bit maximum but no friends, no ranking and no 64-bit maximum,
  // so each check below shows one rule for a field that one side lacks or both have.
  auto followUp = Report(1, {});
  followUp->SetFight_time(55);
  followUp->SetAttacker_max_hp(100);
  loader->SetResponse(followUp);
  const auto& merged = *loader->Response();
  EXPECT_EQ(merged.Fight_time(), 40) << "the held report's time always wins";
  EXPECT_EQ(merged.Attacker_max_hp_long(), 9000) << "the 32-bit form does not stand for it";
  EXPECT_EQ(merged.Attacker_max_hp(), 100);
  EXPECT_TRUE(merged.__isset.attackerFriend);
  EXPECT_EQ(merged.Ranking(), 3);
  EXPECT_FALSE(merged.__isset.next_ranking) << "taken only when the held report has it";
  EXPECT_TRUE(merged.__isset.leader_id) << "taken, with its default, even when not held";

  // A report of type 8 does not inherit the held attacker's friends, unlike the type 1 report
  // before it.
  auto ownUnits = Report(8, {});
  loader->SetResponse(ownUnits);
  EXPECT_FALSE(loader->Response()->__isset.attackerFriend);
}

TEST_F(FightLoaderTest, ANewBattleCarriesNothingOfTheLastAndALateReportOfAnotherIsDropped) {
  auto loader = Loader();
  auto first = Report(0, {1, 2, 3});
  first->SetFight_id(1);
  first->SetFight_time(40);
  loader->SetResponse(first);

  auto second = Report(0, {1});
  second->SetFight_id(2);
  loader->SetResponse(second);
  // The very object passed in is held, and the first battle's time of 40 has not been copied into
  // it.
  EXPECT_EQ(loader->Response(), second);
  EXPECT_FALSE(second->__isset.fight_time);

  // The same report again, now with wave 2, to move the static wave away from 1. Without this the
  // check after the next report would pass even if nothing were reset.
  second->SetWave_times(2);
  loader->SetResponse(second);
  ASSERT_EQ(actors::VTFBattlePosition::Wave(), 2);
  loader->SetResponse(Report(0, {1}));
  EXPECT_EQ(actors::VTFBattlePosition::Wave(), 1) << "a new battle starts at the first wave";
  // Puts battle 2 back in place, so the late follow-up meets a held report with a different fight
  // id.
  loader->SetResponse(second);

  auto late = Report(1, {3, 4});
  late->SetFight_id(1);
  loader->SetResponse(late);
  EXPECT_EQ(loader->Response(), second);
  // Had battle 1's follow-up been merged, its second action, 4, would have been added here.
  EXPECT_EQ(Ids(second), std::vector<int>{1});
}

TEST_F(FightLoaderTest, TheCursorHandsOutActionsWhileEveryRoleIsFree) {
  auto loader = Playing({1, 2});
  // The cursor starts at 0, before the first action. A result of 0 lets `Next` go on.
  EXPECT_EQ(loader->RoleIsFreeInNextAction(), 0) << "no action at cursor 0";
  EXPECT_TRUE(loader->Next());
  EXPECT_EQ(loader->ActionId(), 1);
  EXPECT_EQ(loader->RoleIsFreeInNextAction(), 0);
  EXPECT_TRUE(loader->Next());
  // The cursor is on 2, the last action. The result -2 says that none follows, and `Next` then
  // refuses without moving.
  EXPECT_EQ(loader->RoleIsFreeInNextAction(), -2);
  EXPECT_FALSE(loader->Next());

  // Asks the server for more: it pauses the playback and sends the id the cursor stands on, so the
  // answer can join on there.
  loader->RequestLatestAction();
  EXPECT_TRUE(loader->IsPause);
  auto sent = LastBattleRequest();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->ReqType(), 16);
  EXPECT_EQ(sent->Action_id(), 2);
  EXPECT_TRUE(sent->Success());
  EXPECT_FALSE(loader->Next()) << "paused";
}

TEST_F(FightLoaderTest, CommanderSkillActionsComeFirstAndMoveTheCursorPastThem) {
  auto loader = Loader();
  auto report = Report(0, {});
  // Actions 1, 2 and 4 are commander skills and 3 and 5 are not, so a skill also lies behind an
  // ordinary action.
  report->SetFightActionList(
      List<Ptr<FightActionResponse>>{Act(1, 8), Act(2, 8), Act(3), Act(4, 8), Act(5)});
  loader->SetResponse(report);
  auto skills = loader->GetCmdSkillActions();
  ASSERT_EQ(skills.Count(), 3);
  // The highest skill id is 4, and the cursor stands one past it.
  EXPECT_EQ(loader->ActionId(), 5);
  // An id the report does not have gives an empty pointer.
  EXPECT_FALSE(Loader()->GetAction(99));
}

TEST_F(FightLoaderTest, QueuedSkillsGoOutAtTheFirstNextAfterTheActionTheyWerePressedIn) {
  auto loader = Playing({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  while (loader->ActionId() < 12) ASSERT_TRUE(loader->Next());
  auto button = Scene().CreateObject("skill")->AddComponent<SkillButton>();
  button->data->SetRole_instance_id(77);
  button->data->SetSkill_id(5);
  EXPECT_TRUE(loader->OnSubscribeSkill(Ref<IFightSkillButton>(button.Get())));
  // The same button is refused while it is still queued, so one press too many cannot send the
  // skill twice.
  EXPECT_FALSE(loader->OnSubscribeSkill(Ref<IFightSkillButton>(button.Get())));
  EXPECT_TRUE(loader->IsSubscribeSkill());

  // The skill was queued with the cursor on 12. This `Next` still moves on to 13 and sends
  // nothing; the one after it sends the queue and stays on 13.
  EXPECT_TRUE(loader->Next()) << "pressed during 12: kept while 12 plays";
  EXPECT_EQ(loader->ActionId(), 13);
  EXPECT_FALSE(LastBattleRequest());

  EXPECT_FALSE(loader->Next()) << "sent instead of moving on";
  EXPECT_EQ(loader->ActionId(), 13);
  EXPECT_TRUE(loader->IsPause);
  EXPECT_EQ(button->used, 1);
  auto sent = LastBattleRequest();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->ReqType(), 10);
  // The request names the action the cursor stands on when it is sent, 13, and not 12, in which
  // the button was pressed.
  EXPECT_EQ(sent->Action_id(), 13);
  ASSERT_EQ(sent->UseSkillList().Count(), 1);
  EXPECT_EQ(sent->UseSkillList()[0]->Role_instance_id(), 77);
  EXPECT_EQ(sent->UseSkillList()[0]->Skill_id(), 5);
  // Sending empties the queue, so the skill does not go out again with the next action.
  EXPECT_FALSE(loader->IsSubscribeSkill());
}

TEST_F(FightLoaderTest, TheSkipAnswerEndsThePlaybackAtOnceAtNormalSpeed) {
  auto loader = Playing({1, 2});
  // Almost at a standstill, as in slow motion, so the return to 1 below can be seen.
  actors::VelStudioTimeScale::SetScale(0.01f);
  loader->SetResponse(Report(20, {}));
  EXPECT_TRUE(loader->IsFinished);
  EXPECT_EQ(hud->calls, std::vector<std::string>{"hide wait"});
  // Exactly one call: the result is forced, and no next action is asked for.
  EXPECT_EQ(field->calls, std::vector<std::string>{"result forced sent"});
  EXPECT_EQ(actors::VelStudioTimeScale::Scale(), 1);
  EXPECT_FALSE(loader->Next());
}

TEST_F(FightLoaderTest, ASkipAnswerWithoutActionsKeepsTheBattlesForItsLogAndReplay) {
  auto loader = Playing({1, 2, 3});
  // Built by hand because `Report` would set a list. What counts here is that the list is absent.
  auto skip = MakePtr<RpgFightResponse>();
  skip->SetRespType(20);
  loader->SetResponse(skip);
  EXPECT_EQ(Ids(loader->Response()), (std::vector<int>{1, 2, 3}));
  auto result = MakePtr<RpgFightResponse>();
  result->SetRespType(11);
  loader->SetResponse(result);
  EXPECT_EQ(Ids(loader->Response()), (std::vector<int>{1, 2, 3}));
  // A skip answer that brings a list of its own keeps it.
  loader->ClearAll(false);
  loader = Playing({1, 2, 3});
  // Here a single action replaces the whole list, whereas a follow-up of type 1 or 16 with one
  // action adds nothing.
  loader->SetResponse(Report(20, {7}));
  EXPECT_EQ(Ids(loader->Response()), (std::vector<int>{7}));
}

TEST_F(FightLoaderTest, TheDispatcherPlaysNewBattlesOnceAndKeepsResultsForThePanel) {
  auto loader = Loader();
  // Set by hand to stand for an open battle; the dispatcher sets it itself when it accepts a new
  // report.
  loader->IsFighting = true;
  Receive(messages::ResponseId::RpgFight, *Report(0, {1}));
  EXPECT_FALSE(loader->Response()) << "dropped while a battle is open";

  loader->IsFighting = false;
  Receive(messages::ResponseId::RpgFight, *Report(0, {1}));
  EXPECT_TRUE(loader->IsFighting);
  ASSERT_TRUE(loader->Response());

  // A result that arrives during the battle is put aside in `TempResponse` for the panel to pick
  // up.
  Receive(messages::ResponseId::RpgFight, *Report(11, {}));
  ASSERT_TRUE(loader->TempResponse);
  EXPECT_EQ(loader->TempResponse->RespType(), 11);

  loader->SetController(Ref<IFightController>(field.Get()));
  loader->ClearAll(false);
  // The field object is gone only after a frame has passed, so the checks on it wait for this
  // step.
  Step();
  EXPECT_FALSE(loader->TempResponse);
  EXPECT_FALSE(loader->IsFighting);
  EXPECT_FALSE(loader->Response());
  EXPECT_FALSE(field) << "leaving the battle destroys its field";

  // No battle is open any more, so the result is dropped. Kept, it would be taken for the result
  // of the next battle.
  Receive(messages::ResponseId::RpgFight, *Report(11, {}));
  EXPECT_FALSE(loader->TempResponse) << "a late result stays out of the next battle";
  EXPECT_FALSE(loader->Response());
}

TEST_F(FightLoaderTest, PreferencesAndSpeedFactor) {
  // The speeds in thousandths, normal first and faster second: 1000 gives 1.0 and 1500 gives 1.5.
  SetI32List(10807, List<int32_t>{1000, 1500});
  auto loader = Playing({1});
  EXPECT_FLOAT_EQ(loader->GetFactor(), 1.0f);
  loader->SetIsFaster(true);
  EXPECT_FLOAT_EQ(loader->GetFactor(), 1.5f);
  EXPECT_FLOAT_EQ(actors::VelStudioTimeScale::Factor(), 1.5f);
  // The faster entry would now give 0.9, yet the factor is 1.0: the setting does not slow a battle
  // down.
  SetI32List(10807, List<int32_t>{800, 900});
  EXPECT_FLOAT_EQ(loader->GetFactor(), 1.0f);

  loader->SetIsShowFightLog(true);
  EXPECT_EQ(hud->calls.back(), "log on");
  EXPECT_FALSE(loader->IsHideSoldier()) << "soldiers are shown by default";

  loader->SetUserAutoUseSkill(true);
  EXPECT_TRUE(loader->UserAutoUseSkill());
  // The value 2 in the report overrides the player's own preference, which was read as on just
  // before.
  loader->Response()->SetAuto_use_skill(2);
  EXPECT_FALSE(loader->UserAutoUseSkill()) << "skills locked for this battle";
}

TEST_F(FightLoaderTest, CameraRecordsLieInTheSlotOfTheirKeysLastDigit) {
  // The last digits 0, 2 and 4 choose the slots. Key 12 also ends in 2 and so finds text 32, while
  // key 4 meets text 44, which is empty, and gets no record.
  SetI32List(10810, List<int32_t>{20, 32, 44});
  SetText(32, R"({"Radius": 8000})");
  SetText(44, "");
  SetI32Dict(0, Map<int32_t, int32_t>::Make());
  auto loader = Playing({1});
  const std::string* record = loader->GetCameraJson(12);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(*record, R"({"Radius": 8000})");
  EXPECT_EQ(loader->GetCameraJson(4), nullptr) << "empty texts are skipped";
}

}  // namespace
}  // namespace vt::battle
