#include <gtest/gtest.h>

#include "core/components/response_parser.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/satrap_tabs.h"
#include "features/clan_fight/troops/clan_fight_garrison.h"
#include "features/clan_fight/troops/clan_fight_troop_list_view.h"
#include "features/clan_fight/troops/satrap_viewer.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/garrison.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ClanFightGarrisonRequest;
using messages::VTQ_ClanFightGarrisonResponse;
using messages::VTQ_ClanFightRequest;
using Troops = List<Ptr<messages::ClanFightTroopsResponse>>;

// The point id shared by the fixture's record, the opened screen and the replies that Reply
// builds.
constexpr int32_t kLuoyang = 4;

// The troop list as it will serve a point leader's dispatch: its style, point and confirmation.
class TroopListStandIn final : public ui::VTSceneViewerNoneResponse,
                               public IClanFightTroopListView {
 public:
  void SetStyle(ClanFightTroopListStyle value) override { style = value; }
  void SetOnCallback(Callback<void(List<int32_t>)> value) override { confirm = std::move(value); }
  void SetPointId(int32_t value) override { pointId = value; }
  // Starts as Self, so a check for PointLeaderOut passes only if the code under test has set the
  // style.
  ClanFightTroopListStyle style = ClanFightTroopListStyle::Self;
  // Kept so that a test can call it with troop ids, in place of a player who picks troops and
  // confirms.
  Callback<void(List<int32_t>)> confirm;
  int32_t pointId = 0;
};

// A screen stack whose screens load later, as the client's do: the load callbacks wait in
// `loading` until the test calls them.
class LaterScreens final : public ui::IScreenManager {
 public:
  void Remove(int32_t, bool, bool) override {}
  void HandleGoto(const Ptr<data::VTGotoCmdList>&, int32_t, Callback<void()>) override {}
  void Goto(std::string_view, Callback<void()>) override {}
  void LoadAsync(int32_t sceneId, Callback<void(Ref<ui::IVTSceneViewer>)> onLoaded) override {
    loading.emplace_back(sceneId, std::move(onLoaded));
  }
  Ref<ui::IVTSceneViewer> TopScene() override { return nullptr; }
  std::vector<std::pair<int32_t, Callback<void(Ref<ui::IVTSceneViewer>)>>> loading;
};

class ClanFightGarrisonTest : public vt::testing::FeatureTest {
 protected:
  ClanFightGarrisonTest() {
    ClanFightMapView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    runResponseCases = true;
    // Paired with OnExitClanMap in the destructor. `garrison` is set by its member initialiser,
    // which runs before this body.
    garrison->OnEnterClanMap();
    // The record is in the controller before a screen opens. Tests later expect its name in the
    // title and its 3 players in the count label.
    auto point = MakePtr<messages::ClanFightPointResponse>();
    point->SetPoint_id(kLuoyang);
    point->SetPointName("Luoyang");
    point->SetGarrison_players(3);
    ClanFightCtrl::Instance()->UpdatePointResponse(point);
    // `list` stays null until something opens this scene, so a test can tell from it whether a
    // reply opened the troop list.
    Openable(SelfTroopListScene,
             [this] { list = OpenScreen<TroopListStandIn>(SelfTroopListScene, nullptr); });
  }
  ~ClanFightGarrisonTest() override {
    garrison->OnExitClanMap();
    vt::testing::PackedComponents::Uninstall();
    ClanFightCtrl::Instance()->OnSingletonReset();
  }

