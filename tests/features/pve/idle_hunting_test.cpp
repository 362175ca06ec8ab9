/*
 * Runs the idle hunting feature, its controller, plan, formation and card views and its map
 * monsters and towns, against a fake server and a test scene. Tests feed the controller by pushing
 * hunting responses, drive it through its calls, key handlers or ticks, then check the requests it
 * sent, the warnings queued and the state the views show. The controller, the general manager, the
 * dialog manager and the event manager are reached through shared instances, so the fixture fills
 * in texts and generals before each test. The helpers at the top build the records, and several
 * expected numbers follow from the values they set.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/support/model_loader.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/services/vt_services.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/pve/idle/idle_embattle_view.h"
#include "features/pve/idle/idle_hunting_ctrl.h"
#include "features/pve/idle/idle_main_view.h"
#include "features/pve/idle/idle_plan_view.h"
#include "features/pve/idle/idle_town.h"
#include "protocol/combat/hunting.h"
#include "protocol/general/general.h"
#include "protocol/message_ids.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/screens/login_background.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "support/screen_test.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/controls/ui_follow_target.h"
#include "ui/toolkit/core/pral_math.h"

namespace vt::pve {
namespace {

using messages::HuntingBuild;
using messages::HuntingList;
using messages::HuntingMonster;
using messages::HuntingPlayer;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_HuntingRequest;
using messages::VTQ_HuntingResponse;
using Formation = IdleHuntingCtrl::Formation;

// Two players other than the one logged in, whose id is the fixture's kPlayer. The sorting test
// tells all three apart, so the ids must stay different.
constexpr int32_t kOther = 7001;
constexpr int32_t kOwner = 7002;

// Leaving out the sites leaves the formation field unset, while an empty map sets it to empty;
// either way the state is 0. Only a team with at least one general gets state 1. The id doubles as
// the list index.
Ptr<HuntingList> Team(int32_t huntingId, const Formation& sites = nullptr) {
  auto team = MakePtr<HuntingList>();
  team->SetHunting_id(huntingId);
  team->SetList_index(huntingId);
  team->SetList_name("Team " + std::to_string(huntingId));
  if (sites) team->SetGeneral_site(sites);
  team->SetState(sites && !sites.Empty() ? 1 : 0);
  return team;
}

// The teams are numbered from 1 and each holds general 11 at site 1, so every one of them counts
// as filled.
Ptr<HuntingPlayer> Hunter(int32_t userId, int teams, int32_t time = 0) {
  auto player = MakePtr<HuntingPlayer>();
  player->SetUser_id(userId);
  player->SetUserName("Player " + std::to_string(userId));
  auto list = List<Ptr<HuntingList>>::Make();
  for (int i = 0; i < teams; ++i) list.Add(Team(i + 1, {{1, 11}}));
  player->SetHuntingList(list);
  // Zero means the time is never set at all, not set to 0. The countdown test checks exactly this,
  // through the isset flag.
  if (time != 0) player->SetTime(time);
  return player;
}

// The monster stays reachable through the returned build, so a test can adjust it afterwards,
// before or after the build is handed to the controller or a view. Without players the build gets
// an empty list, not a null one.
Ptr<HuntingBuild> Build(int32_t dungeonId, int32_t buildId, int32_t owner,
                        List<Ptr<HuntingPlayer>> players = nullptr) {
  auto build = MakePtr<HuntingBuild>();
  build->SetDungeon_id(dungeonId);
  build->SetBuild_id(buildId);
  build->SetUser_id(owner);
  auto monster = MakePtr<HuntingMonster>();
  // Derived from the building, so build 1 holds monster 10 and build 2 holds monster 20. The
  // monster update test aims at id 20 for that reason.
  monster->SetMonster_id(buildId * 10);
  monster->SetName("Tiger");
  // Enters the food sum of the plan view: 10 x 12 makes 120 food for one team for one hour.
  monster->SetNeed_food(10);
  monster->SetIsCanHelp(true);
  build->SetMonster(monster);
  build->SetPlayerList(players ? players : List<Ptr<HuntingPlayer>>::Make());
  return build;
}

Ptr<messages::VTQ_GeneralResponse> General(int32_t id, int64_t power) {
  auto g = MakePtr<messages::VTQ_GeneralResponse>();
  g->SetGeneral_id(id);
  g->SetName("General " + std::to_string(id));
  g->SetGeneral_fighting_capacity_long(power);
  g->SetState(0);
  return g;
}

// Common ground of the tests: packed screen templates, the hunting controller, seven known
// generals, and shorthands for pushing replies and reading back what was sent or warned.
class IdleHuntingTest : public vt::testing::FeatureTest {
 protected:
  IdleHuntingTest() {
    // The two views are described to the scene's registry here so that OpenPlan and OpenEmbattle
    // can build them from their templates. Tests that open the main view or show blood numbers
    // describe those types themselves.
    IdlePlanView::Describe(Scene().Registry());
    IdleEmbattleView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    ctrl = IdleHuntingCtrl::Instance();
    // Texts the tests compare word for word; a changed wording here has to be changed in the
    // expectations too.
    SetText(22506, "{0} hours");
    SetText(22513, "Choose at least one hour.");
    SetText(22502, "Five at most.");
    SetText(22503, "Exactly five.");
    auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    // Ids 11 to 17 with a power of 100 times the id, so general 14 has 1400. Seven is two more
    // than a full team, which leaves 16 and 17 free when a team holds 11 to 15.
    for (int32_t id = 11; id <= 17; ++id) generals.Add(General(id, int64_t{id} * 100));
    state::GeneralMgr::Instance()->Init(generals);
  }
  // Undoes the install of the constructor. A test that registers a resource loader of its own
  // installs the components again at its end, before this runs.
  ~IdleHuntingTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Delivers the message as if the server had sent it, so the controller's own handling of
  // responses runs, not a direct call.
  void Reply(const Ptr<VTQ_HuntingResponse>& reply) { Push(ResponseId::Hunting, reply); }
  Ptr<VTQ_HuntingResponse> Buildings(int32_t dungeonId, List<Ptr<HuntingBuild>> builds) {
    auto reply = MakePtr<VTQ_HuntingResponse>();
    reply->SetDungeon_id(dungeonId);
    reply->SetHuntingBuildList(builds);
    return reply;
  }
  // Carries team data alone, with neither a dungeon id nor buildings.
  void Teams(std::vector<Ptr<HuntingList>> teams) {
    auto reply = MakePtr<VTQ_HuntingResponse>();
    reply->SetHuntingList(List<Ptr<HuntingList>>(std::move(teams)));
    Reply(reply);
  }
  // Each row reads operation, dungeon, building, hours, team id, in the order of sending. Fields
  // that an operation has no use for are expected as 0, so entering dungeon 1 gives
  // {EnterDungeonOp, 1, 0, 0, 0}.
  std::vector<std::vector<int>> Sent() {
    std::vector<std::vector<int>> sent;
    for (const auto& r : Requests<VTQ_HuntingRequest>(RequestId::Hunting)) {
      sent.push_back({r->ReqType(), r->Dungeon_id(), r->Build_id(), r->Time(), r->Hunting_id()});
    }
    return sent;
  }
  // The list covers the whole test so far and is not emptied by reading. Later checks therefore
  // count earlier requests too, or compare the size before and after a step.
  std::vector<int> Ops() {
    std::vector<int> ops;
    for (const auto& r : Requests<VTQ_HuntingRequest>(RequestId::Hunting))
      ops.push_back(r->ReqType());
    return ops;
  }
  // Dialog items whose data is not a warning are passed over, so other dialogs in the queue do not
  // disturb the comparison.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      if (auto warning = PtrCast<messages::WarningResponse>(item->data))
        texts.push_back(warning->WarningContent().Str());
    }
    return texts;
  }
  // Opens the plan screen for a building as its opener would, with the number of teams that will
  // share the food.
  Ref<IdlePlanView> OpenPlan(const Ptr<HuntingBuild>& build, int teamSum) {
    auto plan = RefCast<IdlePlanView>(
        OpenTemplate(IdlePlanView::kSceneId, vt::testing::PackedTemplate(IdlePlanView::kSceneId),
                     Row(IdlePlanView::kSceneId, {}), [&](ui::VTSceneViewerCore& screen) {
                       auto& view = dynamic_cast<IdlePlanView&>(screen);
                       // Set ahead of the data because the most hours allowed depend on the number
                       // of teams; the view then has the count when the building arrives.
                       view.TeamSum = teamSum;
                       view.SetVTThriftData(build);
                     }));
    StepFrames(2);
    return plan;
  }
  // Counts the general cells whose own active flag is set, skipping empty references. Parents that
  // are switched off do not lower the count.
  static int ShownCells(const IdleEmbattleView& view) {
    int shown = 0;
    for (const auto& cell : view.GeneralCells()) shown += cell && cell->Object().ActiveSelf();
    return shown;
  }
  // Call Teams first: the menus are made from the teams the controller holds. The slot passed in
  // has team id 0, which matches none of them, and the view then falls back to the first team.
  Ref<IdleEmbattleView> OpenEmbattle() {
    auto view = RefCast<IdleEmbattleView>(OpenTemplate(
        IdleEmbattleView::kSceneId, vt::testing::PackedTemplate(IdleEmbattleView::kSceneId),
        Row(IdleEmbattleView::kSceneId, {})));
    StepFrames(2);
    view->SetCurrent(Team(0));
    // The frames give the menu and cells time to appear before a test reads them.
    StepFrames(3);
    return view;
  }

  // Built by its initializer before the constructor's body runs, which is why the body can already
  // install it.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<IdleHuntingCtrl> ctrl;
};

// One call of OnUpdate is one tick. With a refresh period of 5 the request goes out on tick 6, and
// the count starts over, so the next comes on tick 12.
TEST_F(IdleHuntingTest, EntersDungeonOneForZeroAndRefreshesEveryPeriodPlusOneWhileInside) {
  ctrl->OnEnterDungeon(0);
  EXPECT_EQ(ctrl->CurrentDungeonId, 1);
  auto reply = Buildings(1, {Build(1, 1, kOwner)});
  reply->SetRefresh_cd(5);
  Reply(reply);
  std::vector<int> refreshTicks;
  for (int tick = 1; tick <= 12; ++tick) {
    // A tick sent something exactly when the number of requests grew during it.
    const size_t before = Ops().size();
    ctrl->OnUpdate();
    if (Ops().size() > before) refreshTicks.push_back(tick);
  }
  EXPECT_EQ(refreshTicks, (std::vector<int>{6, 12}));
  // The 0 passed in has already become 1 in the request itself, not just in the controller's
  // field.
  EXPECT_EQ(Sent().front(), (std::vector<int>{EnterDungeonOp, 1, 0, 0, 0}));
  EXPECT_EQ(Sent().back(), (std::vector<int>{RefreshOp, 1, 0, 0, 0}));
  ctrl->OnExitDungeon();
  for (int tick = 0; tick < 10; ++tick) ctrl->OnUpdate();
  // Three is the entry plus the refreshes of ticks 6 and 12. Ten further ticks would have been
  // enough for another one.
  EXPECT_EQ(Ops().size(), 3u) << "no refresh once the player has left";
}

// Covers the lookup by dungeon, building and owner, the one-second countdown and the two team
// counts.
TEST_F(IdleHuntingTest, FilesBuildingsAndCountsDownOnlyRunningTimes) {
  ctrl->OnEnterDungeon(4);
  auto players = List<Ptr<HuntingPlayer>>::Make();
  // One player with a running time and one team, one without a time and with two teams; the
  // differing counts let the sums below be told apart.
  players.Add(Hunter(kOther, 1, 30));
  players.Add(Hunter(kOwner, 2));  // not hunting: no time set
  Ptr<HuntingBuild> build = Build(4, 2, kOwner, players);
  // A negative time must stay as it is. Counting it down would make it -2.
  build->Monster()->SetTime(-1);
  // A reply without its dungeon id files the buildings under the first building's.
  Reply(Buildings(0, {build}));
  // The owner is part of the key: the same dungeon and building under another owner finds nothing.
  ASSERT_TRUE(ctrl->GetBuild(4, 2, kOwner));
  EXPECT_FALSE(ctrl->GetBuild(4, 2, kOther));
  ctrl->OnUpdate();
  EXPECT_EQ(players[0]->Time(), 29);
  // The countdown must not set a time that was absent, since that would turn an idle player into
  // one with a time.
  EXPECT_FALSE(players[1]->__isset.time);
  EXPECT_EQ(build->Monster()->Time(), -1);
  // The first sum leaves out the player without a running time and gives 1; the second takes every
  // listed player's teams, 1 + 2 = 3.
  EXPECT_EQ(IdleHuntingCtrl::GetAttackSumPlayerList(*build), 1);
  EXPECT_EQ(IdleHuntingCtrl::GetAttackSumPlayerListL(*build), 3);
  // A user without an entry gives the unknown marker, both before any index is added and, for the
  // owner, after another user's index is.
  EXPECT_EQ(ctrl->GetUserIndex(4, kOther), IdleHuntingCtrl::kUnknownUserIndex);
  ctrl->AddUserIndex(4, {{kOther, 2}});
  EXPECT_EQ(ctrl->GetUserIndex(4, kOther), 2);
  EXPECT_EQ(ctrl->GetUserIndex(4, kOwner), IdleHuntingCtrl::kUnknownUserIndex);
}

TEST_F(IdleHuntingTest, MonsterUpdatesReplaceByIdAndAwardsRaiseTheirEvents) {
  ctrl->OnEnterDungeon(3);
  Reply(Buildings(3, {Build(3, 1, kOwner), Build(3, 2, kOther)}));
  std::vector<int> raised;
  // Each handler writes down the id it was registered under, so the vector shows which events came
  // and in which order.
  auto record = [&raised](int id) {
    app::GameEventManager::Instance()->Register(
        id, Unbound<Ptr<app::OutEventParam>(const Ptr<app::InputEventParam>&)>(
                [&raised, id](const Ptr<app::InputEventParam>&) {
                  raised.push_back(id);
                  return Ptr<app::OutEventParam>();
                }));
  };
  record(app::GameEventConst::Idle_Update_Build);
  record(app::GameEventConst::Idle_Update_Award);
  auto reply = MakePtr<VTQ_HuntingResponse>();
  reply->SetDungeon_id(3);
  auto monster = MakePtr<HuntingMonster>();
  // The monster of building 2 (2 x 10). The reply names no building, so the controller has to find
  // the right one by this id alone.
  monster->SetMonster_id(20);
  monster->SetName("Wounded tiger");
  reply->SetHuntingMonsterList({monster});
  // Sent together with the monster so that one reply raises both events, the building's before the
  // award's.
  reply->SetIsAward(2);
  Reply(reply);
  EXPECT_EQ(ctrl->GetBuild(3, 2, kOther)->Monster()->Name().Str(), "Wounded tiger");
  EXPECT_EQ(ctrl->GetBuild(3, 1, kOwner)->Monster()->Name().Str(), "Tiger");
  EXPECT_EQ(ctrl->IsAward(3), 2);
  // A dungeon with no award on record reads as 0.
  EXPECT_EQ(ctrl->IsAward(9), 0);
  EXPECT_EQ(raised, (std::vector<int>{app::GameEventConst::Idle_Update_Build,
                                      app::GameEventConst::Idle_Update_Award}));
  // The handlers above hold this test's locals.
  app::GameEventManager::Instance()->UnAllRegister(app::GameEventConst::Idle_Update_Build);
  app::GameEventManager::Instance()->UnAllRegister(app::GameEventConst::Idle_Update_Award);
}

// Equality ignores the order of the sites but not their number or generals. A missing formation
// and an empty one differ, which matters when an emptied team has to be told from one that was
// never set.
TEST_F(IdleHuntingTest, ComparesFormations) {
  const Formation empty = Formation::Make();
  EXPECT_TRUE(IdleHuntingCtrl::IsEqual(nullptr, nullptr));
  EXPECT_FALSE(IdleHuntingCtrl::IsEqual(nullptr, empty));
  EXPECT_TRUE(IdleHuntingCtrl::IsEqual(Formation{{1, 5}, {2, 6}}, Formation{{2, 6}, {1, 5}}));
  EXPECT_FALSE(IdleHuntingCtrl::IsEqual(Formation{{1, 5}}, Formation{{1, 6}}));
  EXPECT_FALSE(IdleHuntingCtrl::IsEqual(Formation{{1, 5}}, Formation{{1, 5}, {2, 6}}));
}

TEST_F(IdleHuntingTest, SavesOnlyAChangedFormation) {
  Teams({Team(1, {{1, 11}, {2, 12}}), Team(2, {{1, 13}})});
  // The saved pairs listed the other way round. Sites are compared by key, so this counts as no
  // change.
  ctrl->SaveEmbattle(1, {{2, 12}, {1, 11}});
  EXPECT_TRUE(Ops().empty()) << "an unchanged formation sends nothing";
  ctrl->SaveEmbattle(1, Formation::Make());
  ASSERT_EQ(Ops(), (std::vector<int>{SaveEmbattleOp}));
  auto sent = Requests<VTQ_HuntingRequest>(RequestId::Hunting).back();
  // The emptied formation must be present in the request and empty; a field left unset would not
  // tell the server to clear the team.
  EXPECT_TRUE(sent->General_site() && sent->General_site().Empty());
  // No reply has been pushed since the save, so the controller changed its own copy of the team
  // when it sent the request.
  EXPECT_EQ(ctrl->GetHuntingList(1)->State(), 0);
  ctrl->SaveEmbattle(1, {{1, 14}, {2, 15}});
  // Generals 14 and 15 bring 1400 + 1500.
  EXPECT_EQ(ctrl->GetHuntingList(1)->Fighting_long(), 2900);
  // The generals held by every team but team 2: the new pair of team 1, without general 13. The
  // formation view uses such a list to offer only free generals.
  EXPECT_EQ(ctrl->GetOtherEmbattles(2).Items(), (std::vector<int32_t>{14, 15}));
}

TEST_F(IdleHuntingTest, HelpIsRefusedByTheMonstersReasonOrJoinsABusyHunt) {
  Ptr<HuntingBuild> refused = Build(5, 1, kOther);
  refused->Monster()->SetIsCanHelp(false);
  refused->Monster()->SetReason("The tiger sleeps.");
  // The monster's own reason is shown word for word, and no request leaves.
  ctrl->OnHelp(refused);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"The tiger sleeps."}));
  EXPECT_TRUE(Ops().empty());

  auto players = List<Ptr<HuntingPlayer>>::Make();
  // The player already has a hunt running at building 2 of the same dungeon. That must not stop
  // help for building 3.
  players.Add(Hunter(vt::testing::FeatureTest::kPlayer, 1, 600));
  Reply(Buildings(5, {Build(5, 2, kOwner, players)}));
  ctrl->OnHelp(Build(5, 3, kOther));
  EXPECT_EQ(Sent().back(), (std::vector<int>{HelpOp, 5, 3, 0, 0}));
}

// The list is sorted in place. It starts in exactly the reverse of the expected order, so leaving
// it untouched would fail.
TEST_F(IdleHuntingTest, SortsOtherPlayersFirstThenTheOwnerThenThePlayer) {
  auto players = List<Ptr<HuntingPlayer>>::Make();
  players.Add(Hunter(vt::testing::FeatureTest::kPlayer, 1));
  players.Add(Hunter(kOwner, 1));
  players.Add(Hunter(kOther, 1));
  IdleHuntingCtrl::SortPlayerList(players, *Build(1, 1, kOwner));
  std::vector<int32_t> order;
  for (const auto& p : players) order.push_back(p->User_id());
  EXPECT_EQ(order, (std::vector<int32_t>{kOther, kOwner, vt::testing::FeatureTest::kPlayer}));
}

TEST_F(IdleHuntingTest, PlanHoursAreLimitedByTheFoodOfEveryTeam) {
  SetAttribute(messages::PlayerAttribute::food, 1000);
  Ref<IdlePlanView> plan = OpenPlan(Build(1, 1, kOwner), 2);
  ASSERT_TRUE(plan);
  // 1000 food at 10 x 12 a team-hour feeds two teams for 4 hours, not 8.
  EXPECT_EQ(plan->MaxTime(), 4);
  // A starting hour, the key pressed and the hour expected after it, with 4 as the upper bound
  // worked out above.
  struct Case {
    int start;
    int key;
    int hours;
  };
  // The far keys jump to the ends, 0 and the limit of 4, and the near ones move by one hour. The
  // last case ends on 4 hours, and the labels checked after the loop show that state.
  for (const Case& c : {Case{3, IdlePlanView::MuchLessKey, 0}, Case{3, IdlePlanView::LessKey, 2},
                        Case{3, IdlePlanView::MoreKey, 4}, Case{1, IdlePlanView::MuchMoreKey, 4}}) {
    plan->SetTime(c.start);
    plan->_OnFunction(c.key);
    EXPECT_EQ(plan->Time(), c.hours) << "key " << c.key << " from " << c.start;
  }
  EXPECT_EQ(TextOf(IdlePlanView::HoursLabel), "4 hours");
  // 4 hours x 2 teams x 120 food. A fifth hour would need 1200, more than the 1000 at hand.
  EXPECT_EQ(TextOf(IdlePlanView::CostLabel), "960");
  // Zero can be reached with the keys, so confirming has to catch it: a warning appears and
  // nothing is sent.
  plan->SetTime(0);
  plan->_OnFunction(IdlePlanView::ConfirmKey);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Choose at least one hour."}));
  EXPECT_TRUE(Ops().empty());
}

TEST_F(IdleHuntingTest, PlanSendsTheTeamOrHandsTheHoursToItsOpener) {
  SetAttribute(messages::PlayerAttribute::food, 1000);
  Ref<IdlePlanView> plan = OpenPlan(Build(6, 3, kOwner), 1);
  ASSERT_TRUE(plan);
  plan->ListIndex = 2;
  plan->HuntingId = 9;
  // One team can go for up to 8 hours on 1000 food (1000 / 120, rounded down), so 5 is within the
  // limit.
  plan->SetTime(5);
  plan->_OnFunction(IdlePlanView::ConfirmKey);
  EXPECT_EQ(Sent(), (std::vector<std::vector<int>>{{SendTeamOp, 6, 3, 5, 9}}));
  // The request names the owner of the building, not the player who sends the team.
  EXPECT_EQ(Requests<VTQ_HuntingRequest>(RequestId::Hunting).back()->User_id(), kOwner);

  // Starts at a value no plan can hand over, so an uncalled handler shows up as -1.
  int handed = -1;
  plan = OpenPlan(Build(6, 3, kOwner), 1);
  // With a handler set, confirming passes the hours to it in place of sending; the number of
  // requests stays at the one from the first plan.
  plan->onPlan = Unbound<void(int32_t)>([&handed](int32_t hours) { handed = hours; });
  plan->SetTime(3);
  plan->_OnFunction(IdlePlanView::ConfirmKey);
  EXPECT_EQ(handed, 3);
  EXPECT_EQ(Ops().size(), 1u);
}

// Follows one editing session through both menus. Leaving a team has two outcomes: an incomplete
// one goes back to its saved formation, an emptied one is saved if it held generals before.
TEST_F(IdleHuntingTest, FormationPlacesFiveGeneralsAndRestoresAnIncompleteTeamOnLeaving) {
  Teams({Team(1, {{1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}}), Team(2)});
  Ref<IdleEmbattleView> view = OpenEmbattle();
  ASSERT_TRUE(view);
  ASSERT_EQ(view->Menus().size(), 2u);
  Ref<IdleEmbattleMenuItemView> first = view->CurrentMenu();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->VTThriftData()->Hunting_id(), 1) << "a slot of team 0 selects the first team";
  // The second team's generals are those the first does not hold.
  view->OnSelectMenu(view->Menus()[1]);
  Ref<IdleEmbattleMenuItemView> second = view->CurrentMenu();
  ASSERT_EQ(second, view->Menus()[1]);
  // Generals 16 and 17, the two of the seven that the first team does not use.
  EXPECT_EQ(ShownCells(*view), 2);
  EXPECT_TRUE(second->OnSelectionGeneral(16));
  EXPECT_TRUE(second->OnSelectionGeneral(17));
  // Selecting works as a toggle, so this third call leaves general 17 alone in the team.
  EXPECT_TRUE(second->OnSelectionGeneral(16)) << "a placed general is taken off";
  EXPECT_EQ(second->Generals().Count(), 1);
  // Leaving a team of one restores its saved (empty) formation without a request.
  view->OnSelectMenu(first);
  EXPECT_TRUE(Ops().empty());
  EXPECT_EQ(second->Generals().Count(), 0);
  // The full first team refuses a sixth general; emptied and left, it is saved empty.
  EXPECT_FALSE(first->OnSelectionGeneral(16));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Five at most."}));
  // The same toggle takes all five off again, one by one.
  for (int32_t id = 11; id <= 15; ++id) first->OnSelectionGeneral(id);
  view->OnSelectMenu(second);
  // The only request of the test so far. The second team was empty before and after, so going back
  // to it added none.
  EXPECT_EQ(Ops(), (std::vector<int>{SaveEmbattleOp}));
  EXPECT_EQ(ctrl->GetHuntingList(1)->State(), 0);
  // Saving a team that is not complete says so.
  view->_OnFunction(IdleEmbattleView::SaveKey);
  EXPECT_EQ(Messages().back(), "Exactly five.");
}

// The team's state follows the generals placed on it, before anything is saved.
TEST_F(IdleHuntingTest, ATeamReadsReadyOnceFiveArePlacedAndEmptyWhileIncomplete) {
  // The words for the two states, looked up by number; the label check below compares them as
  // text.
  SetStringDict(22501, {{1, "Ready"}, {2, "Empty"}});
  Teams({Team(1, {{1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}})});
  Ref<IdleEmbattleView> view = OpenEmbattle();
  ASSERT_TRUE(view);
  Ref<IdleEmbattleMenuItemView> team = view->CurrentMenu();
  ASSERT_TRUE(team);
  // Reads the label afresh at each call. A missing text becomes a word that matches no expected
  // state, so the check fails readably where following a null pointer would crash.
  auto state = [&] {
    const std::string* text =
        ui::VTRefDataExtension::GetText(*team->RefData(), IdleEmbattleMenuItemView::StateLabel);
    return text ? *text : std::string("(none)");
  };
  EXPECT_EQ(state(), "Ready");
  team->OnSelectionGeneral(15);
  EXPECT_EQ(state(), "Empty") << "four generals cannot hunt";
  // A different fifth general will do: the state follows the number placed, not whether the team
  // matches what was saved.
  team->OnSelectionGeneral(16);
  EXPECT_EQ(state(), "Ready");
  EXPECT_TRUE(Ops().empty());
  // Goes back to the saved five, 15 in place of 16, and still without a request.
  team->OnRevertEdit();
  EXPECT_EQ(state(), "Ready");
}

TEST_F(IdleHuntingTest, TheMonstersEstimateFallsByTheDamageAndAsksForFreshDataOnceAtZero) {
  // The period in seconds over which the damage and healing figures of a monster are spread.
  SetI32(22516, 60);
  Ptr<HuntingBuild> build = Build(8, 1, kOwner);
  Ptr<HuntingMonster> monster = build->Monster();
  monster->SetMaxHp(1000);
  monster->SetHp(250);
  // 6000 a period of 60 seconds: 100 a second, scaled by the random factor.
  monster->SetHurtHp_long(6000);
  Ref<IdleMonster> view = Scene().CreateObject("monster")->AddComponent<IdleMonster>();
  // The building tells the view which dungeon to refresh; the request at the end names dungeon 8
  // although it was never entered here.
  view->Target = build;
  view->SetVTThriftData(monster);
  EXPECT_EQ(view->hurtHpSec, 100);
  // 0.6 seconds at 100 a second with a factor of 1 takes 60 from 250. The next step of 1.25
  // seconds takes 125 and leaves 65.
  view->Tick(0.6f, 1.0f);
  EXPECT_EQ(view->hp, 190);
  view->Tick(1.25f, 1.0f);
  EXPECT_EQ(view->hp, 65);
  EXPECT_TRUE(Ops().empty());
  // A full second would take 100 from the 65 left; the estimate stops at 0 and does not go
  // negative.
  view->Tick(1.0f, 1.0f);
  EXPECT_EQ(view->hp, 0);
  view->Tick(1.0f, 1.0f);
  EXPECT_EQ(Sent(), (std::vector<std::vector<int>>{{RefreshOp, 8, 0, 0, 0}}))
      << "one refresh when the estimate reaches zero, none while it stays there";
}

TEST_F(IdleHuntingTest, OnTheMapTheMonsterFloatsItsHealOverItsHitAndNothingElsewhere) {
  battle::VTFBloodUI::Describe(Scene().Registry());
  Scene().Registry().Register<ui::UIFollowTarget>();
  SetI32(22516, 60);
  Ptr<HuntingBuild> build = Build(8, 1, kOwner);
  Ptr<HuntingMonster> monster = build->Monster();
  monster->SetMaxHp(100000);
  monster->SetHp(50000);
  // 100 hit points a second, 10 healed a second every fifth second.
  monster->SetHurtHp_long(6000);
  // 600 over the 60 second period is 10 a second, given in one portion of 50 for five seconds.
  monster->SetReplyHp(600);
  // The same record serves both passes. The ticks change only the view's estimate, so the second
  // pass starts from 50000 again.
  for (bool onMap : {true, false}) {
    Ref<engine::SceneObject> object = Scene().CreateObject("monster");
    vt::testing::ScreenBuilder parts(Scene(), *object, vt::testing::ScreenTest::kUILayer);
    Ref<engine::SceneObject> anchor = parts.Node(IdleMonster::NumberAnchor);
    Ref<IdleMonster> view = object->AddComponent<IdleMonster>();
    view->IsOrc = onMap;
    view->Target = build;
    view->SetVTThriftData(monster);
    // Brings the heal forward: the first tick of one second still passes without it, the second
    // one heals.
    view->replyHpTime = 1;
    // The scales of the numbers shown so far: a heal is drawn twice as large as a hit.
    auto scales = [&anchor] {
      // Inactive numbers are included, so the list grows with each number made and keeps the order
      // of the children.
      std::vector<float> out;
      for (const Ref<battle::VTFBloodUI>& number :
           anchor->GetComponentsInChildren<battle::VTFBloodUI>(true)) {
        out.push_back(number->Object().GetTransform().LocalScale().x);
      }
      return out;
    };
    view->Tick(1.0f, 1.0f);
    EXPECT_EQ(scales(), onMap ? std::vector<float>{1} : std::vector<float>{})
        << "a second of hits floats the hit";
    view->Tick(1.0f, 1.0f);
    EXPECT_EQ(scales(), onMap ? (std::vector<float>{1, 2}) : std::vector<float>{})
        << "the second that heals floats the heal alone";
    // Two seconds of damage and one heal of 50. The sum is the same off the map, where only the
    // floating numbers are missing.
    EXPECT_EQ(view->hp, 50000 - 100 - 100 + 50);
  }
}

TEST_F(IdleHuntingTest, ATownAimsOneArrowPerAttackingTeamAtItsMonsterWhileItIsHurt) {
  // The arrow effect comes from the fixture's loader here, not from the packed content.
  core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
  // Builds a bare effect with just the arrows component, enough to read its target and count. The
  // loader also counts the loads by name.
  loader->recipes[IdleTown::kArrowEffect] = [this](engine::Transform* parent) {
    Ref<engine::SceneObject> effect = Scene().CreateObject("arrows", parent);
    effect->AddComponent<startup::Arrows>();
    return effect;
  };
  Ref<engine::SceneObject> object = Scene().CreateObject("town");
  vt::testing::ScreenBuilder parts(Scene(), *object, vt::testing::ScreenTest::kUILayer);
  Ref<engine::SceneObject> mount = parts.Node(IdleTown::ArrowMount);
  Ref<engine::SceneObject> monsterView = parts.Node(IdleTown::MonsterView);
  vt::testing::ScreenBuilder monsterParts(Scene(), *monsterView, vt::testing::ScreenTest::kUILayer);
  // The aim sits inside the monster's own view, so it is built with a second set of parts whose
  // root is that view.
  Ref<engine::SceneObject> aim = monsterParts.Node(IdleTown::MonsterMark);
  Ref<IdleTown> town = object->AddComponent<IdleTown>();
  town->HasNotMyArmy = false;

  // One team with time left, which is what the arrow count of 1 below comes from.
  auto hunter = Hunter(kOther, 1, 600);
  Ptr<HuntingBuild> build = Build(8, 1, kOwner, List<Ptr<HuntingPlayer>>{hunter});
  build->Monster()->SetHurtHp_long(6000);
  town->SetVTThriftData(build);
  Step();
  EXPECT_EQ(loader->loads[IdleTown::kArrowEffect], 1);
  Ref<startup::Arrows> arrows = mount->GetComponentInChildren<startup::Arrows>(true);
  ASSERT_TRUE(arrows);
  EXPECT_EQ(arrows->numbers, 1);
  EXPECT_EQ(arrows->target, aim);
  EXPECT_TRUE(arrows->Object().ActiveSelf());

  // The teams stop: the arrows hide, and the effect is kept for the next attack.
  hunter->SetTime(0);
  town->SetVTThriftData(build);
  Step();
  EXPECT_FALSE(arrows->Object().ActiveSelf());
  // The team attacks again, but the damage is 0: a running hunt is not enough to show the arrows.
  hunter->SetTime(60);
  build->Monster()->SetHurtHp_long(0);
  town->SetVTThriftData(build);
  Step();
  EXPECT_FALSE(arrows->Object().ActiveSelf()) << "a monster nobody hurts draws no arrows";
  // Still the first load after three settings of the data; hiding the arrows did not throw the
  // effect away.
  EXPECT_EQ(loader->loads[IdleTown::kArrowEffect], 1);
  vt::testing::PackedComponents::Install(components);
}

// The period setting is left out on purpose here. With nothing to divide the 6000 by there is no
// damage per second, so ten seconds leave the estimate untouched.
TEST_F(IdleHuntingTest, WithoutAPeriodTheMonstersHitPointsWaitForTheServer) {
  Ptr<HuntingBuild> build = Build(8, 1, kOwner);
  build->Monster()->SetMaxHp(1000);
  build->Monster()->SetHp(250);
  build->Monster()->SetHurtHp_long(6000);
  Ref<IdleMonster> view = Scene().CreateObject("monster")->AddComponent<IdleMonster>();
  view->SetVTThriftData(build->Monster());
  for (int second = 0; second < 10; ++second) view->Tick(1.0f, 1.0f);
  EXPECT_EQ(view->hp, 250);
}

// The monster's figure stands under its mount; on the map a level change lets the old figure
// fall before the new record shows.
TEST_F(IdleHuntingTest, TheMonstersFigureLoadsOnceAndFallsBeforeANewLevelShowsOnTheMap) {
  using actors::VTFMotionState;
  // These ids must match the state names "101" and "401" in the animator description below, since
  // a motion is played by its number.
  constexpr int kIdle = 101;
  constexpr int kDead = 401;
  // Notes each model id it is asked for and delivers only when Answer is called, which lets the
  // test look at the time between request and arrival.
  auto models = MakePtr<actors::fakes::ModelLoader>();
  core::VTServices::Instance()->Register<core::IResourceLoader>(models);
  Ref<engine::SceneObject> object = Scene().CreateObject("monster");
  vt::testing::ScreenBuilder parts(Scene(), *object, vt::testing::ScreenTest::kUILayer);
  Ref<engine::SceneObject> mount = parts.Node(IdleMonster::ModelMount);
  Ref<ui::UILabel> name = parts.Label(IdleMonster::NameLabel);
  Ref<IdleMonster> view = object->AddComponent<IdleMonster>();
  view->IsOrc = true;
  Ptr<HuntingBuild> build = Build(8, 1, kOwner);
  // Makes a separate copy for every call. Changing one record in place would also change the one
  // the view holds, and it could not see that the level is new. Model 0 leaves the id unset.
  auto record = [&](int32_t level, int32_t model, const std::string& title) {
    auto monster = MakePtr<HuntingMonster>(*build->Monster());
    monster->SetLevel(level);
    monster->SetName(title);
    if (model != 0) monster->SetModel_id(model);
    return monster;
  };
  view->Target = build;
  view->SetVTThriftData(record(30, 0, "Tiger"));
  EXPECT_TRUE(models->asked.empty()) << "no model id, no figure";
  view->SetVTThriftData(record(30, 2101, "Tiger"));
  view->SetVTThriftData(record(30, 2101, "Tiger"));
  ASSERT_EQ(models->asked, std::vector<int>{2101}) << "one load while the first is on its way";
  models->Answer(Scene());
  Ref<actors::VTFAIRole> role = view->monster;
  ASSERT_TRUE(role);
  EXPECT_EQ(role->GetTransform().Parent(), &mount->GetTransform());
  EXPECT_EQ(role->GetTransform().LocalPosition(), glm::dvec3(0)) << "placed at the mount itself";
  // A bare model has no fall to play: the new level shows at once.
  view->SetVTThriftData(record(29, 2101, "Young tiger"));
  EXPECT_EQ(name->text(), "Young tiger");

  // A figure that can play its fall: the data waits until the fall's clip has ended.
  auto body = Scene().CreateObject("body", &role->GetTransform());
  body->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::FromJson(
      R"({"clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "dead", "length": 0.5}],
          "states": [{"name": "101", "clip": "idle"}, {"name": "401", "clip": "dead"}]})",
      "body"));
  // Puts the animated body into the role's table as its model, where the role looks for the figure
  // to play motions on.
  role->Object().GetComponent<actors::fakes::PointTable>()->SetElement(
      actors::VTFAIRole::ModelElement, Ref<engine::SceneObject>(body));
  auto figure = MakePtr<actors::VTFRole>();
  figure->MotionList = List<Ptr<actors::VTFRoleMotion>>{
      MakePtr<actors::VTFRoleMotion>(actors::VTFRoleMotion{kIdle, VTFMotionState::Idle}),
      MakePtr<actors::VTFRoleMotion>(actors::VTFRoleMotion{kDead, VTFMotionState::Dead})};
  role->Data()->SetData(figure);
  // Comes after the body and the motion list are in place, because the role has to pick up the
  // animator that was added once it had already loaded.
  role->InitAnimatorEvent();
  view->SetVTThriftData(record(31, 2101, "Fiercer tiger"));
  EXPECT_EQ(role->currentMotionId, kDead);
  EXPECT_EQ(name->text(), "Young tiger") << "the old monster shows while it falls";
  // 36 frames of 1/60 second are 0.6 seconds, just past the 0.5 second clip of the fall.
  StepFrames(36, 1.0 / 60);
  EXPECT_EQ(name->text(), "Fiercer tiger");
  EXPECT_EQ(role->currentMotionId, kIdle) << "the figure stands again for the new monster";
  EXPECT_EQ(view->cacheLevel, 31);

  // Another model id sends the figure back to its pool and loads the new one.
  view->SetVTThriftData(record(31, 2201, "Bear"));
  EXPECT_FALSE(view->monster);
  EXPECT_EQ(models->asked, (std::vector<int>{2101, 2201}));
  vt::testing::PackedComponents::Install(components);
}

// The own card's start button wears a red dot once its hunt is over and it has teams to send.
TEST_F(IdleHuntingTest, TheOwnCardsStartButtonWearsARedDotOnlyWhileItsHuntIsOver) {
  // Time left, teams to send and whether the dot is expected; all of it goes through Hunter, where
  // a time of 0 is left unset.
  struct Case {
    int32_t time;
    int teams;
    bool dot;
  };
  IdleMainView::Describe(Scene().Registry());
  auto view = RefCast<IdleMainView>(
      OpenTemplate(IdleMainView::kSceneId, vt::testing::PackedTemplate(IdleMainView::kSceneId),
                   Row(IdleMainView::kSceneId, {})));
  ASSERT_TRUE(view);
  // The cases run on one open view, so the dot has to go away again when a hunt starts or the
  // teams are gone, and come back when the hunt ends.
  for (const Case& c : {Case{0, 0, false}, Case{0, 1, true}, Case{3600, 1, false}, Case{0, 1, true},
                        Case{0, 0, false}}) {
    // Listing the player's own id makes the card the own one, which the check on IsSelf below
    // confirms.
    view->SetVTThriftData(
        Build(8, 1, kOwner, List<Ptr<HuntingPlayer>>{Hunter(kPlayer, c.teams, c.time)}));
    StepFrames(3);
    ASSERT_EQ(view->Players().size(), 1u);
    Ref<IdlePlayer> card = view->Players().front();
    ASSERT_TRUE(card && card->IsSelf());
    card->updateTime();
    auto button = card->RefData()->GetEngineElement<ui::VTUIEventTrigger>(IdlePlayer::StartButton);
    ASSERT_TRUE(button);
    Ref<ui::VTNewTagView> dot = button->GetVTNewTagView();
    // A button without any dot view counts as showing none, as does a dot hidden through one of
    // its parents.
    EXPECT_EQ(dot && dot->Object().ActiveInHierarchy(), c.dot) << c.time << " " << c.teams;
  }
}

// A card lays its player's teams out two a row from the top; a row with a lone team (the third
// of three, or the only one) keeps it in the card's middle.
TEST_F(IdleHuntingTest, ALoneTeamOfACardStandsInTheMiddleOfItsRow) {
  IdleMainView::Describe(Scene().Registry());
  auto view = RefCast<IdleMainView>(
      OpenTemplate(IdleMainView::kSceneId, vt::testing::PackedTemplate(IdleMainView::kSceneId),
                   Row(IdleMainView::kSceneId, {})));
  ASSERT_TRUE(view);
  // Three teams make a full row and a lone one below it; one team is alone in the first row.
  for (int slots : {3, 1}) {
    Ptr<HuntingPlayer> hunter = Hunter(kOther, 1);
    auto positions = List<Ptr<messages::HuntingPosition>>::Make();
    for (int i = 1; i <= slots; ++i) {
      auto position = MakePtr<messages::HuntingPosition>();
      position->SetList_index(i);
      position->SetState(i < 3 ? 1 : 0);
      position->SetRequired_level(45);
      positions.Add(position);
    }
    hunter->SetHuntingPositionList(positions);
    view->SetVTThriftData(Build(8, 1, kOwner, List<Ptr<HuntingPlayer>>{hunter}));
    StepFrames(3);
    ASSERT_EQ(view->Players().size(), 1u);
    Ref<IdlePlayer> card = view->Players().front();
    engine::Transform& space = card->GetTransform();
    // The centre of a slot measured in the card's own space, so it can be compared with the card's
    // centre wherever the card stands on the screen.
    auto middle = [&](int element) {
      engine::Transform* slot = card->RefData()->GetEngineElementTransform(element);
      return ui::PralMath::CalculateRelativeWidgetBounds(&space, slot, false, true).center;
    };
    const float cardMiddle =
        ui::PralMath::CalculateRelativeWidgetBounds(&space, &space, false, false).center.x;
    // With three teams the lone one is in the last slot, with one team it is in the first.
    const int lone = slots == 3 ? IdlePlayer::LastSlot : IdlePlayer::FirstSlot;
    EXPECT_NEAR(middle(lone).x, cardMiddle, 2) << slots << " teams";
    if (slots == 3) {
      // The pair of the upper row need not be at fixed places, only mirrored about the middle:
      // their positions then add up to twice the card's centre, within 2 units.
      EXPECT_NEAR(middle(IdlePlayer::FirstSlot).x + middle(IdlePlayer::FirstSlot + 1).x,
                  2 * cardMiddle, 2);
      EXPECT_GT(middle(IdlePlayer::FirstSlot).y, middle(lone).y) << "the lone team is below";
    }
  }
}

}  // namespace
}  // namespace vt::pve
