/*
 * Drives the clan-fight controller through its public calls and through server messages, then
 * checks its stored state, the events it raises and the requests it sends. The fixtures build on
 * one another: the base resets the shared controller and puts the player in a clan, and the
 * derived ones add formation tables, the tutorial's scripted map, a watched battle or the
 * barbarian responses. Data enters mostly as a map response given to Push, which the controller
 * hears after OnEnter or while a battle is watched. Small screen classes record what the
 * controller hands to a screen. Because the controller, the network manager and the battle clock
 * are global, each fixture that changes one of them puts it back in its destructor.
 */
#include <gtest/gtest.h>

#include "app/config/game_cache.h"
#include "app/events/game_event_const.h"
#include "app/events/second_updater.h"
#include "app/screens/scene_ids.h"
#include "features/clan_fight/clan_fight_install.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/net_mgr.h"
#include "protocol/clan/clan_cabinet.h"
#include "protocol/clan/clan_fight_award.h"
#include "protocol/clan/clan_fight_event.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/clan_fight_troop.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "protocol/item/resource.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "support/feature_test.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::clan_fight {
namespace {

using messages::ClanFightEventResponse;
using messages::ClanFightPointResponse;
using messages::ClanFightTroopsResponse;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ClanFightMapResponse;
using messages::VTQ_ClanFightRequest;
namespace Events = app::GameEventConst;

// The base fixture signs the player into this clan, so a point built with it counts as held by the
// player. ClanFightGuidWarTest replaces it with clan 2 in its own constructor.
constexpr int32_t kOwnClan = 1;
// The signed-in player of the feature fixture.
constexpr int32_t kPlayerId = 1001;

// Sets just the id, the holding clan and the type. A test of merging has to set name, level, times
// and colour itself, because which fields were set decides what a merge changes.
Ptr<ClanFightPointResponse> Point(int32_t id, int32_t clan, int8_t type) {
  auto point = MakePtr<ClanFightPointResponse>();
  point->SetPoint_id(id);
  point->SetClan_id(clan);
  point->SetPointType(type);
  return point;
}

Ptr<ClanFightEventResponse> Event(int32_t id, int32_t pointId, int32_t seconds) {
  auto event = MakePtr<ClanFightEventResponse>();
  event->SetEventId(id);
  event->SetPoint_id(pointId);
  event->SetEventTime(seconds);
  return event;
}

// Leaves out the user id and the instance id. A troop that should count as the player's own needs
// the user id (OwnTroop), and one that should become a battle role needs the instance id
// (Fighter).
Ptr<ClanFightTroopsResponse> Troop(int32_t id, int8_t objectType, int32_t addTime) {
  auto troop = MakePtr<ClanFightTroopsResponse>();
  troop->SetTroopsId(id);
  troop->SetObjectType(objectType);
  troop->SetAddTime(addTime);
  return troop;
}

// The clan player list as the clans feature will fill it: it keeps its tap action.
class PlayerListStandIn final : public ui::VTSceneViewerNoneResponse, public IClanPlayerListView {
 public:
  void Init(const List<Ptr<messages::CabinetMemberInfo>>& members) override {
    shown = members.Count();
  }
  void SetOnClick(Callback<void(Ptr<messages::CabinetMemberInfo>)> onClick) override {
    click = std::move(onClick);
  }
  // Kept so that a test can act as the player and tap a member by calling it directly.
  Callback<void(Ptr<messages::CabinetMemberInfo>)> click;
  // Starts at -1, so a list that was never filled differs from one filled with no members, which
  // would give 0.
  int shown = -1;
};

// The forces-donation screen as the clans feature will fill it.
class DonationStandIn final : public ui::VTSceneViewerNoneResponse, public IDonateForcesView {
 public:
  void Init(const Ptr<messages::DonateForces>& forces,
            const List<Ptr<messages::VTQ_ResourceResponse>>& awards) override {
    ++inits;
    // Tells a null award list from one that was passed in, whatever its length.
    // HandsTheMembersAndTheDonationToTheirScreens relies on this to separate the opening Init from
    // a later one.
    withAwards = static_cast<bool>(awards);
    today = forces ? forces->Today_donate_forces() : -1;
  }
  int inits = 0;
  bool withAwards = false;
  int today = 0;
};

// The controller is a singleton that outlives the test, so it is reset both before the test, in
// case something earlier left state in it, and after. The clan is set after the reset, and derived
// fixtures call OnEnter themselves because some tests need to start outside the map.
class ClanFightCtrlTest : public vt::testing::FeatureTest {
 protected:
  ClanFightCtrlTest() {
    ctrl = ClanFightCtrl::Instance();
    ctrl->OnSingletonReset();
    SetAttribute(PlayerAttribute::clan, kOwnClan);
  }
  ~ClanFightCtrlTest() override { ctrl->OnSingletonReset(); }

  // Hides the Push of FeatureTest that takes a response id, so a derived fixture that sends
  // another kind of response has to write FeatureTest::Push, as BattleStarts does.
  void Push(const Ptr<VTQ_ClanFightMapResponse>& message) {
    Deliver(static_cast<int16_t>(ResponseId::ClanFightMap), message);
  }
  // Gives the request kinds in sending order, from the start of the test. Expected lists therefore
  // begin with the 0 and 2 that OnEnter sends whenever the fixture or the test has entered the
  // map.
  std::vector<int> RequestTypes() {
    std::vector<int> types;
    for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight)) {
      types.push_back(r->ReqType());
    }
    return types;
  }
  // Counts the events of `id` raised from now on and keeps the last one's parameter.
  void Listen(int id) {
    // The handler captures the fixture, so it must not be called once the fixture is gone; it is
    // bound to the listener member for that reason. It returns a null result since these events
    // need no answer. An id that was never raised reads as 0, because operator[] creates the
    // missing count.
    app::GameEventManager::Instance()->Register(
        id, Bind(&listener, [this, id](const Ptr<app::InputEventParam>& p) {
          ++raised[id];
          last[id] = p;
          return Ptr<app::OutEventParam>();
        }));
  }
  // Stands for one elapsed second: a single tick of the updater that drives the countdowns, with
  // no real waiting.
  void Second() { app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f); }

  Ptr<ClanFightCtrl> ctrl;
  Trackable listener;
  std::map<int, int> raised;
  std::map<int, Ptr<app::InputEventParam>> last;
};