  // Opens the point's screen and brings it to the state after the first answers. The texts,
  // scenario and tab tables are set before the template opens, and the point id is passed as a
  // text, here "4". The first frames give the screen time to send its requests, AnswerSent answers
  // them, and the last frames let the panels take in the data.
  Ref<SatrapViewer> OpenPoint() {
    SetText(1005, "{0}/{1}");
    UseScenario("satrap_viewer.json");
    PutSatrapTabs(*tables);
    auto screen = RefCast<SatrapViewer>(
        OpenTemplate(SatrapViewer::kSceneId, vt::testing::PackedTemplate(SatrapViewer::kSceneId)));
    screen->HandleGotoMsg(std::to_string(kLuoyang));
    StepFrames(3);
    AnswerSent();
    StepFrames(3);
    return screen;
  }
  template <class T>
  static Ref<T> Panel(SatrapViewer& screen, int id) {
    return ShownPanel<T>(screen, id);
  }
  // Lists the types in the order the requests were sent, so back() is the latest one.
  std::vector<int> GarrisonTypes() {
    std::vector<int> types;
    for (const auto& r : Requests<VTQ_ClanFightGarrisonRequest>(RequestId::ClanFightGarrison)) {
      types.push_back(r->ReqType());
    }
    return types;
  }
  // Pushes a garrison reply straight to the client, with no request needed before it. Troop ids
  // count up from 70, so a count of 2 gives troops 70 and 71, and a count of 0 gives an empty list
  // that is still set.
  void Reply(int8_t type, int count) {
    auto reply = MakePtr<VTQ_ClanFightGarrisonResponse>();
    reply->SetReqType(type);
    reply->SetPoint_id(kLuoyang);
    auto troops = Troops::Make();
    for (int i = 0; i < count; ++i) {
      auto troop = MakePtr<messages::ClanFightTroopsResponse>();
      troop->SetTroopsId(70 + i);
      troops.Add(troop);
    }
    reply->SetTroops(troops);
    Push(ResponseId::ClanFightGarrison, reply);
    StepFrames(2);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<ClanFightGarrisonCtrl> garrison = ClanFightGarrisonCtrl::Instance();
  Ref<TroopListStandIn> list;
};

TEST_F(ClanFightGarrisonTest, PlayersFillPagesOfTheirSizeWithARemainderPage) {
  struct Case {
    int players, size;
    std::vector<int> pages;
  };
  // Seven players at 3 a page give 3, 3 and 1, while six divide evenly and get no empty page at
  // the end. No players still give one page, of size 0. A page size of 0 works as 1, so two
  // players fill two pages.
  for (const Case& c :
       {Case{7, 3, {3, 3, 1}}, Case{6, 3, {3, 3}}, Case{0, 3, {0}}, Case{2, 0, {1, 1}}}) {
    EXPECT_EQ(ClanFightGarrisonPlayerView::PageSizes(c.players, c.size), c.pages)
        << c.players << " players, " << c.size << " a page";
  }
}

TEST_F(ClanFightGarrisonTest, APointsScreenAsksForItsGarrisonAndShowsThePlayersAndTroops) {
  // The players' portraits are not cached in a test.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<SatrapViewer> screen = OpenPoint();
  ASSERT_TRUE(screen);
  // Opening the screen sends exactly two garrison requests, type 0 and then type 10.
  EXPECT_EQ(GarrisonTypes(), (std::vector<int>{0, 10}));
  EXPECT_EQ(Requests<VTQ_ClanFightGarrisonRequest>(RequestId::ClanFightGarrison)[0]->Point_id(),
            kLuoyang);
  EXPECT_EQ(TextOf(SatrapViewer::TitleLabel), "Luoyang");

  auto players = Panel<ClanFightGarrisonPlayerView>(*screen, SatrapViewer::PlayersPanel);
  // The outer items are pages and the inner ones the cells of a page. The single page has four
  // cells for three players, so the cell at index 3 exists but stays hidden.
  ASSERT_EQ(players->items.size(), 1u);
  const auto& cells = players->items[0]->items;
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_TRUE(cells[2]->Object().ActiveSelf());
  EXPECT_FALSE(cells[3]->Object().ActiveSelf());
  // The stationed player carries the mark and cannot be sent away.
  core::IVTRefData& first = *cells[0]->RefData();
  EXPECT_TRUE(
      VTRefDataBaseExtension::GetVisible(first, ClanFightGarrisonPlayerItem::StateMark, true));
  EXPECT_FALSE(
      VTRefDataBaseExtension::GetVisible(first, ClanFightGarrisonPlayerItem::DismissButton, true));

  auto troops = Panel<ClanFightGarrisonTroopsView>(*screen, SatrapViewer::TroopsPanel);
  // The troops come in two groups, and the second holds a single troop, which carries the NPC
  // mark.
  ASSERT_EQ(troops->datas.size(), 2u);
  EXPECT_EQ(troops->datas[1].list.Count(), 1);
  Ref<ClanFightGarrisonTroopsItem> hired = troops->items[1]->items[0];
  EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(*hired->RefData(),
                                                 ClanFightGarrisonTroopsItem::NpcMark, true));
  // The same tap toggles the choice: the first selects the troop, the second takes the selection
  // back.
  hired->_OnFunction(1);
  EXPECT_TRUE(hired->IsSelected());
  hired->_OnFunction(1);
  EXPECT_FALSE(hired->IsSelected());
}

