/*
 * Drives the cross-clan fight controller through its public calls and through Luoyang answers
 * delivered as network messages, then checks the state it holds, the events it raises, the
 * requests it sends and the screens it loads. Answers are taken only between OnEnter and OnExit,
 * so a test enters before it sends. The answer's type decides the handling: 0 carries the whole
 * state, 3 an update, 17 march figures. Listen has to run before the step whose events are
 * counted. The controller is a singleton, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/pools/collection_pools.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "features/cross_server/clan_fight/cross_clan_rule_view.h"
#include "protocol/clan/garrison.h"
#include "protocol/config/screen_config.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "support/feature_test.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::cross_server {
namespace {

using messages::FightWayResponse;
using messages::LuoyangTroopsAction;
using messages::PlayerAttribute;
using messages::PointResponse;
using messages::RequestId;
using messages::ResponseId;
using messages::TroopsResponse;
using messages::VTQ_LuoyangFightRequest;
using messages::VTQ_LuoyangResponse;
namespace Events = app::GameEventConst;

constexpr int32_t kPlayerId = 1001;

// The side is 1 or 2, or 0 for a point nobody holds, and travels in the clan id field. The tests
// use type 1 for a base, 7 for a dungeon and 2 for a plain point.
Ptr<PointResponse> Point(int32_t id, int32_t side, int8_t type = 2) {
  auto point = MakePtr<PointResponse>();
  point->SetPoint_id(id);
  point->SetClan_id(side);
  point->SetPointType(type);
  return point;
}

// The instance id is what updates and deaths are matched by; the number is what GetTroop looks up
// and SortTroop orders by. The formation starts with one general so that a death can be seen to
// empty it.
Ptr<TroopsResponse> Troop(int32_t instance, int32_t number, int32_t user = kPlayerId) {
  auto troop = MakePtr<TroopsResponse>();
  troop->SetInstanceId(instance);
  troop->SetTroopsId(number);
  troop->SetUser_id(user);
  troop->SetGeneral_site(Map<int32_t, int32_t>{{1, 101}});
  return troop;
}

Ptr<FightWayResponse> Way(int32_t id, int32_t a, int32_t b, int32_t ms) {
  auto way = MakePtr<FightWayResponse>();
  way->SetId(id);
  way->SetPointA(a);
  way->SetPointB(b);
  way->SetWayTime(ms);
  return way;
}

class CrossClanFightCtrlTest : public vt::testing::FeatureTest {
 protected:
  CrossClanFightCtrlTest() {
    ctrl = CrossClanFightCtrl::Instance();
    ctrl->OnSingletonReset();
  }
  ~CrossClanFightCtrlTest() override { ctrl->OnSingletonReset(); }

  Ptr<VTQ_LuoyangResponse> Answer(int8_t respType = 3) {
    auto message = MakePtr<VTQ_LuoyangResponse>();
    message->SetRespType(respType);
    return message;
  }
  void Send(const Ptr<VTQ_LuoyangResponse>& message) {
    Deliver(static_cast<int16_t>(ResponseId::Luoyang), message);
  }
  // Keeps the order of sending, so a test can compare the whole conversation with one list.
  std::vector<int> RequestTypes() {
    std::vector<int> types;
    for (const auto& r : Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight)) {
      types.push_back(r->ReqType());
    }
    return types;
  }
  // Counts an event and keeps just its latest parameters. An id that was never raised reads as 0
  // in the counter, but its entry in the parameter map is null and must not be dereferenced.
  void Listen(int id) {
    app::GameEventManager::Instance()->Register(
        id, Bind(&listener, [this, id](const Ptr<app::InputEventParam>& p) {
          ++raised[id];
          last[id] = p;
          return Ptr<app::OutEventParam>();
        }));
  }
  // The table is keyed by way id, so two ways with the same id would leave only the later one.
  void AddWays(std::initializer_list<Ptr<FightWayResponse>> ways) {
    auto message = Answer();
    auto table = Map<int32_t, Ptr<FightWayResponse>>::Make();
    for (const auto& way : ways) table.Set(way->Id(), way);
    message->SetFightWayResponseList(table);
    Send(message);
  }
  // The number of way lists taken from the pool and not yet given back. Compared before and after
  // some calls, it shows whether a list was leaked.
  static int PooledOut() {
    const auto& pool = core::ListPool<Ptr<FightWayResponse>>::Pool();
    return pool.countActive();
  }

  Ptr<CrossClanFightCtrl> ctrl;
  Trackable listener;
  std::map<int, int> raised;
  std::map<int, Ptr<app::InputEventParam>> last;
};

TEST_F(CrossClanFightCtrlTest, TheClockDropsFractionsAndTicksOnceAFrame) {
  Listen(Events::CrossClanFight_Update_CDTime);
  // The cooldown starts at 10 and the two generals at 1 and 3, so each tick can be followed on
  // three separate counters.
  ctrl->UpdateCDTime(10);
  auto message = Answer();
  message->SetGeneralCdTimeMap(Map<int32_t, int32_t>{{7, 1}, {8, 3}});
  ctrl->OnEnter();
  Send(message);
  // Forgets the events raised while setting up, so that the count of 2 at the end covers the ticks
  // alone.
  raised.clear();
  ctrl->SetServerTime(1000);

  // 16.7 ms are added to the clock as 16 whole milliseconds, while the tick's own remainder keeps
  // 0.0167 s.
  ctrl->OnSingletonUpdate(0.0167f);
  EXPECT_EQ(ctrl->ServerTime(), 1016);
  // A long frame ticks once and keeps 1.5 s for the next frames.
  ctrl->OnSingletonUpdate(2.5f);
  EXPECT_EQ(ctrl->GetGeneralRevertCDTime(7), 0);
  EXPECT_EQ(ctrl->GetGeneralRevertCDTime(8), 2);
  EXPECT_EQ(ctrl->CdTime(), 9);
  // A frame of zero length still ticks, because about 1.5 s were left over from the long one; this
  // spends another second and leaves about 0.5 s.
  ctrl->OnSingletonUpdate(0.0f);
  EXPECT_EQ(ctrl->GetGeneralRevertCDTime(8), 1);
  EXPECT_EQ(ctrl->CdTime(), 8);
  // 0.5 s left is not above a second.
  ctrl->OnSingletonUpdate(0.0f);
  EXPECT_EQ(ctrl->CdTime(), 8);
  EXPECT_EQ(raised[Events::CrossClanFight_Update_CDTime], 2);
  EXPECT_EQ(last[Events::CrossClanFight_Update_CDTime]->GetParam<int32_t>(0), 8);
}

// State 0 marks the stopped fight. Each value in the second answer differs from the first, so
// anything taken from it would show: side 1 instead of 2, a score of 9 instead of 3, and a point
// 2.
TEST_F(CrossClanFightCtrlTest, AStoppedFightOpensTheRulePageAndKeepsEverything) {
  ctrl->OnEnter();
  auto first = Answer(0);
  first->SetAttank(false);
  first->SetAttackScoreValue(3);
  first->SetDefendScoreValue(1);
  first->SetPointResponseList({Point(1, 2, 1)});
  Listen(Events::CrossClanFight_Update_Score);
  Send(first);
  // A player who is not attacking is on side 2, which makes point 1, of side 2 and type 1, his
  // base.
  EXPECT_EQ(ctrl->SelfClanId(), 2);
  EXPECT_FALSE(ctrl->IsAttacker());
  EXPECT_EQ(last[Events::CrossClanFight_Update_Score]->GetParam<int32_t>(0), 3);
  EXPECT_EQ(last[Events::CrossClanFight_Update_Score]->GetParam<int32_t>(1), 1);
  EXPECT_EQ(ctrl->GetSelfBasePoint(), 1);

  auto stopped = Answer(0);
  stopped->SetState(0);
  stopped->SetAttank(true);
  stopped->SetAttackScoreValue(9);
  stopped->SetPointResponseList({Point(2, 1)});
  Send(stopped);
  EXPECT_EQ(openableScreens->loads.back(), CrossClanRuleView::kSceneId);
  EXPECT_EQ(ctrl->SelfClanId(), 2);
  EXPECT_EQ(ctrl->AttackScore(), 3);
  EXPECT_EQ(ctrl->GetPoint(2), nullptr);
}

TEST_F(CrossClanFightCtrlTest, PointsMergeTheirSetFieldsAndAnnounceByKindOfAnswer) {
  Listen(Events::CrossClanFight_Init);
  Listen(Events::CrossClanFight_Update_Point);
  ctrl->OnEnter();
  auto whole = Answer(0);
  auto first = Point(1, 1);
  first->SetPointName("Luoyang");
  first->SetSmall_map_icon(31);
  first->SetAttackTroopsList({Troop(50, 1, 2002)});
  whole->SetPointResponseList({first, Point(2, 2)});
  Send(whole);
  EXPECT_EQ(raised[Events::CrossClanFight_Init], 1);
  EXPECT_EQ(raised[Events::CrossClanFight_Update_Point], 0);

  auto rename = Point(1, 0);
  // The helper sets side and type on every point, so their flags are cleared here to make them
  // count as not sent. Otherwise the merge would overwrite the stored side 1 with 0.
  rename->__isset.clan_id = false;
  rename->__isset.pointType = false;
  rename->SetPointName("Hulao");
  rename->SetSmall_map_icon(99);
  auto update = Answer(3);
  update->SetPointResponseList({rename, Point(3, 2)});
  Send(update);
  EXPECT_EQ(raised[Events::CrossClanFight_Init], 1);
  // One event for each of the two points in the update, the merged one and the new one.
  EXPECT_EQ(raised[Events::CrossClanFight_Update_Point], 2);
  Ptr<PointResponse> stored = ctrl->GetPoint(1);
  // The merge writes into the object already stored, so references held elsewhere see the new
  // name.
  EXPECT_EQ(stored, first);
  EXPECT_EQ(stored->PointName(), "Hulao");
  EXPECT_EQ(stored->Clan_id(), 1);
  // The small map icon is an exception to the merge: 99 was sent and flagged as set, yet the first
  // value stays.
  EXPECT_EQ(stored->Small_map_icon(), 31);
  EXPECT_EQ(stored->AttackTroopsList().Count(), 1);
}

TEST_F(CrossClanFightCtrlTest, OwnTroopsAreTakenMergedAndAddedWithTheirEvents) {
  for (int id : {Events::CrossClanFight_InitTroop, Events::CROSS_CLAN_FIGHT_TROOP_UPDATE,
                 Events::CROSS_CLAN_FIGHT_TROOP_ADD, Events::CrossClanFight_Review_Troop_Move,
                 Events::CROSS_CLAN_FIGHT_TROOP_DEATH, Events::CROSS_CLAN_FIGHT_ACTION_DATA}) {
    Listen(id);
  }
  ctrl->OnEnter();
  auto first = Answer();
  first->SetMyTroopsList({Troop(11, 2), Troop(12, 1)});
  Send(first);
  EXPECT_EQ(raised[Events::CrossClanFight_InitTroop], 1);
  // The troops arrived as numbers 2 and 1; sorting by number brings instance 12 to the front.
  ctrl->SortTroop();
  EXPECT_EQ(ctrl->SelfTeam()[0]->InstanceId(), 12);
  // Kept through the rest of the test to show that later answers change this same object and do
  // not replace it.
  Ptr<TroopsResponse> held = ctrl->GetTroop(2);

  auto hp = Troop(11, 2);
  hp->SetHp(40);
  auto more = Answer();
  more->SetMyTroopsList({hp, Troop(12, 1), Troop(13, 3)});
  Send(more);
  EXPECT_EQ(ctrl->SelfTeam().Count(), 3);
  EXPECT_EQ(held->Hp(), 40);
  // The update event carries the whole list of three, whereas the add event carries only the
  // newcomer, instance 13.
  EXPECT_EQ(
      last[Events::CROSS_CLAN_FIGHT_TROOP_UPDATE]->GetParam<List<Ptr<TroopsResponse>>>(0).Count(),
      3);
  auto added = last[Events::CROSS_CLAN_FIGHT_TROOP_ADD]->GetParam<List<Ptr<TroopsResponse>>>(0);
  ASSERT_EQ(added.Count(), 1);
  EXPECT_EQ(added[0]->InstanceId(), 13);

  // Answers to the march figures only refresh the troops held.
  auto figures = Answer(17);
  auto cost = Troop(11, 2);
  cost->SetConsumeFood(30);
  // Instance 99 is not held, and an answer of type 17 must not add it, so the team stays at three.
  figures->SetMyTroopsList({cost, Troop(99, 9)});
  Send(figures);
  EXPECT_EQ(held->ConsumeFood(), 30);
  EXPECT_EQ(ctrl->SelfTeam().Count(), 3);
  EXPECT_EQ(raised[Events::CrossClanFight_Review_Troop_Move], 1);

  auto death = MakePtr<LuoyangTroopsAction>();
  death->SetActionType(5);
  death->SetInstanceId(11);
  // A death of a troop the player does not hold raises no death event. The action event comes once
  // for the answer, not once for each of its two actions.
  auto stranger = MakePtr<LuoyangTroopsAction>();
  stranger->SetActionType(5);
  stranger->SetInstanceId(77);
  auto actions = Answer();
  actions->SetTroopsActionList({death, stranger});
  Send(actions);
  EXPECT_TRUE(held->General_site().Empty());
  EXPECT_EQ(raised[Events::CROSS_CLAN_FIGHT_TROOP_DEATH], 1);
  EXPECT_EQ(raised[Events::CROSS_CLAN_FIGHT_ACTION_DATA], 1);
  // Three troops are held and instance 11 has fallen, which leaves 12 and 13 to command.
  EXPECT_EQ(ctrl->GetCanOperationTroops().Count(), 2);
}

TEST_F(CrossClanFightCtrlTest, PlacesAMarchOnItsRouteByTheFightClock) {
  ctrl->OnEnter();
  AddWays({Way(1, 10, 11, 1000), Way(2, 11, 12, 2000), Way(3, 12, 13, 0)});
  const List<int32_t> route{1, 2};
  struct Case {
    int32_t elapsed;
    int32_t way, from, to;
    float progress;
  };
  const Case cases[] = {
      {1000, 0, 10, 11, 1.0f},         // the end of the first way is still on it
      {1001, 1, 11, 12, 1.0f / 2000},  // a millisecond later the second way begins
      {-500, 0, 10, 11, -0.5f},        // a march that starts later stands before its start
      {3001, -1, 0, 0, 0.0f},          // over
  };
  const int before = PooledOut();
  for (const Case& c : cases) {
    ctrl->SetServerTime(50000);
    // The start time is passed, so elapsed is the clock minus the start. For 1001 ms the first way
    // uses up 1000, and the remaining 1 ms of 2000 gives the progress on the second.
    CrossWayInfo info = ctrl->GetWayInfo(50000 - c.elapsed, route);
    EXPECT_EQ(info.wayIndex, c.way) << c.elapsed;
    EXPECT_EQ(info.fromPointId, c.from) << c.elapsed;
    EXPECT_EQ(info.toPointId, c.to) << c.elapsed;
    EXPECT_FLOAT_EQ(info.progress, c.progress) << c.elapsed;
    EXPECT_EQ(info.totalTime, 3000);
    // The returned list of ways comes from the pool and belongs to the caller, who gives it back
    // even when the march is over and the index is -1.
    CrossClanFightCtrl::ReleaseWays(info.ways);
  }
  // A way that takes no time is done as soon as it is reached, never a division by zero.
  ctrl->SetServerTime(50000);
  CrossWayInfo instant = ctrl->GetWayInfo(50000, List<int32_t>{3});
  EXPECT_EQ(instant.wayIndex, 0);
  EXPECT_FLOAT_EQ(instant.progress, 1.0f);
  CrossClanFightCtrl::ReleaseWays(instant.ways);
  EXPECT_EQ(PooledOut(), before);
}

// Points 1 and 2 are connected and point 3 is not, so way 3 drops out. Way 2 runs back along way 1
// and is left out as its duplicate. The differing sides of points 1 and 2 play no part.
TEST_F(CrossClanFightCtrlTest, TheConnectedNetworkListsAWayAndItsReverseOnce) {
  ctrl->OnEnter();
  auto whole = Answer(0);
  auto a = Point(1, 1);
  a->SetConnet(true);
  auto b = Point(2, 2);
  b->SetConnet(true);
  whole->SetPointResponseList({a, b, Point(3, 2)});
  Send(whole);
  AddWays({Way(1, 1, 2, 100), Way(2, 2, 1, 100), Way(3, 2, 3, 100)});
  const auto& network = ctrl->GetConnetPathIds();
  ASSERT_EQ(network.size(), 1u);
  EXPECT_EQ(network[0]->Id(), 1);
  // A second call returns the same container, not a fresh copy.
  EXPECT_EQ(&ctrl->GetConnetPathIds(), &network);
}

TEST_F(CrossClanFightCtrlTest, SidesCompareSideNumbersWhateverThePlayersClanId) {
  // A clan id that matches no side number: if it were compared with the points, point 2 would not
  // count as the player's own.
  SetAttribute(PlayerAttribute::clan, 4711);
  ctrl->OnEnter();
  auto message = Answer(0);
  message->SetAttank(false);
  message->SetPointResponseList({Point(1, 1), Point(2, 2), Point(3, 0)});
  Send(message);
  // The player defends and so is on side 2. The result is 2 for the other side, 1 for his own and
  // 0 for a point nobody holds; an id that is not stored also gives 1.
  EXPECT_EQ(ctrl->GetClanTypeByPointId(1), 2);
  EXPECT_EQ(ctrl->GetClanTypeByPointId(2), 1);
  EXPECT_EQ(ctrl->GetClanTypeByPointId(3), 0);
  EXPECT_EQ(ctrl->GetClanTypeByPointId(9), 1);
}

TEST_F(CrossClanFightCtrlTest, TheEntryIsTheRulePageUntilFiveSecondsAfterTheBegin) {
  auto push = MakePtr<messages::UpdatePlayerAttributeResponse>();
  // The begin is in milliseconds, so the entry changes at 1,000,000 + 5,000. The last millisecond
  // before still leads to the rule page, and the exact value already leads to the map.
  push->SetAttribute_id(static_cast<int16_t>(PlayerAttribute::crossClanFightBeginTime));
  push->SetAttribute_value_long(1'000'000);
  state::PlayerMgr::Instance()->Update(
      static_cast<int32_t>(PlayerAttribute::crossClanFightBeginTime), push);
  ctrl->OnEnterCrossClanFight(1'004'999);
  EXPECT_EQ(openableScreens->loads.back(), CrossClanRuleView::kSceneId);
  ctrl->OnEnterCrossClanFight(1'005'000);
  EXPECT_EQ(openableScreens->loads.back(), CrossClanFightMapView::kSceneId);
}

TEST_F(CrossClanFightCtrlTest, TheMapKeepsTheAnswersWhenTheRulePageClosesAndLeavesWithRequest11) {
  ctrl->OnEnter();
  ctrl->OpenClanRuleView();
  // Closing the rule page must not stop the listening while the map is still entered, or the
  // answers that follow would be lost.
  ctrl->OnRuleViewClosed();
  EXPECT_TRUE(ctrl->IsListening());
  Send(Answer(0));
  auto message = Answer(0);
  message->SetPointResponseList({Point(1, 1)});
  Send(message);
  EXPECT_NE(ctrl->GetPoint(1), nullptr);

  ctrl->OnExit();
  EXPECT_FALSE(ctrl->IsListening());
  // Request 0 comes from entering and 11 from leaving; opening and closing the rule page sends
  // none of this kind.
  EXPECT_EQ(RequestTypes(), (std::vector<int>{0, 11}));
  EXPECT_EQ(ctrl->GetPoint(1), nullptr);
  Send(message);
  EXPECT_EQ(ctrl->GetPoint(1), nullptr);
}

TEST_F(CrossClanFightCtrlTest, AReturnToLoginForgetsTheSideScoresAndHandler) {
  ctrl->OnEnter();
  auto message = Answer(0);
  // Side, score, clock and team are all given values other than their defaults, so the zeros
  // checked below can only come from the reset.
  message->SetAttank(true);
  message->SetAttackScoreValue(5);
  message->SetServerTime(12345);
  message->SetMyTroopsList({Troop(1, 1)});
  Send(message);
  ctrl->OnSingletonReset();
  EXPECT_EQ(ctrl->SelfClanId(), 0);
  EXPECT_EQ(ctrl->AttackScore(), 0);
  EXPECT_EQ(ctrl->ServerTime(), 0);
  EXPECT_TRUE(ctrl->SelfTeam().Empty());
  EXPECT_FALSE(ctrl->IsListening());
}

// Notes the goto command lists run, and opens nothing.
class GotoRecorder final : public ui::IScreenManager {
 public:
  void Remove(int32_t, bool, bool) override {}
  // The completion callback is dropped without being called, so nothing that waits for the goto to
  // finish runs in the test.
  void HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t, Callback<void()>) override {
    lists.push_back(data);
  }
  void Goto(std::string_view, Callback<void()>) override {}
  void LoadAsync(int32_t, Callback<void(Ref<ui::IVTSceneViewer>)>) override {}
  Ref<ui::IVTSceneViewer> TopScene() override { return nullptr; }
  std::vector<Ptr<data::VTGotoCmdList>> lists;
};

TEST_F(CrossClanFightCtrlTest, TheDungeonWatchStoresItsPointAndHandsChoicesToItsCallbacks) {
  Listen(Events::CrossClanFight_Update_Point);
  auto side = Answer(0);
  side->SetAttank(true);
  side->SetPointResponseList({Point(1, 2, 7)});
  ctrl->OnEnter();
  Send(side);
  EXPECT_EQ(ctrl->GetSelfDungeonPoint(), 0) << "the other side's dungeon is not the player's";

  std::vector<int32_t> recalled;
  // Entering with a point stores it and announces it as a point update. It is of side 1, the
  // attacking player's own, so it becomes his dungeon point where point 1 did not.
  ctrl->OnEnterDungeon(
      Point(4, 1, 7), nullptr,
      Unbound<void(int32_t)>([&recalled](int32_t instance) { recalled.push_back(instance); }),
      nullptr);
  EXPECT_EQ(raised[Events::CrossClanFight_Update_Point], 1);
  EXPECT_EQ(ctrl->GetSelfDungeonPoint(), 4);
  ctrl->OnDungeonRecall(31);
  EXPECT_EQ(recalled, (std::vector<int32_t>{31}));

  ctrl->OnOpenDungeonSelfTeamList(31);
  ctrl->OpenClanDungeonView();
  // The loads are compared as a whole, so the list must hold exactly one screen for each of the
  // two calls, in call order.
  EXPECT_EQ(openableScreens->loads, (std::vector<int>{68072, 68090}));
  // The list of troops outside is requested from the server with type 13 for the given point.
  ctrl->OnOpenClanOutTeamList(4);
  auto garrison = Requests<messages::VTQ_ClanFightGarrisonRequest>(RequestId::ClanFightGarrison);
  ASSERT_EQ(garrison.size(), 1u);
  EXPECT_EQ(garrison[0]->ReqType(), 13);
  EXPECT_EQ(garrison[0]->Point_id(), 4);
}

TEST_F(CrossClanFightCtrlTest,
       TheSimpleTroopListRunsItsOneGotoCommandWithThePlaceholderAsItStands) {
  auto recorder = MakePtr<GotoRecorder>();
  core::VTServices::Instance()->Register<ui::IScreenManager>(recorder);
  ctrl->OnOpenSelfTeamListSimple();
  // The usual screen manager is put back before the assertions, because a failing ASSERT leaves
  // the test at once and the recorder would stay registered.
  core::VTServices::Instance()->Register<ui::IScreenManager>(openableScreens);
  ASSERT_EQ(recorder->lists.size(), 1u);
  ASSERT_EQ(recorder->lists[0]->Items().Count(), 1);
  const Ptr<data::VTGotoCmd>& step = recorder->lists[0]->Items()[0];
  EXPECT_EQ(step->Sid(), 68202);
  EXPECT_EQ(step->ExtraId(), 6820201);
  // The placeholder reaches the screen manager unfilled; the controller puts no value in its
  // place.
  EXPECT_EQ(step->Msg().Str(), "{0}");
}

}  // namespace
}  // namespace vt::cross_server