// GetClanType takes just the clan to judge and reads the rest from the player's attribute and the
// controller's alliance fields, so each case sets all three before asking.
TEST_F(ClanFightCtrlTest, ClassifiesClansByOwnClanAndAlliance) {
  struct Case {
    int32_t playerClan, allyClan, allyState, clan;
    ClanFightClanType expected;
  };
  // Clan 0 is tested ahead of the own clan: with player clan 0 and clan 0 the two are equal, yet
  // the answer is Neutral. An ally counts only in state 2, so clan 2 named as ally in state 1 is
  // still an Enemy. The ally values are cast to int8_t below, so new cases must keep them within
  // that range.
  const Case cases[] = {
      {0, 0, 0, 0, ClanFightClanType::Neutral},  // no clan of one's own: still neutral
      {1, 0, 0, 0, ClanFightClanType::Neutral},  {1, 0, 0, 1, ClanFightClanType::Self},
      {1, 2, 2, 2, ClanFightClanType::Alliance}, {1, 2, 1, 2, ClanFightClanType::Enemy},
      {1, 2, 2, 3, ClanFightClanType::Enemy},
  };
  for (const Case& c : cases) {
    SetAttribute(PlayerAttribute::clan, c.playerClan);
    ctrl->AllianceClanId = static_cast<int8_t>(c.allyClan);
    ctrl->AllianceState = static_cast<int8_t>(c.allyState);
    EXPECT_EQ(ClanFightCtrl::GetClanType(c.clan), c.expected)
        << "player clan " << c.playerClan << ", ally " << c.allyClan << " in state " << c.allyState
        << ", clan " << c.clan;
  }
}

TEST_F(ClanFightCtrlTest, LooksUpPointsInTableOrderAndCountsTheHeldOnes) {
  SetI32(22747, 3);
  ctrl->OnEnter();
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  // Points 11 and 12 are both of type 1 and both the player's, which shows that the lookup takes
  // the first in list order. Point 10 has the same type but belongs to clan 2 and must be passed
  // over, though it comes earlier.
  message->SetPointList({Point(10, 2, 1), Point(11, kOwnClan, 1), Point(12, kOwnClan, 1),
                         Point(13, kOwnClan, 7), Point(14, kOwnClan, 3), Point(15, kOwnClan, 9),
                         Point(16, kOwnClan, 0), Point(17, 0, 2), Point(18, 2, 2)});
  Push(message);

  EXPECT_EQ(ctrl->GetSelfBasePoint(), 11);
  EXPECT_EQ(ctrl->GetSelfDungeonPoint(), 13);
  EXPECT_EQ(ctrl->GetCapitalPoint(), 14);
  // Four of the player's six points are counted, so a point's type can keep it out. Point 17
  // belongs to clan 0 and gives no entry at all. The keys follow the first counted point of each
  // clan, hence clan 2 from point 10 before clan 1 from point 11.
  Map<int32_t, int32_t> counts = ctrl->GetClanPointNum();
  EXPECT_EQ(counts.Keys(), (std::vector<int32_t>{2, kOwnClan}));
  EXPECT_EQ(counts.Get(kOwnClan), 4);
  EXPECT_EQ(counts.Get(2), 2);
  EXPECT_EQ(ctrl->GetPoint(99), nullptr);
  // An unknown point id reads as the player's own, not as neutral. Callers that need to know
  // whether the point exists have to ask GetPoint, which gives null for it.
  EXPECT_EQ(ctrl->GetClanTypeByPointId(99), ClanFightClanType::Self);
  EXPECT_EQ(ctrl->GetClanTypeByPointId(10), ClanFightClanType::Enemy);
}

// Entering sends requests 0 and 2, leaving sends 15. Leaving also drops the points and stops
// listening, so the same message pushed again at the end stores nothing.
TEST_F(ClanFightCtrlTest, EntersAndLeavesWithTheMapRequestsAndHearsTheMapOnlyInBetween) {
  ctrl->OnEnter();
  EXPECT_EQ(RequestTypes(), (std::vector<int>{0, 2}));
  EXPECT_TRUE(ctrl->IsEntered());

  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetPointList({Point(1, 2, 1)});
  message->SetAlly_clan_id(3);
  Push(message);
  EXPECT_NE(ctrl->GetPoint(1), nullptr);
  EXPECT_EQ(ctrl->AllianceClanId, 3);

  ctrl->OnExit();
  // Leaving a second time is allowed and sends 15 again; the controller does not check whether it
  // is still entered.
  ctrl->OnExit();
  EXPECT_EQ(RequestTypes(), (std::vector<int>{0, 2, 15, 15}));
  EXPECT_EQ(ctrl->GetPoint(1), nullptr);
  // The alliance outlives a visit of the map.
  EXPECT_EQ(ctrl->AllianceClanId, 3);

  Push(message);
  EXPECT_EQ(ctrl->GetPoint(1), nullptr);
}

TEST_F(ClanFightCtrlTest, CountsEventsAndAllianceTimeDownToZeroOnly) {
  Listen(Events::ClanFight_Update_Event);
  ctrl->OnEnter();
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  // Three events at one point with 1, 0 and 3 seconds left. GetPointEvent passes over those at
  // zero, so it answers with event 1 first and, one second later, with event 3.
  message->SetEventList({Event(1, 5, 1), Event(2, 5, 0), Event(3, 5, 3)});
  message->SetAlly_lossTime(1);
  Push(message);
  EXPECT_EQ(ctrl->GetPointEvent(5)->EventId(), 1);

  Second();
  // One update came from the message and one from the tick. The tick raises a single update for
  // the whole table, not one for each event it counted down.
  EXPECT_EQ(raised[Events::ClanFight_Update_Event], 2);
  EXPECT_EQ(ctrl->Events().Get(1)->EventTime(), 0);
  EXPECT_EQ(ctrl->Events().Get(2)->EventTime(), 0);
  EXPECT_EQ(ctrl->GetPointEvent(5)->EventId(), 3);
  EXPECT_EQ(ctrl->AllylossTime, 0);

  Second();
  // Event 3 has gone from 3 to 2 to 1 and still causes an update, while event 1 and the alliance
  // time stay at 0 instead of going negative.
  EXPECT_EQ(raised[Events::ClanFight_Update_Event], 3);
  EXPECT_EQ(ctrl->Events().Get(1)->EventTime(), 0);
  EXPECT_EQ(ctrl->AllylossTime, 0);

  ctrl->OnExit();
  Second();
  // Event 3 had a second left, but after OnExit the ticks no longer reach the table, so the count
  // stays at 3.
  EXPECT_EQ(raised[Events::ClanFight_Update_Event], 3);
}

// The stored object is changed in place, so code that already holds the pointer sees the new
// values. Fields fall into three groups: some change only when the message sets them (name, clan,
// level), the type stays as first received, and the transient ones (time, cooldown, colour) are
// overwritten even when the message lacks them.
TEST_F(ClanFightCtrlTest, MergesAKnownPointIntoTheStoredRecord) {
  Listen(Events::ClanFight_Update_Point);
  ctrl->OnEnter();
  Ptr<ClanFightPointResponse> first = Point(4, 2, 1);
  first->SetPointName("Ford");
  first->SetLevel(3);
  first->SetCdTime(30);
  first->SetPointColor("ff0000");
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetPointList({first});
  Push(message);

  // Built by hand and not with Point, which would set the clan as well and so hide whether an
  // unset clan is left alone.
  auto update = MakePtr<ClanFightPointResponse>();
  update->SetPoint_id(4);
  update->SetPointType(7);
  update->SetLevel(5);
  update->SetTime(12);
  message = MakePtr<VTQ_ClanFightMapResponse>();
  // The first message kept the default kind and was taken as a whole map, which raises no point
  // update. This kind does raise one, so the count below is 1 after two messages.
  message->SetRespType(22);
  message->SetPointList({update});
  Push(message);

  Ptr<ClanFightPointResponse> stored = ctrl->GetPoint(4);
  EXPECT_EQ(stored, first);
  EXPECT_EQ(stored->PointName().Str(), "Ford");  // left as it was
  EXPECT_EQ(stored->Clan_id(), 2);
  EXPECT_EQ(stored->Level(), 5);
  EXPECT_EQ(stored->PointType(), 1);  // never merged
  EXPECT_EQ(stored->Time(), 12);
  EXPECT_EQ(stored->CdTime(), 0);  // the message's transient fields replace the old ones
  EXPECT_FALSE(stored->__isset.cdTime);
  EXPECT_TRUE(stored->PointColor().IsNull());
  ASSERT_EQ(raised[Events::ClanFight_Update_Point], 1);
  EXPECT_EQ(last[Events::ClanFight_Update_Point]->GetParam<Ptr<ClanFightPointResponse>>(0), first);
}