TEST_F(ClanFightGarrisonTest, TheStationCountFollowsTheAttributesAndNoneLeftGreysTheButton) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<SatrapViewer> screen = OpenPoint();
  auto players = Panel<ClanFightGarrisonPlayerView>(*screen, SatrapViewer::PlayersPanel);
  // The attributes change after the screen is open, so the label and button must follow them live.
  // The number counts the stationings left out of the maximum: 0 of 5 greys the button, 2 of 5
  // enables it and reads "2/5".
  SetAttribute(PlayerAttribute::clanFightStationMax, 5);
  SetAttribute(PlayerAttribute::clanFightStationNum, 0);
  auto button = players->RefData()->GetEngineElement<ui::VTUIEventTrigger>(
      ClanFightGarrisonPlayerView::StationButton);
  EXPECT_EQ(button->State(), ui::VTUITriggerState::ShowButDisable);
  SetAttribute(PlayerAttribute::clanFightStationNum, 2);
  EXPECT_EQ(button->State(), ui::VTUITriggerState::Normal);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*players->RefData(),
                                             ClanFightGarrisonPlayerView::StationLabel),
            "2/5");
}

// Stationing at the point and sending a player away: the count of players holding it follows
// the point's record the scripted server sends after each, as the rows of players do.
TEST_F(ClanFightGarrisonTest, ThePlayersHoldingThePointFollowAStationAndASendingAway) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  SetText(22805, "{0} players hold it");
  SetAttribute(PlayerAttribute::clanFightStationMax, 5);
  // Two stationings are left, since with none the station button would be greyed.
  SetAttribute(PlayerAttribute::clanFightStationNum, 2);
  // The controller hears the map's answers, as it does once the clan map is entered.
  auto handlers = core::VTServices::Find<core::IResponseHandlers>();
  constexpr auto kMap = static_cast<int16_t>(ResponseId::ClanFightMap);
  handlers->Register(kMap, *ClanFightCtrl::Instance());
  Ref<SatrapViewer> screen = OpenPoint();
  auto players = Panel<ClanFightGarrisonPlayerView>(*screen, SatrapViewer::PlayersPanel);
  // Reads the label anew at each call, so the checks see the text as it stands after the latest
  // answer.
  auto count = [&players] {
    return *ui::VTRefDataExtension::GetText(*players->RefData(),
                                            ClanFightGarrisonPlayerView::PlayersLabel);
  };
  EXPECT_EQ(count(), "3 players hold it");
  players->_OnFunction(ClanFightGarrisonPlayerView::StationKey);
  AnswerSent();
  StepFrames(3);
  EXPECT_EQ(count(), "4 players hold it");
  // Another point's record leaves the count alone.
  players->_OnFunction(ClanFightGarrisonPlayerView::LeaveKey);
  AnswerSent();
  StepFrames(3);
  EXPECT_EQ(count(), "4 players hold it");
  // The count comes from the record the server sends and isn't stepped by one on the client: a
  // single dismissal here takes it from 4 to 2.
  players->items[0]->items[1]->_OnFunction(ClanFightGarrisonPlayerItem::DismissKey);
  AnswerSent();
  StepFrames(3);
  EXPECT_EQ(count(), "2 players hold it");
  EXPECT_EQ(ClanFightCtrl::Instance()->GetPoint(kLuoyang)->PointName(), "Luoyang");
  // The handler was registered by this test and the controller outlives it, so it is taken out
  // again here.
  handlers->Unregister(kMap, *ClanFightCtrl::Instance());
}