// A map message's events follow its kind: a whole map raises the table once, another kind one
// update per point; troops of the watched battle join it as roles, and its actions queue with
// the callbacks first and a harming step as harm; an empty fight state and NPC lines the message
// does not flag still reach the map.
TEST_F(ClanFightCtrlTest, AMapMessageRaisesItsEventsByKindAndQueuesTheWatchedBattlesActions) {
  for (int id : {Events::ClanFight_Init, Events::ClanFight_Update_Point,
                 Events::ClanFight_Update_FightTroop, Events::ClanFight_Update_Fight,
                 Events::ClanFight_Update_TroopList, Events::ClanFight_Update_FightState,
                 Events::CLANFIGHT_DRAW_LINE, Events::CLANFIGHT_DELETE_LINE}) {
    Listen(id);
  }
  ctrl->OnEnter();
  auto message = [](int8_t type) {
    auto m = MakePtr<VTQ_ClanFightMapResponse>();
    m->SetRespType(type);
    return m;
  };
  auto whole = message(0);
  whole->SetPointList({Point(4, 2, 1), Point(5, 2, 1)});
  Push(whole);
  EXPECT_EQ(raised[Events::ClanFight_Init], 1);
  EXPECT_EQ(raised[Events::ClanFight_Update_Point], 0);
  auto some = message(4);
  some->SetPointList({Point(4, 2, 1), Point(5, 2, 1)});
  Push(some);
  EXPECT_EQ(raised[Events::ClanFight_Update_Point], 2);

  // Set directly, so the controller treats point 4 as the watched battle without the request that
  // OnEnterBattle would send. Messages for point 4 now feed the battle, while those for point 5 go
  // to the troop list event.
  ctrl->battlePointId = 4;
  auto joined = Troop(61, 0, 0);
  joined->SetUser_id(2002);
  joined->SetInstanceId(71);
  joined->SetAttank(true);
  auto watched = message(9);
  watched->SetPoint_id(4);
  watched->SetUpdateTroopsList({joined});
  Push(watched);
  EXPECT_EQ(raised[Events::ClanFight_Update_FightTroop], 1);
  EXPECT_EQ(raised[Events::ClanFight_Update_TroopList], 0);
  ASSERT_TRUE(ctrl->GetBattleRole(71));
  EXPECT_TRUE(ctrl->GetBattleRole(71)->isAttacker);
  auto elsewhere = message(9);
  elsewhere->SetPoint_id(5);
  elsewhere->SetUpdateTroopsList({Troop(62, 0, 0)});
  Push(elsewhere);
  EXPECT_EQ(raised[Events::ClanFight_Update_TroopList], 1);

  auto harm = MakePtr<messages::TroopsAction>();
  harm->SetAction_id(7);
  harm->SetInstanceId(71);
  harm->SetActionType(1);
  // The harm type is what turns this step, sent with action type 1, into a Harm action in the
  // queue.
  harm->SetHarmType(2);
  auto callback = MakePtr<messages::TroopsAction>();
  callback->SetAction_id(7);
  callback->SetInstanceId(71);
  callback->SetActionType(static_cast<int8_t>(app::ClanFightActionType::Callback));
  auto fight = message(9);
  fight->SetPoint_id(4);
  // Both steps carry action id 7 and the harm is listed first, so the order found in the queue can
  // come only from the rule that callbacks go ahead.
  fight->SetTroopsActionList({harm, callback});
  Push(fight);
  EXPECT_EQ(raised[Events::ClanFight_Update_Fight], 1);
  ASSERT_EQ(ctrl->actions.Count(), 2);
  EXPECT_EQ(ctrl->actions[0]->type, app::ClanFightActionType::Callback);
  EXPECT_EQ(ctrl->actions[1]->type, app::ClanFightActionType::Harm);
  EXPECT_EQ(ctrl->actions[1]->role, ctrl->GetBattleRole(71));

  auto state = message(9);
  state->SetFight_status("");
  Push(state);
  EXPECT_EQ(raised[Events::ClanFight_Update_FightState], 1);
  EXPECT_TRUE(ctrl->FightState.Str().empty());

  auto lines = message(9);
  lines->SetClanNpcAttacks({MakePtr<messages::ClanNpcAttackInfo>()});
  lines->__isset.clanNpcAttacks = false;
  Push(lines);
  EXPECT_EQ(raised[Events::CLANFIGHT_DRAW_LINE], 1);
  // The same list under kind 40 removes lines; under kind 9 above it drew them.
  auto gone = message(40);
  gone->SetClanNpcAttacks({MakePtr<messages::ClanNpcAttackInfo>()});
  Push(gone);
  EXPECT_EQ(raised[Events::CLANFIGHT_DELETE_LINE], 1);
}

TEST_F(ClanFightCtrlTest, OnlyAnAnswerThatNamesTheReignRenamesIt) {
  Listen(Events::CLANFIGHT_UPDATE_REIGN);
  ctrl->OnEnter();
  // The answer to claiming every ranking reward shares the reign's type but names no reign.
  auto claimed = MakePtr<VTQ_ClanFightMapResponse>();
  claimed->SetRespType(39);
  claimed->SetClanFightAwardList(List<Ptr<messages::ClanFightAward>>::Make());
  Push(claimed);
  EXPECT_EQ(raised[Events::CLANFIGHT_UPDATE_REIGN], 0);
  auto renamed = MakePtr<VTQ_ClanFightMapResponse>();
  renamed->SetRespType(39);
  renamed->SetReign_title("Reign of Huangchu, year 1");
  Push(renamed);
  EXPECT_EQ(raised[Events::CLANFIGHT_UPDATE_REIGN], 1);
}

TEST_F(ClanFightCtrlTest, CopiesTheClanStateOfAMessage) {
  Listen(Events::ClanFight_Update_Notice);
  Listen(Events::ClanFight_Update_Alliance);
  ctrl->OnEnter();
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetAlly_clan_id(3);
  message->SetAlly_state(2);
  Push(message);
  // A message that carries either ally field replaces both. The second message sets the state
  // alone, so the clan falls to 0, while the third sets neither and both keep their values.
  EXPECT_EQ(ctrl->AllianceClanId, 3);
  // The state alone ends the old ally: the clan it does not name reads 0.
  message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetAlly_state(2);
  message->SetFight_status("The war has not begun");
  message->SetNotice("Hold the ford");
  message->SetNoticeTime(3600);
  message->SetLogList({protocol::String("Ford taken")});
  Push(message);
  EXPECT_EQ(ctrl->AllianceState, 2);
  EXPECT_EQ(ctrl->AllianceClanId, 0);
  // One alliance event for each of the two messages that carried an ally field.
  EXPECT_EQ(raised[Events::ClanFight_Update_Alliance], 2);
  EXPECT_FALSE(ctrl->IsCanFight(false));
  EXPECT_EQ(ctrl->clanNotice.Str(), "Hold the ford");
  EXPECT_EQ(last[Events::ClanFight_Update_Notice]->GetParam<int32_t>(1), 3600);
  EXPECT_EQ(ctrl->logList.Count(), 1);

  message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetFight_status("");
  Push(message);
  EXPECT_TRUE(ctrl->IsCanFight(true));
  EXPECT_EQ(ctrl->AllianceState, 2);  // not in the message: kept
}

// A reset goes further than OnExit, which keeps the alliance. It clears alliance, notice and log
// as well, so clan 2 turns from Alliance to Enemy, and it sends no leave request.
TEST_F(ClanFightCtrlTest, AReturnToLoginLeavesNoClanStateBehind) {
  ctrl->OnEnter();
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetAlly_clan_id(2);
  message->SetAlly_state(2);
  message->SetAlly_lossTime(50);
  message->SetNotice("Hold the ford");
  message->SetNoticeTime(60);
  message->SetLogList({protocol::String("Ford taken")});
  message->SetPointList({Point(1, 2, 1)});
  Push(message);
  EXPECT_EQ(ClanFightCtrl::GetClanType(2), ClanFightClanType::Alliance);

  ctrl->OnSingletonReset();
  EXPECT_FALSE(ctrl->IsEntered());
  EXPECT_EQ(ClanFightCtrl::GetClanType(2), ClanFightClanType::Enemy);
  EXPECT_EQ(ctrl->AllylossTime, 0);
  EXPECT_TRUE(ctrl->clanNotice.Empty());
  EXPECT_EQ(ctrl->clanNoticeTime, 0);
  EXPECT_TRUE(ctrl->logList.Empty());
  EXPECT_EQ(ctrl->GetPoint(1), nullptr);
  // Nothing was said to the server, and the next account's map is not heard before it enters.
  EXPECT_EQ(RequestTypes(), (std::vector<int>{0, 2}));
  Push(message);
  EXPECT_EQ(ctrl->GetPoint(1), nullptr);
}

TEST_F(ClanFightCtrlTest, SortsBattleTroopsAndCountsThoseNotNpc) {
  auto troops = List<Ptr<ClanFightTroopsResponse>>{Troop(1, 2, 5), Troop(2, 0, 9), Troop(3, 1, 1),
                                                   Troop(4, 6, 3), Troop(5, 3, 7), Troop(6, 2, 2)};
  // NPC troops are told by their object type alone; four of these six count as players' troops.
  EXPECT_EQ(ClanFightCtrl::GetTroopListNotNpcSize(troops), 4);
  std::vector<Ptr<ClanFightTroopsResponse>> sorted = troops.Items();
  std::sort(sorted.begin(), sorted.end(), ClanFightCtrl::CompareTroopList);
  std::vector<int32_t> ids;
  ids.reserve(sorted.size());
  for (const auto& troop : sorted) ids.push_back(troop->TroopsId());
  // Object types come in the order 6, 3, 0, 1, 2, which is not numeric. Within one type the
  // earlier add time goes first: troops 6 and 1 are both of type 2, with times 2 and 5. The
  // comparison goes to std::sort, so it has to stay a strict weak ordering, with false for equal
  // troops.
  EXPECT_EQ(ids, (std::vector<int32_t>{4, 5, 2, 3, 6, 1}));
}

TEST_F(ClanFightCtrlTest, FindsTheOwnTroopFromTheEndOfTheList) {
  ctrl->OnEnter();
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  // Two records share id 7. The search runs from the end, so the one listed last wins, and an id
  // that is not listed gives null.
  Ptr<ClanFightTroopsResponse> later = Troop(7, 0, 2);
  message->SetTroopsList({Troop(7, 0, 1), later});
  Push(message);
  EXPECT_EQ(ctrl->GetTroop(7), later);
  EXPECT_EQ(ctrl->GetTroop(8), nullptr);
}

TEST_F(ClanFightCtrlTest, RunsTheSideListCommandsWithTheStationedPoint) {
  // The placeholder occurs twice, so the expected text also proves that each occurrence is filled.
  SetText(9019, "scene=68072&point={0}&again={0}");
  SetText(9027, "scene=68075&point={0}");
  // No stationed point has been set yet, so this command is run with point 0.
  ctrl->OnOpenSelfTeamListSimple();
  SetAttribute(PlayerAttribute::clanFightStationedPointId, 42);
  app::GameCache::IsFightingPanel = false;
  ctrl->OnOpenReinforcement();
  EXPECT_TRUE(app::GameCache::IsFightingPanel);
  // A global flag, put back so that it does not carry over into other tests.
  app::GameCache::IsFightingPanel = false;
  EXPECT_EQ(Screens().GotoTexts(),
            (std::vector<std::string>{"scene=68072&point=0&again=0", "scene=68075&point=42"}));
}

TEST_F(ClanFightCtrlTest, TheClanPlayerListAsksForItsPlayersAndATapNamesTheLeader) {
  Ref<PlayerListStandIn> list;
  // The callback runs when the controller asks for the screen, and its job is to create the screen
  // and keep a reference. The reference is empty until the frames below have been stepped.
  Openable(app::SceneIds::kClanPlayerList, [&] {
    list = RefCast<PlayerListStandIn>(
        OpenScreen<PlayerListStandIn>(app::SceneIds::kClanPlayerList, nullptr));
  });
  ClanFightCtrl::OpenClanPlayerList(6);
  StepFrames(2);
  ASSERT_TRUE(list);
  // The member request goes out without OnEnter having been called, so the list can be opened from
  // outside the map.
  EXPECT_EQ(RequestTypes(), (std::vector<int>{33}));

  auto member = MakePtr<messages::CabinetMemberInfo>();
  auto player = MakePtr<messages::CabinetPlayerInfo>();
  player->SetUser_id(2002);
  member->SetPlayerInfo(player);
  list->click(member);
  std::vector<Ptr<VTQ_ClanFightRequest>> sent =
      Requests<VTQ_ClanFightRequest>(RequestId::ClanFight);
  ASSERT_EQ(sent.size(), 2u);
  // The tap keeps the point the list was opened for, 6, and adds the user id of the tapped member.
  EXPECT_EQ(sent[1]->ReqType(), 34);
  EXPECT_EQ(sent[1]->Point_id(), 6);
  EXPECT_EQ(sent[1]->UserId(), 2002);
}