TEST_F(ClanFightGarrisonTest, ADispatchReplyOpensTheLeadersTroopListAndSendsWhatIsPicked) {
  // A reply without troops opens no list, as there would be nothing to pick.
  Reply(ClanFightGarrisonCtrl::DispatchListReq, 0);
  EXPECT_FALSE(list);

  Reply(ClanFightGarrisonCtrl::DispatchListReq, 2);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->style, ClanFightTroopListStyle::PointLeaderOut);
  EXPECT_EQ(list->pointId, kLuoyang);
  // Picks the second of the offered troops, 70 and 71, so the request must carry the picked id and
  // not simply the first or the whole list.
  list->confirm(List<int32_t>{71});
  auto sent = Requests<VTQ_ClanFightGarrisonRequest>(RequestId::ClanFightGarrison).back();
  EXPECT_EQ(sent->ReqType(), ClanFightGarrisonCtrl::DispatchReq);
  EXPECT_EQ(sent->Point_id(), kLuoyang);
  ASSERT_EQ(sent->TroopsList().Count(), 1);
  EXPECT_EQ(sent->TroopsList()[0], 71);

  // The clan's own troops outside go through the map request instead.
  Reply(ClanFightGarrisonCtrl::ClanOutReq, 1);
  list->confirm(List<int32_t>{70});
  auto moved = Requests<VTQ_ClanFightRequest>(RequestId::ClanFight).back();
  EXPECT_EQ(moved->ReqType(), ClanFightGarrisonCtrl::kClanOutDispatchReq);
  ASSERT_EQ(moved->TroopsIdList().Count(), 1);
  EXPECT_EQ(moved->TroopsIdList()[0], 70);
}

// The list is not there yet when the reply comes: it shows the reply's troops once it loads.
TEST_F(ClanFightGarrisonTest, ADispatchListThatLoadsAfterTheReplyShowsTheReplysTroops) {
  ClanFightTroopListView::Describe(Scene().Registry());
  auto later = MakePtr<LaterScreens>();
  core::VTServices::Instance()->Register<ui::IScreenManager>(later);
  Reply(ClanFightGarrisonCtrl::DispatchListReq, 3);
  ASSERT_EQ(later->loading.size(), 1u);
  EXPECT_EQ(later->loading[0].first, SelfTroopListScene);

  auto view = RefCast<ClanFightTroopListView>(OpenTemplate(
      SelfTroopListScene, vt::testing::PackedTemplate(ClanFightTroopListView::kSceneId)));
  ASSERT_TRUE(view);
  // Plays the end of the load by hand. The reply came earlier, so its troops must have been kept
  // until this call hands over the view.
  later->loading[0].second(view);
  StepFrames(2);
  std::vector<int32_t> shown;
  for (const auto& row : view->items) {
    // Rows and cells can exist without being in use, so hidden or empty ones are passed over. What
    // remains must be the reply's three troops.
    if (!row || !row->Object().ActiveSelf()) continue;
    for (const auto& cell : row->items) {
      if (cell && cell->Object().ActiveSelf() && cell->VTThriftData()) {
        shown.push_back(cell->VTThriftData()->TroopsId());
      }
    }
  }
  EXPECT_EQ(shown.size(), 3u);
  core::VTServices::Instance()->Register<ui::IScreenManager>(openableScreens);
}