// The user id makes it the player's own troop. A null site skips the setter, so the troop looks
// like one for which the server has stored no formation. The state decides whether it may be
// edited: with 5 it may, with 3 it may not. Forces 300 and fighting 900 are the figures
// AddsTemporaryTroopsUpToTheLevelsLimit expects on a temporary troop.
Ptr<ClanFightTroopsResponse> OwnTroop(int32_t id, Map<int32_t, int32_t> site, int8_t state = 5) {
  auto troop = Troop(id, 0, 0);
  troop->SetUser_id(kPlayerId);
  troop->SetState(state);
  troop->SetForces(300);
  troop->SetStartFighting(900);
  if (site) troop->SetGeneral_site(site);
  return troop;
}

TEST_F(ClanFightCtrlTest, HandsTheMembersAndTheDonationToTheirScreens) {
  Ref<PlayerListStandIn> list;
  Openable(app::SceneIds::kClanPlayerList, [&] {
    list = RefCast<PlayerListStandIn>(
        OpenScreen<PlayerListStandIn>(app::SceneIds::kClanPlayerList, nullptr));
  });
  Ref<DonationStandIn> donation;
  Openable(app::SceneIds::kDonateForces, [&] {
    donation = RefCast<DonationStandIn>(
        OpenScreen<DonationStandIn>(app::SceneIds::kDonateForces, nullptr));
  });
  ctrl->OnEnter();
  // The list has to be open before the members arrive, since the message fills the screen that is
  // there.
  ClanFightCtrl::OpenClanPlayerList(6);
  StepFrames(2);
  ASSERT_TRUE(list);
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetMemberInfoList({MakePtr<messages::CabinetMemberInfo>()});
  Push(message);
  EXPECT_EQ(list->shown, 1);

  auto forces = MakePtr<messages::DonateForces>();
  forces->SetToday_donate_forces(40);
  message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetRespType(38);
  message->SetDonateForces(forces);
  message->SetListAward({MakePtr<messages::VTQ_ResourceResponse>()});
  Push(message);
  StepFrames(2);
  ASSERT_TRUE(donation);
  EXPECT_EQ(donation->inits, 1);
  EXPECT_FALSE(donation->withAwards);  // opened by the message, so without its awards
  // The screen is open by now, so the very same message fills it a second time and passes the
  // awards along.
  Push(message);
  EXPECT_EQ(donation->inits, 2);
  EXPECT_TRUE(donation->withAwards);
  EXPECT_EQ(donation->today, 40);
}

// The clan notice screen as the clans feature will fill it.
class NoticeStandIn final : public ui::VTSceneViewerNoneResponse, public ICountryNoticeComponent {
 public:
  void Init(const std::string& text, int32_t time) override {
    notice = text;
    noticeTime = time;
  }
  std::string notice;
  int32_t noticeTime = 0;
};

TEST_F(ClanFightCtrlTest, TheNoticeScreenGetsTheNoticeAndTheOpeningTimeIsKept) {
  Ref<NoticeStandIn> view;
  Openable(app::SceneIds::kCountryNotice, [&] {
    view =
        RefCast<NoticeStandIn>(OpenScreen<NoticeStandIn>(app::SceneIds::kCountryNotice, nullptr));
  });
  ctrl->OnEnter();
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetNotice("Hold the ford");
  message->SetNoticeTime(90);
  Push(message);
  // The notice was stored when the message came, before any screen existed; opening the screen
  // then hands over the stored text and time.
  ctrl->OpenNoticeView();
  StepFrames(2);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->notice, "Hold the ford");
  EXPECT_EQ(view->noticeTime, 90);
  // The opening time is written in one fixed form, whatever the machine's language.
  const std::string opened = DateTime::FromTicks(0).ToString(ClanFightCtrl::kNoticeOpenedPattern);
  EXPECT_EQ(opened, "0001/01/01 00:00:00");
}

class ClanFightFormationTest : public ClanFightCtrlTest {
 protected:
  // At level 45 both tables end on a locked entry. In the slot table, slots 0 to 2 (levels 0, 0,
  // 20) are open and slot 3 (level 50) is locked. In the troop table, keyed by level, the entry
  // for 30 allows 2 troops and the next, for 60, would allow 3. The tables are filled before
  // OnEnter because the troop limit is kept for the length of a visit.
  ClanFightFormationTest() {
    SetAttribute(PlayerAttribute::playerLevel, 45);
    SetI32Dict(7139, {{0, 0}, {1, 0}, {2, 20}, {3, 50}});
    SetI32Dict(22706, {{1, 1}, {30, 2}, {60, 3}});
    SetStringDict(22707, {{2, "Second troop"}, {3, "Third troop"}});
    SetText(22708, "More troops at level {0}");
    SetText(22709, "No more troops");
    ctrl->OnEnter();
  }
  void Troops(std::initializer_list<Ptr<ClanFightTroopsResponse>> troops) {
    auto message = MakePtr<VTQ_ClanFightMapResponse>();
    message->SetTroopsList(List<Ptr<ClanFightTroopsResponse>>(troops));
    Push(message);
  }
  // Copies the formation into plain pairs in the map's own order, so a comparison checks the order
  // of the slots as well as their generals.
  std::vector<std::pair<int32_t, int32_t>> Slots(int32_t troopId) {
    std::vector<std::pair<int32_t, int32_t>> slots;
    for (const auto& [slot, general] : ctrl->GetEmbattle(troopId)) slots.push_back({slot, general});
    return slots;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      // Other dialogs may be in the list too; the cast gives null for them and they are passed
      // over.
      if (auto warning = PtrCast<messages::WarningResponse>(item->data)) {
        texts.push_back(warning->WarningContent().Str());
      }
    }
    return texts;
  }
};

TEST_F(ClanFightFormationTest, BuildsFormationsFromTheServersOrByTheUnlockLevels) {
  // Troop 9 brings a formation, which is used as it is: two slots, with -1 for an empty slot
  // turned into 0. Troops 3 and 5 get one slot for each entry of the unlock table, 0 where the
  // slot is open at level 45 and -1 where it is still locked.
  Troops({OwnTroop(9, {{0, -1}, {1, 12}}), OwnTroop(3, nullptr, 3), OwnTroop(5, {})});
  EXPECT_EQ(ctrl->SelfTeam()[0]->TroopsId(), 3);  // sorted by id
  using SlotList = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(Slots(9), (SlotList{{0, 0}, {1, 12}}));
  EXPECT_EQ(Slots(3), (SlotList{{0, 0}, {1, 0}, {2, 0}, {3, -1}}));
  EXPECT_EQ(Slots(5), (SlotList{{0, 0}, {1, 0}, {2, 0}, {3, -1}}));
  // Walked from the last troop to the first.
  EXPECT_EQ(ctrl->Embattles().Keys(), (std::vector<int32_t>{9, 5, 3}));
  EXPECT_FALSE(ctrl->IsCanEdit(3));
  EXPECT_TRUE(ctrl->IsCanEdit(9));
  // The id -1 marks a temporary troop, which can be edited although no troop with that id is in
  // the list.
  EXPECT_TRUE(ctrl->IsCanEdit(-1));
}

TEST_F(ClanFightFormationTest, SavesOnlyTheFormationsThatDifferFromTheServers) {
  Troops({OwnTroop(1, {{0, -1}, {1, 12}}), OwnTroop(2, {{0, 7}, {1, 0}}), OwnTroop(4, nullptr)});
  std::vector<std::pair<bool, bool>> reports;
  auto report =
      Unbound<void(bool, bool)>([&](bool ok, bool sent) { reports.push_back({ok, sent}); });
  ctrl->AddEmbattle();  // a temporary troop is never sent
  ctrl->SaveEmbattle(report);
  // Puts general 8 into slot 1 of troop 2. The formation now differs from the server's 0 in that
  // slot, so the next save has to include the troop.
  ctrl->UpdateEmbattle(2, 1, 8);
  ctrl->SaveEmbattle(report);
  EXPECT_EQ(reports, (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}}));
  std::vector<Ptr<VTQ_ClanFightRequest>> saves;
  for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight)) {
    if (r->ReqType() == 3) saves.push_back(r);
  }
  ASSERT_EQ(saves.size(), 2u);
  // Troop 1's empty first slot is no change; troop 4 has no server formation to equal.
  EXPECT_EQ(saves[0]->General_site().Keys(), (std::vector<int32_t>{4}));
  // Troop 4 is sent again because no answer has given it a server formation since the first save.
  // Both troops go in a single request, ordered from the last troop to the first.
  EXPECT_EQ(saves[1]->General_site().Keys(), (std::vector<int32_t>{4, 2}));
  EXPECT_EQ(saves[1]->General_site().Get(2).Get(1), 8);
  // Collected from the edited formations, so general 8 is busy even though the server has not
  // confirmed it. Empty slots add nothing.
  EXPECT_EQ(ctrl->GetBusyGenerals().Items(), (std::vector<int32_t>{7, 8, 12}));
}

// The player has one troop and level 45 allows two, so the first AddEmbattle succeeds. The second
// changes nothing and shows a message naming level 60, the next one in the table that allows more.
TEST_F(ClanFightFormationTest, AddsTemporaryTroopsUpToTheLevelsLimit) {
  Troops({OwnTroop(1, nullptr)});
  EXPECT_EQ(ctrl->MaxTroops(), 2);
  ctrl->AddEmbattle();
  Ptr<ClanFightTroopsResponse> added = ctrl->SelfTeam()[1];
  EXPECT_EQ(added->TroopsId(), -1);
  EXPECT_EQ(added->TroopsName().Str(), "Second troop");
  EXPECT_EQ(added->Forces(), 300);
  EXPECT_EQ(added->TatolFighting(), 900);
  EXPECT_FALSE(ctrl->IsCanAddEmbattle());
  ctrl->AddEmbattle();
  EXPECT_EQ(ctrl->SelfTeam().Count(), 2);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"More troops at level 60"}));

  ctrl->RemoveAllTempEmbattle();
  EXPECT_EQ(ctrl->SelfTeam().Count(), 1);
  // With a single entry the limit is 1 and no later level raises it, so the reason shown is the
  // one without a level.
  SetI32Dict(22706, {{1, 1}});
  ctrl->OnExit();  // the limit is worked out again on the next visit
  ctrl->OnEnter();
  Troops({OwnTroop(1, nullptr)});
  EXPECT_FALSE(ctrl->IsCanAddEmbattleOrShowReason());
  EXPECT_EQ(Messages().back(), "No more troops");
}

// The player is in clan 2 with real points 31 and 32, values that differ from every id and clan
// the scripted maps put in their place, so a restored attribute can be told from a leftover one.
class ClanFightGuidWarTest : public ClanFightCtrlTest {
 protected:
  ClanFightGuidWarTest() {
    SetAttribute(PlayerAttribute::clan, 2);
    SetAttribute(PlayerAttribute::clanFightMyPointId, 31);
    SetAttribute(PlayerAttribute::clanFightStationedPointId, 32);
    ctrl->OnEnter();
  }
  // The mute is a switch on the global network manager. It is lifted here as well, so a test that
  // fails before OnExit does not leave later tests without a network.
  ~ClanFightGuidWarTest() override { net::NetMgr::Instance()->SetIgnoreReqResp(false); }

  Ptr<VTQ_ClanFightMapResponse> ScriptedMap(int points) {
    auto message = MakePtr<VTQ_ClanFightMapResponse>();
    auto list = List<Ptr<ClanFightPointResponse>>::Make();
    // Clan -2 is a placeholder for the enemy and -1 for the player's clan. Point 1 goes to the
    // enemy and the others to the player.
    for (int id = 1; id <= points; ++id) list.Add(Point(id, id == 1 ? -2 : -1, 2));
    message->SetPointList(list);
    return message;
  }
};

// Two conditions must hold together: the network is muted and the map has fewer than ten points.
// Nine points unmuted and ten points muted are refused. The accepted case comes last because the
// tutorial state would stay on for the checks after it.
TEST_F(ClanFightGuidWarTest, OnlyASmallMapWhileTheGuideMutesTheNetworkStartsTheTutorial) {
  Push(ScriptedMap(9));
  EXPECT_FALSE(ctrl->IsGuidWar());  // the server's own small map
  net::NetMgr::Instance()->SetIgnoreReqResp(true);
  Push(ScriptedMap(10));
  EXPECT_FALSE(ctrl->IsGuidWar());
  Push(ScriptedMap(9));
  EXPECT_TRUE(ctrl->IsGuidWar());
}

TEST_F(ClanFightGuidWarTest, ReplacesPlaceholdersAndRestoresTheRealPointsOnLeaving) {
  net::NetMgr::Instance()->SetIgnoreReqResp(true);
  Ptr<VTQ_ClanFightMapResponse> map = ScriptedMap(4);
  map->PointList()[2]->SetClan_id(1);  // point 3 is the player's whatever it says
  Ptr<ClanFightTroopsResponse> own = Troop(ClanFightCtrl::GuidSelfTroopId, 0, 0);
  // On the scripted troop even the enemy's placeholder becomes the player's clan, since its id
  // alone marks it as the player's own.
  own->SetClan_id(-2);
  own->SetUser_id(77);
  map->SetClanFightTroopsResponse(own);
  Push(map);
  EXPECT_EQ(ctrl->GetPoint(1)->Clan_id(), 1);  // the enemy of clan 2
  EXPECT_EQ(ctrl->GetPoint(3)->Clan_id(), 2);
  EXPECT_EQ(ctrl->GetPoint(4)->Clan_id(), 2);
  // The scripted troop is the player's own and joins the own troops.
  EXPECT_EQ(own->Clan_id(), 2);
  EXPECT_EQ(ctrl->GetTroop(ClanFightCtrl::GuidSelfTroopId), own);

  // The tutorial moves the player; a later scripted map must not take that for the real points.
  SetAttribute(PlayerAttribute::clanFightStationedPointId, 3);
  Push(ScriptedMap(4));
  ctrl->OnExit();
  EXPECT_FALSE(ctrl->IsGuidWar());
  // Leaving the tutorial turns the network back on and restores both point attributes from the
  // values saved when the tutorial began, 31 and 32.
  EXPECT_FALSE(net::NetMgr::Instance()->IgnoreReqResp());
  auto players = state::PlayerMgr::Instance();
  EXPECT_EQ(players->GetAttributeI32(PlayerAttribute::clanFightMyPointId), 31);
  EXPECT_EQ(players->GetAttributeI32(PlayerAttribute::clanFightStationedPointId), 32);
}