// The scripted server answers the leader's orders: a garrisoned player sent away leaves the
// list, the troops are counted again, and the dispatch offers the clan's troops to pick from.
TEST_F(ClanFightGarrisonTest, TheScriptedServerAnswersASendingAwayARefreshAndADispatch) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  SetAttribute(PlayerAttribute::cabinet, 1);
  Ref<SatrapViewer> screen = OpenPoint();
  auto players = Panel<ClanFightGarrisonPlayerView>(*screen, SatrapViewer::PlayersPanel);
  ASSERT_EQ(players->items.size(), 1u);
  ASSERT_TRUE(players->items[0]->items[1]->Object().ActiveSelf());
  // Sends away the player in the second cell. The cells are filled again from the shorter list:
  // the second cell then shows the next player, and the third, now without one, is hidden.
  players->items[0]->items[1]->_OnFunction(2);
  AnswerSent();
  StepFrames(3);
  EXPECT_TRUE(players->items[0]->items[1]->Object().ActiveSelf());
  EXPECT_FALSE(players->items[0]->items[2]->Object().ActiveSelf());

  auto troops = Panel<ClanFightGarrisonTroopsView>(*screen, SatrapViewer::TroopsPanel);
  troops->_OnFunction(3);
  AnswerSent();
  StepFrames(3);
  // Key 3 asks for the troops again with a request of type 12, and the answer keeps the two
  // groups.
  EXPECT_EQ(GarrisonTypes().back(), 12);
  EXPECT_EQ(troops->datas.size(), 2u);

  troops->_OnFunction(2);
  AnswerSent();
  StepFrames(3);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->style, ClanFightTroopListStyle::PointLeaderOut);
  // Troop 41 is one of those the scripted server offers. The sum over both groups is checked, so
  // the test doesn't depend on which group the troop joins.
  list->confirm(List<int32_t>{41});
  AnswerSent();
  StepFrames(3);
  EXPECT_EQ(GarrisonTypes().back(), ClanFightGarrisonCtrl::DispatchReq);
  EXPECT_EQ(troops->datas[0].list.Count() + troops->datas[1].list.Count(), 6);
}

// The answers the scripted server sends to the map, as the clan-fight controller would take them.
class MapAnswers final : public core::IResponseParser, public Trackable {
 public:
  // Counts the answers without reading them; the test needs to know that exactly one arrived.
  void OnParseResponse(const core::ResponseWrapper&) override { ++count; }
  int count = 0;
};

// A battle's "Clan troops" asks for the clan's troops outside: the scripted server offers them,
// and those picked are sent to the point, which the server answers with the troops there.
TEST_F(ClanFightGarrisonTest, TheScriptedServerOffersTheClansTroopsOutsideAndTakesThosePicked) {
  // This test opens no point screen and so doesn't go through OpenPoint, which would otherwise
  // choose the scenario.
  UseScenario("satrap_viewer.json");
  MapAnswers answers;
  auto handlers = core::VTServices::Find<core::IResponseHandlers>();
  constexpr auto kMap = static_cast<int16_t>(ResponseId::ClanFightMap);
  handlers->Register(kMap, answers);
  // Starts at the controller: it sends the request, and the list opens only once the scripted
  // answer has come in.
  ClanFightCtrl::Instance()->OnOpenClanOutTeamList(kLuoyang);
  AnswerSent();
  StepFrames(3);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->style, ClanFightTroopListStyle::PointLeaderOut);
  EXPECT_EQ(list->pointId, kLuoyang);
  list->confirm(List<int32_t>{42});
  AnswerSent();
  StepFrames(3);
  auto moved = Requests<VTQ_ClanFightRequest>(RequestId::ClanFight).back();
  EXPECT_EQ(moved->ReqType(), ClanFightGarrisonCtrl::kClanOutDispatchReq);
  EXPECT_EQ(moved->Point_id(), kLuoyang);
  EXPECT_EQ(answers.count, 1);
  // `answers` is a local object registered by reference, so it is taken out before it goes out of
  // scope.
  handlers->Unregister(kMap, answers);
}

}  // namespace
}  // namespace vt::clan_fight