TEST_F(ClanFightGuidWarTest, TheEnemyOfTheTutorialIsTheOtherClanOrClanOne) {
  for (auto [own, enemy] : {std::pair{1, 2}, {2, 1}, {3, 1}}) {
    SetAttribute(PlayerAttribute::clan, own);
    EXPECT_EQ(ClanFightCtrl::GetGuidEmenyClanId(), enemy) << "own clan " << own;
  }
}

// The battle screen as the queue sees it: who stands where, and a restart that asks the server
// again as the real screen does.
class BattleViewStandIn final : public Trackable, public IClanFightBattleView {
 public:
  void SetData(int32_t, int32_t) override {}
  void SetDungeonData(const Ptr<ClanFightPointResponse>&) override {}
  void SetIsShowAdditionState(bool) override {}
  void ResetBattle() override {
    // Counts the restart, then passes it to the controller for the point being watched, which
    // sends the requests that AnActionWithoutARoleRestartsARealBattleAndIsDroppedInTheTutorial
    // checks.
    ++resets;
    ClanFightCtrl::Instance()->ResetPointBattle(ClanFightCtrl::Instance()->battlePointId, 0);
  }
  // Answers from the places a test has filled in, by line and index; the side is ignored. An
  // unlisted place gives null, which means that nobody stands there.
  Ptr<ClanFightTroopsResponse> GetRoleInFightLine(bool, uint8_t lineId, int32_t index) override {
    auto found = places.find({lineId, index});
    return found == places.end() ? nullptr : found->second;
  }
  std::map<std::pair<int, int>, Ptr<ClanFightTroopsResponse>> places;
  int resets = 0;
};

// A battle at point 7 is already being watched when a test starts. The roles' clock reads the
// seconds member, so a test passes time by adding to it and nothing depends on real time.
class ClanFightBattleTest : public ClanFightCtrlTest {
 protected:
  static constexpr int32_t kPoint = 7;

  ClanFightBattleTest() {
    app::ClanFightBattleRole::Now = [this] {
      return DateTime::FromTicks(seconds * DateTime::kTicksPerSecond);
    };
    ctrl->OnEnter();
    ctrl->BattleView = Ref<IClanFightBattleView>(&view);
    ctrl->OnEnterBattle(kPoint, 2);
  }
  ~ClanFightBattleTest() override {
    // The replaced clock captured this fixture. It has to be put back here, since the base
    // destructor still resets the controller after the members of this class are gone.
    app::ClanFightBattleRole::Now = [] { return DateTime::Now(); };
  }

  // Troop id and instance id are the same number, so GetBattleRole(n) finds the role of
  // Fighter(n). The fighter is marked as an attacker.
  static Ptr<ClanFightTroopsResponse> Fighter(int32_t instance, int line, int index) {
    auto troop = Troop(instance, 0, 0);
    troop->SetInstanceId(instance);
    troop->SetFight_list(line);
    troop->SetFight_index(index);
    troop->SetAttank(true);
    return troop;
  }
  static Ptr<messages::TroopsAction> Act(int32_t id, int32_t instance, int8_t type, int line = 0) {
    auto action = MakePtr<messages::TroopsAction>();
    action->SetAction_id(id);
    action->SetInstanceId(instance);
    action->SetActionType(type);
    action->SetFight_list(line);
    return action;
  }
  // A null list leaves its field unset, so one message can bring troops, steps or both.
  void Battle(List<Ptr<ClanFightTroopsResponse>> troops, List<Ptr<messages::TroopsAction>> steps) {
    auto message = MakePtr<VTQ_ClanFightMapResponse>();
    message->SetPoint_id(kPoint);
    if (troops) message->SetUpdateTroopsList(troops);
    if (steps) message->SetTroopsActionList(steps);
    Push(message);
  }
  // Takes actions until the queue gives null, marking each role busy as the battle screen would
  // while it plays the action. Nothing frees the roles again, so a role with several actions
  // yields the next one only after its busy mark has run out. The result is what can start at this
  // moment, not the whole queue.
  std::vector<int32_t> Played() {
    std::vector<int32_t> ids;
    while (Ptr<app::ClanFightAction> action = ctrl->TryGetAction()) {
      ids.push_back(action->actionId);
      action->role->SetIsBusy(true);
    }
    return ids;
  }

  int64_t seconds = 1000;
  BattleViewStandIn view;
};

TEST_F(ClanFightBattleTest, ABusyRoleHoldsTheQueueForEightSecondsAtMost) {
  EXPECT_EQ(ctrl->TryGetAction(), nullptr);
  // The queue becomes 4, 3, 5. Action 4 starts and makes role 1 busy, so 3 has to wait, and 5
  // waits behind it although role 2 is free. After 7 seconds nothing has changed; at 8 the mark
  // has run out, and 3 and 5 start together because they belong to different roles.
  Battle({Fighter(1, 1, 0), Fighter(2, 1, 1)}, {Act(5, 2, 1), Act(3, 1, 1), Act(4, 1, 3)});
  EXPECT_EQ(ctrl->GetActionSize(), 3);
  // The callback comes first, then by id; 4 waits on role 1, and 5 may not overtake it.
  EXPECT_EQ(Played(), (std::vector<int32_t>{4}));
  seconds += 7;
  EXPECT_EQ(Played(), (std::vector<int32_t>{}));
  seconds += 1;
  EXPECT_EQ(Played(), (std::vector<int32_t>{3, 5}));
}

TEST_F(ClanFightBattleTest, AMoveWaitsOnTheBusyOccupantOfItsPlace) {
  Ptr<ClanFightTroopsResponse> occupant = Fighter(2, 2, 0);
  Battle({Fighter(1, 1, 0), occupant}, {Act(1, 2, 1), Act(2, 1, 0, 2), Act(3, 1, 0)});
  view.places[{2, 0}] = occupant;
  EXPECT_EQ(Played(), (std::vector<int32_t>{1}));
  seconds += 8;
  EXPECT_EQ(Played(), (std::vector<int32_t>{2}));
  seconds += 8;
  // A move with no target line looks at no place.
  ctrl->GetBattleRole(2)->SetIsBusy(true);
  EXPECT_EQ(Played(), (std::vector<int32_t>{3}));
}

TEST_F(ClanFightBattleTest, AnActionWithoutARoleRestartsARealBattleAndIsDroppedInTheTutorial) {
  // Instance 9 belongs to no role. In a real battle this means the local state no longer matches
  // the server's, so the whole battle is asked for again and the valid action 2 is thrown away
  // with the rest of the queue.
  Battle({Fighter(1, 1, 0)}, {Act(1, 9, 1), Act(2, 1, 1)});
  TakeRequests();
  EXPECT_EQ(ctrl->TryGetAction(), nullptr);
  EXPECT_EQ(view.resets, 1);
  EXPECT_EQ(ctrl->GetActionSize(), 0);
  // The first three come from the fixture: 0 and 2 from OnEnter, 13 from OnEnterBattle. The
  // restart adds 14 and then 13 for the same point.
  EXPECT_EQ(RequestTypes(), (std::vector<int>{0, 2, 13, 14, 13}));

  ctrl->isGuidWar = true;
  Battle({Fighter(1, 1, 0)}, {Act(1, 9, 1), Act(2, 1, 1)});
  // The call that drops the action gives null even though action 2 is waiting; the next call
  // returns it. A null here does not mean that the queue is empty.
  EXPECT_EQ(ctrl->TryGetAction(), nullptr);
  Ptr<app::ClanFightAction> next = ctrl->TryGetAction();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->actionId, 2);
  EXPECT_EQ(view.resets, 1);
  ctrl->isGuidWar = false;
}

TEST_F(ClanFightBattleTest, JoinedRolesAreCollectedOnce) {
  Battle({Fighter(1, 1, 0), Fighter(2, 1, 1)}, nullptr);
  List<Ptr<app::ClanFightBattleRole>> joined = ctrl->TryGetAddRoles();
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined.Count(), 2);
  EXPECT_TRUE(joined[0]->isAttacker);
  // The list is handed over on the first call. With nothing new the answer is null, not an empty
  // list, so callers have to test it before use.
  EXPECT_EQ(ctrl->TryGetAddRoles(), nullptr);
}

TEST_F(ClanFightBattleTest, LeavingAndRestartingSendOnlyWhatTheirPointNeeds) {
  TakeRequests();
  int exits = 0;
  int exitedInstance = 0;
  ctrl->onExitDungeon = Unbound<void(int32_t)>([&](int32_t instance) {
    ++exits;
    exitedInstance = instance;
  });
  ctrl->OnExitPoint(0, 5);
  // The exit callback is used up by the first call, so leaving twice reports one exit.
  ctrl->OnExitPoint(0, 5);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(exitedInstance, 5);
  ctrl->ResetPointBattle(0, 0);
  std::vector<Ptr<VTQ_ClanFightRequest>> sent =
      Requests<VTQ_ClanFightRequest>(RequestId::ClanFight);
  // Three requests come from the fixture, so the two exits sent none of this kind and the restart
  // sent one. With point 0 there is no point to stop watching, so the restart skips the 14 that it
  // sends for a real point.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent.back()->ReqType(), 13);
  EXPECT_EQ(sent.back()->Point_id(), 0);
}

TEST_F(ClanFightBattleTest, ADungeonBattleWithoutTheMapHearsTheMapOnlyWhileWatched) {
  ctrl->OnExit();
  auto point = Point(20, 2, 7);
  point->SetInstanceId(44);
  // The fighter is marked as an attacker but arrives in the defenders' map, and the map decides:
  // its role is a defender.
  point->SetDefendTroopsMap({{1, {Fighter(3, 1, 0)}}});
  int recalls = 0;
  ctrl->OnEnterDungeon(point, nullptr, Unbound<void(int32_t)>([&](int32_t) { ++recalls; }),
                       nullptr);
  ASSERT_TRUE(ctrl->GetBattleRole(3));
  EXPECT_FALSE(ctrl->GetBattleRole(3)->isAttacker);
  ctrl->OnDungeonRecall(44);
  EXPECT_EQ(recalls, 1);

  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  // A dungeon battle is matched by its instance, so this message needs no point id for troop 4 to
  // join.
  message->SetCopyInstance(44);
  message->SetUpdateTroopsList({Fighter(4, 1, 1)});
  Push(message);
  EXPECT_TRUE(ctrl->GetBattleRole(4));

  // The map was left before the battle began, so the battle was the only reason to listen. Once it
  // is left, the next message with points is ignored.
  ctrl->OnExitPoint(0, 44);
  message->SetPointList({Point(21, 2, 1)});
  Push(message);
  EXPECT_EQ(ctrl->GetPoint(21), nullptr);
}

class BarbarianBattleTest : public ClanFightBattleTest {
 protected:
  // The barbarian reply is handled by the feature's installed response cases, so they must be in
  // place before BattleStarts. The destructor uninstalls them again.
  BarbarianBattleTest() { InstallResponseCases(); }
  ~BarbarianBattleTest() override { Uninstall(); }

  void BattleStarts() {
    auto point = Point(20, 2, 7);
    point->SetInstanceId(44);
    auto reply = MakePtr<messages::VTQ_ClanFightBarbariansResponse>();
    reply->SetRespType(1);
    reply->SetIsFight(1);
    reply->SetClanFightPointResponse(point);
    // Named in full because the Push of ClanFightCtrlTest hides this one and takes only map
    // messages.
    FeatureTest::Push(ResponseId::ClanFightBarbarians, reply);
  }
  std::vector<int> BarbarianTypes() {
    std::vector<int> types;
    for (const auto& r :
         Requests<messages::VTQ_ClanFightBarbariansRequest>(RequestId::ClanFightBarbarians)) {
      types.push_back(r->ReqType());
    }
    return types;
  }
};

TEST_F(BarbarianBattleTest, ABattleOverTheMapJoinsRecallsAndLeavesTheMapAsItWas) {
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetPointList({Point(1, 2, 1)});
  Push(message);
  app::GameCache::IsNotAttackBarbarian = false;
  BattleStarts();
  EXPECT_TRUE(app::GameCache::IsNotAttackBarbarian);
  // The start of the battle has raised this global flag; it is lowered again so that later tests
  // do not find it set.
  app::GameCache::IsNotAttackBarbarian = false;
  EXPECT_EQ(ctrl->battleInstanceId, 44);
  // The controller's callbacks were filled in by the barbarian reply. Joining sends request 2 with
  // both troops, recalling sends 3 and leaving sends 9, all to the barbarian service and not as
  // clan-fight requests.
  ctrl->onJoinDungeon(44, {5, 6});
  ctrl->OnDungeonRecall(44);
  ctrl->OnExitPoint(0, 44);
  EXPECT_EQ(BarbarianTypes(), (std::vector<int>{2, 3, 9}));
  EXPECT_EQ(Requests<messages::VTQ_ClanFightBarbariansRequest>(RequestId::ClanFightBarbarians)[0]
                ->TroopsIdList()
                .Count(),
            2);
  EXPECT_TRUE(ctrl->IsEntered());
  // The map had been entered before the battle, so leaving the battle keeps the visit open and its
  // points stored.
  EXPECT_NE(ctrl->GetPoint(1), nullptr);
}

TEST_F(BarbarianBattleTest, ABattleWithoutTheMapEndsTheVisitWithIt) {
  // Ends the visit that the fixture began, so the battle starts with no map behind it. Leaving the
  // battle then also ends the listening, and the map message at the end stores nothing.
  ctrl->OnExit();
  TakeRequests();
  BattleStarts();
  ctrl->OnExitPoint(0, 44);
  EXPECT_EQ(BarbarianTypes(), (std::vector<int>{9}));
  EXPECT_EQ(RequestTypes().back(), 15);
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetPointList({Point(1, 2, 1)});
  Push(message);
  EXPECT_EQ(ctrl->GetPoint(1), nullptr);
}

}  // namespace
}  // namespace vt::clan_fight
