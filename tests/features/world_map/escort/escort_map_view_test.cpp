/*
 * Runs the escort map and its dialogs on their packed templates, with a scripted scenario or
 * hand-made replies in the server's place. Opening a screen or pressing a key sends requests;
 * AnswerSent has the scenario answer them, or Reply pushes a message, and the screens follow the
 * controller's events. Tests then read labels, visibility, positions and the requests sent. Time
 * is driven by hand: Second passes a second to the timers, Step and StepFrames run frames. The
 * controller is a singleton, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "core/components/response_parser.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/chat/mini_chat_helper.h"
#include "features/world_map/escort/escort_ctrl.h"
#include "features/world_map/escort/escort_map_items.h"
#include "features/world_map/escort/escort_map_view.h"
#include "features/world_map/escort/escort_pack_view.h"
#include "features/world_map/escort/escort_player_view.h"
#include "features/world_map/world_map_install.h"
#include "protocol/dungeon/escort.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::world_map {
namespace {

using core::VTRefDataBaseExtension;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_EscortTroops;
using messages::VTQ_PlayerEscortRequest;
using messages::VTQ_PlayerEscortResponse;
using messages::VTQ_PlayerEscortTroops;
using Caravan = Ptr<VTQ_PlayerEscortTroops>;
namespace Events = app::GameEventConst;

// Here surplus is the time already travelled and all the length of the journey: 30 of 120 stands a
// quarter along the road. With troops at 0 the record is one that the map does not add.
Caravan MakeCaravan(int32_t user, int32_t surplus, int32_t all, int32_t line, int32_t troops = 2) {
  auto c = MakePtr<VTQ_PlayerEscortTroops>();
  c->SetUser_id(user);
  c->SetUser_name("Player " + std::to_string(user));
  c->SetIsType(1);
  c->SetLineIndex(line);
  c->SetSurplusTime(surplus);
  c->SetAllSurplusTime(all);
  c->SetTroopsNum(troops);
  c->SetIcon(681131);
  return c;
}

// Common ground for the map and its dialogs. It holds the packed components for the length of a
// test and gives helpers for building replies, passing time and counting requests.
class EscortScreensTest : public vt::testing::FeatureTest {
 protected:
  EscortScreensTest() {
    InstallResponseCases();
    EscortMapView::Describe(Scene().Registry());
    EscortPackView::Describe(Scene().Registry());
    EscortTroopsView::Describe(Scene().Registry());
    EscortGiftView::Describe(Scene().Registry());
    EscortPlayerView::Describe(Scene().Registry());
    EscortReportView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // These patterns are what the labels are compared against once filled in, as "Runs left today:
    // 3" from the first. They are set before a test opens a screen, so its labels find them.
    SetText(26012, "Runs left today: {0}");
    SetText(26015, "Resting: {0}");
    SetText(26016, "Guarded {0}");
    SetStringDict(26008, {{0, "Start"}, {1, "My caravan"}, {2, "Take gift"}, {3, "Resting"}});
    SetStringDict(26013, {{1, "{0}'s caravan"}});
    SetText(26002, "Journey: {0} minutes");
    SetText(26001, "Needs {0} to {1} troops");
    // These dialogs are opened by the game code under test, so each id needs an opener. The map
    // and the reports are not listed because the tests open them directly.
    for (int scene : {EscortPackView::kSceneId, EscortTroopsView::kSceneId,
                      EscortGiftView::kSceneId, EscortPlayerView::kSceneId}) {
      Openable(scene, [this, scene] { OpenTemplate(scene, vt::testing::PackedTemplate(scene)); });
    }
  }
  // The response cases are taken away before the controller is reset, and the reset keeps one
  // test's caravans from the next.
  ~EscortScreensTest() override {
    vt::testing::PackedComponents::Uninstall();
    UninstallResponseCases();
    EscortCtrl::Instance()->OnSingletonReset();
  }

  // Opens the map, answers its entry requests and lets two frames pass. With scenario false no
  // script is loaded here, but one loaded earlier in the same test stays in use, which is how a
  // test reopens the map on the same answers.
  Ref<EscortMapView> OpenMap(bool scenario = true) {
    if (scenario) UseScenario("escort_map_view.json");
    map = RefCast<EscortMapView>(OpenTemplate(
        EscortMapView::kSceneId, vt::testing::PackedTemplate(EscortMapView::kSceneId)));
    AnswerSent();
    StepFrames(2);
    return map;
  }
  void Reply(const Ptr<VTQ_PlayerEscortResponse>& reply) { Push(ResponseId::PlayerEscort, reply); }
  // Adds one list to the constants and keeps those set before. On the first call there is no
  // dictionary yet, so a new one is made; it has to be stored back, because the constants do not
  // hold it until then.
  void SetStringList(int32_t id, std::initializer_list<const char*> texts) {
    auto lists = constants->StrLDicts() ? constants->StrLDicts()
                                        : Map<int32_t, List<protocol::String>>::Make();
    auto list = List<protocol::String>::Make();
    for (const char* text : texts) list.Add(protocol::String(text));
    lists.Set(id, list);
    constants->SetStrLDicts(lists);
    PutConstants();
  }
  template <class T>
  static List<Ptr<T>> One(Ptr<T> item) {
    auto list = List<Ptr<T>>::Make();
    list.Add(std::move(item));
    return list;
  }
  void ReplyCaravans(const std::vector<Caravan>& caravans) {
    auto reply = MakePtr<VTQ_PlayerEscortResponse>();
    reply->SetRespType(0);
    auto list = List<Caravan>::Make();
    for (const Caravan& c : caravans) list.Add(c);
    reply->SetPlayerEscortTroopsList(list);
    Reply(reply);
  }
  // Passes one second to the timers without running a frame, so a test can tell what a second
  // moves from what a frame's animation moves.
  void Second() { app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f); }
  // Counts the requests with this ReqType since the test began. The count is never reset, so
  // expectations are running totals.
  int Sent(int op) {
    int n = 0;
    for (const auto& r : Requests<VTQ_PlayerEscortRequest>(RequestId::PlayerEscort)) {
      if (r->ReqType() == op) ++n;
    }
    return n;
  }
  // A part without text reads as an empty string, so a comparison fails with a message where a
  // null pointer would crash the test.
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  // The last argument is the answer for a part that is not found. Checks that expect a visible
  // part pass false, so a missing one cannot pass for shown.
  bool Shown(int id) { return VTRefDataBaseExtension::GetVisible(*map->RefData(), id, false); }
  // The id has to exist in the map's table, as the transform is used without a null check.
  glm::dvec3 Local(int id) {
    return map->RefData()->GetEngineElementTransform(id)->LocalPosition();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  // A Ref reads as false once its screen is destroyed; the tests that close the map rely on this.
  Ref<EscortMapView> map;
};

TEST_F(EscortScreensTest, TheMapShowsTheScenariosCaravansOnTheirRoadsAndTheRunsLeft) {
  ASSERT_TRUE(OpenMap());
  EXPECT_EQ(Sent(0), 1);
  EXPECT_EQ(map->Players().Count(), 5);
  EXPECT_EQ(TextOf(EscortMapView::StatusLabel), "Runs left today: 3");
  ASSERT_EQ(map->Tombs().Count(), 1) << "Lu Meng's fallen troop";

  // Elapsed 30 of 120 on road 2: a quarter of the road's length right of its start.
  const double length = Local(EscortMapView::LineEnd).x - Local(EscortMapView::FirstLineStart).x;
  ASSERT_GT(length, 0);
  // The length is measured on the first road and holds for the others. For road index 2, whose
  // start is part 203, 30 / 120 adds a quarter of it to x, and y stays that of the road.
  const glm::dvec3 at = map->OnGetPlayerPosition(2, 30, 120);
  EXPECT_DOUBLE_EQ(at.x, Local(203).x + length / 4);
  EXPECT_DOUBLE_EQ(at.y, Local(203).y);

  // A name is the pattern's argument: what a player typed is never read as a pattern. Pang Tong
  // rides under the id the table of players gives him.
  Ref<EscortPlayerItem> pang = map->Players().Get(2019, nullptr);
  ASSERT_TRUE(pang);
  EscortCtrl::Instance()->SetIsShowPlayerName(true);
  Ref<core::IVTRefData> parts = pang->RefData();
  EXPECT_EQ(Text(*parts, EscortPlayerItem::NameLabel), "Pang Tong's caravan");
  Caravan typed = MakeCaravan(2019, 60, 120, 2);
  // The typed name contains markup and a "{0}" of its own. Filling the pattern once keeps both as
  // they are; running the result through the pattern code a second time would replace the player's
  // "{0}".
  typed->SetUser_name("[b]Pang[/b] {0}");
  pang->SetVTThriftData(typed);
  EXPECT_EQ(Text(*parts, EscortPlayerItem::NameLabel), "[b]Pang[/b] {0}'s caravan");
}

// A tomb's name plate stands over its mark: with tombs switched off and names on it would float
// over bare road, so it leaves with the mark and comes back with it.
TEST_F(EscortScreensTest, ATombsNameShowsOnlyWhileItsTombDoes) {
  ASSERT_TRUE(OpenMap());
  ASSERT_EQ(map->Tombs().Count(), 1);
  // Tombs are kept in maps within a map, so the scenario's tomb is the first value of the first
  // inner map.
  Ref<EscortTombItem> tomb = map->Tombs().Values().front().Values().front();
  ASSERT_TRUE(tomb);
  Ref<core::IVTRefData> parts = tomb->RefData();
  auto shown = [&parts](int id) { return VTRefDataBaseExtension::GetVisible(*parts, id, false); };
  struct Case {
    bool names, tombs;
  };
  // All four cases run on the same tomb, so each starts from what the last one left. The mark
  // follows the tomb switch alone, while the name needs both switches. The final case repeats the
  // first to show that a name once hidden does come back.
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    EscortCtrl::Instance()->SetIsShowPlayerName(c.names);
    EscortCtrl::Instance()->SetIsShowTomb(c.tombs);
    Step();
    EXPECT_EQ(shown(EscortTombItem::NameLabel), c.names && c.tombs) << c.names << c.tombs;
    EXPECT_EQ(shown(EscortTombItem::TombMark), c.tombs) << c.names << c.tombs;
  }
}

// A caravan talks in a bubble that stays inside the map's view and off its name: at the right end
// of its road it moves back from the screen's side; on the top road, where above the name it
// would stand under the switches and buttons over the map, it stands beside the name.
TEST_F(EscortScreensTest, ATalkBubbleStaysInsideTheMapAndOffItsSpeakersName) {
  ASSERT_TRUE(OpenMap());
  Ref<EscortPlayerItem> pang = map->Players().Get(2019, nullptr);
  ASSERT_TRUE(pang);
  Ref<ui::UIPanel> view = map->RefData()->GetEngineElement<ui::UIPanel>(EscortMapView::MapPanel);
  ASSERT_TRUE(view);
  // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards. The checks
  // below need only these two.
  const std::array<glm::vec3, 4> area = view->worldCorners();
  // Each case starts again from this place, so the first one, which gives no height, keeps the
  // caravan on its own road.
  const glm::dvec3 start = pang->GetTransform().Position();
  struct Case {
    const char* where;
    double x;                       // share of the map's width from its left
    std::optional<double> fromTop;  // share of its height from its top; none: where it stands
  };
  for (const Case& c : {Case{"by the side", 1.0, std::nullopt}, Case{"on top", 0.5, 0.22}}) {
    glm::dvec3 at = start;
    // A share of 1.0 puts the speaker on the right edge of the view, where a bubble centred on him
    // would stick out. The second case stands at mid width, 0.22 of the height below the top.
    at.x = area[0].x + (area[2].x - area[0].x) * c.x;
    if (c.fromTop) at.y = area[2].y - (area[2].y - area[0].y) * *c.fromTop;
    pang->GetTransform().SetPosition(at);
    engine::Transform* mouth = pang->RefData()->GetEngineElementTransform(50);
    ASSERT_TRUE(mouth);
    // Bubbles already hanging here are removed so that the count of one belongs to the call below.
    // The removal has to be immediate: the loop reads the child count again each turn and would
    // not end if the child stayed until the frame's end.
    while (mouth->ChildCount() > 0)
      Scene().DestroyImmediate(Ref<engine::SceneObject>(&mouth->GetChild(0).Object()));
    map->OnLoadTalkLabel("On to the market, and quickly!", Ref<engine::Transform>(mouth));
    ASSERT_EQ(mouth->ChildCount(), 1) << c.where;
    Ref<ui::UIWidget> bubble = mouth->GetChild(0).Object().GetComponent<ui::UIWidget>();
    Ref<ui::UIWidget> name = pang->RefData()->GetEngineElement<ui::UIWidget>(1);
    ASSERT_TRUE(bubble && name) << c.where;
    const std::array<glm::vec3, 4> own = bubble->worldCorners();
    const std::array<glm::vec3, 4> plate = name->worldCorners();
    // Two boxes are apart when one lies wholly to the right, left, above or below the other, so
    // one of the four comparisons is enough.
    EXPECT_TRUE(own[0].x >= plate[2].x || own[2].x <= plate[0].x || own[0].y >= plate[2].y ||
                own[2].y <= plate[0].y)
        << c.where << ": the bubble lies over its speaker's name";
    EXPECT_LE(own[2].x, area[2].x) << c.where;
    EXPECT_GE(own[0].x, area[0].x) << c.where;
    EXPECT_LE(own[2].y, area[2].y) << c.where;
  }
}

TEST_F(EscortScreensTest, CaravansAreShownUpToTheLimitAndTheOwnAlways) {
  // The limit is compared with the caravans of others already on the map: 2001 meets 0, 2003 meets
  // 1 and 2004 meets 2, which all pass, while 2005 meets 3 and is refused. The player's own comes
  // last here and still gets in.
  SetI32(26018, 2);
  ASSERT_TRUE(OpenMap(false));
  ReplyCaravans({MakeCaravan(2001, 1, 100, 0), MakeCaravan(2002, 1, 100, 1, 0),
                 MakeCaravan(2003, 1, 100, 1), MakeCaravan(2004, 1, 100, 2),
                 MakeCaravan(2005, 1, 100, 3), MakeCaravan(kPlayer, 1, 100, 4)});
  // No troops, no caravan; the third other one is still added (two were shown), the fourth not.
  EXPECT_TRUE(map->Players().ContainsKey(2001));
  EXPECT_FALSE(map->Players().ContainsKey(2002));
  EXPECT_TRUE(map->Players().ContainsKey(2004));
  EXPECT_FALSE(map->Players().ContainsKey(2005));
  EXPECT_TRUE(map->Players().ContainsKey(kPlayer));

  // Rebound with no troops, a shown caravan stays, with none of its wagons.
  Ref<EscortPlayerItem> shown = map->Players().Get(2001, nullptr);
  auto update = MakePtr<VTQ_PlayerEscortTroops>();
  update->SetUser_id(2001);
  update->SetUser_name("Player 2001");
  // The number is set to 0 explicitly. Left unset, it would not take part in the merge and the
  // caravan would keep its two wagons.
  update->SetTroopsNum(0);
  auto reply = MakePtr<VTQ_PlayerEscortResponse>();
  reply->SetRespType(0);
  reply->SetPlayerEscortTroops(update);
  Reply(reply);
  ASSERT_TRUE(shown);
  Ref<core::IVTRefData> parts = shown->RefData();
  EXPECT_EQ(ui::VTRefDataExtension::GetWidth(*parts, EscortPlayerItem::TroopWidget), 33);
  EXPECT_FALSE(
      VTRefDataBaseExtension::GetVisible(*parts, EscortPlayerItem::FirstTroopSprite, true));
}

TEST_F(EscortScreensTest, TheOwnCaravanMovesEachSecondAndItsArrivalIsSentOnce) {
  ASSERT_TRUE(OpenMap(false));
  auto dead = MakePtr<VTQ_EscortTroops>();
  dead->SetId(7);
  dead->SetUser_id(kPlayer);
  dead->SetTroopsName("Fallen");
  dead->SetIsDie(1);
  dead->SetSurplusTime(1);
  // One second of four is already travelled, so three are left and the arrival falls on the third
  // second.
  Caravan own = MakeCaravan(kPlayer, 1, 4, 2);
  own->SetEscortTroops(One(dead));
  auto reply = MakePtr<VTQ_PlayerEscortResponse>();
  // RespType 3 with state 1 is what a caravan that has set out brings. The dead troop inside the
  // record gives the map its tomb in the same reply.
  reply->SetRespType(3);
  reply->SetEscortState(1);
  reply->SetPlayerEscortTroops(own);
  Reply(reply);
  ASSERT_TRUE(map->Players().ContainsKey(kPlayer));
  EXPECT_EQ(map->Tombs().Count(), 1);
  EXPECT_EQ(map->SelfLeftTime(), 3);
  Ref<EscortPlayerItem> item = map->Players().Get(kPlayer, nullptr);
  const double before = item->GetTransform().LocalPosition().x;
  // Elapsed time goes from 1 to 2, which moves the caravan along and leaves two seconds on the
  // label.
  Second();
  EXPECT_GT(item->GetTransform().LocalPosition().x, before);
  EXPECT_EQ(TextOf(EscortMapView::StatusLabel), "00:02");
  // These two seconds bring the elapsed time to 4 of 4. The arrival is then reported with request
  // 18 and the caravan is taken off the map without waiting for an answer.
  Second();
  Second();
  EXPECT_EQ(Sent(18), 1);
  EXPECT_FALSE(map->Players().ContainsKey(kPlayer));
  EXPECT_TRUE(map->Tombs().Empty()) << "the caravan's tombs leave with it";
  // Another second and a frame after the arrival must not report it again.
  Second();
  Step();
  EXPECT_EQ(Sent(18), 1);
}

TEST_F(EscortScreensTest, TheOwnRecordBeforeARunLeavesTheRunsLeftStanding) {
  ASSERT_TRUE(OpenMap());
  ASSERT_EQ(TextOf(EscortMapView::StatusLabel), "Runs left today: 3");
  // The caravan's preparation closed: the own record comes while no run is on the road.
  auto reply = MakePtr<VTQ_PlayerEscortResponse>();
  reply->SetRespType(3);
  // State 0 means that no run is under way, and both times in the record are 0. A journey
  // countdown drawn from it would replace the runs left with an empty time.
  reply->SetEscortState(0);
  reply->SetEscortCount(3);
  reply->SetPlayerEscortTroops(MakeCaravan(kPlayer, 0, 0, 2));
  Reply(reply);
  EXPECT_EQ(TextOf(EscortMapView::StatusLabel), "Runs left today: 3");
}

TEST_F(EscortScreensTest, CoolingCountsDownThenAsksForTheNextRun) {
  ASSERT_TRUE(OpenMap(false));
  auto reply = MakePtr<VTQ_PlayerEscortResponse>();
  reply->SetRespType(14);
  // State 3 is the rest between runs, with two seconds of it to go.
  reply->SetEscortState(3);
  reply->SetCoolingTime(2);
  Reply(reply);
  EXPECT_EQ(TextOf(EscortMapView::StatusLabel), "Resting: 00:02");
  Second();
  EXPECT_EQ(TextOf(EscortMapView::StatusLabel), "Resting: 00:01");
  // One second is still left, so the next run must not be asked for yet.
  EXPECT_EQ(Sent(19), 0);
  Second();
  // At zero the label is hidden, not left at "00:00", and request 19 goes out in the same second.
  EXPECT_FALSE(Shown(EscortMapView::StatusLabel));
  EXPECT_EQ(Sent(19), 1);
}

TEST_F(EscortScreensTest, AHitCaravanIsPushedBackAndKeepsCountingMeanwhile) {
  SetText(26016, "Guarded {0}");
  ASSERT_TRUE(OpenMap(false));
  ReplyCaravans({MakeCaravan(2001, 50, 100, 0)});
  Ref<EscortPlayerItem> item = map->Players().Get(2001, nullptr);
  ASSERT_TRUE(item);
  // The hit sets the elapsed time back from 50 to 20, and that step backwards is what the map
  // plays as a push. The journey's length is left unset and stays 100; the protection time brings
  // up the badge.
  auto hit = MakePtr<VTQ_PlayerEscortTroops>();
  hit->SetUser_id(2001);
  hit->SetUser_name("Player 2001");
  hit->SetSurplusTime(20);
  hit->SetProtectCDTime(30);
  auto reply = MakePtr<VTQ_PlayerEscortResponse>();
  reply->SetRespType(0);
  reply->SetPlayerEscortTroops(hit);
  Reply(reply);
  EXPECT_TRUE(item->IsPlayingAnim());
  ASSERT_TRUE(item->ProtectBadge());
  // The place is kept in the middle of the push. No frame runs between here and the comparison, so
  // any change of x would have to come from the second's own move.
  const double during = item->GetTransform().LocalPosition().x;
  Second();
  EXPECT_EQ(item->SurplusTime(), 21) << "the elapsed time keeps counting";
  EXPECT_EQ(item->GetTransform().LocalPosition().x, during) << "but the second's move waits";
  // Frames of a tenth of a second: the push ends at the hit's place, the seconds count on.
  for (int frame = 0; frame < 60 && item->IsPlayingAnim(); ++frame) Step(0.1);
  EXPECT_FALSE(item->IsPlayingAnim());
  // The push ends where the hit put the caravan, at 20 of 100, although more time has been counted
  // by then.
  EXPECT_DOUBLE_EQ(item->GetTransform().LocalPosition().x, map->OnGetPlayerPosition(0, 20, 100).x);
  Second();
  // The first second after the push moves the caravan to its current elapsed time. That time is
  // read from the item because the seconds counted on while the push was playing.
  EXPECT_DOUBLE_EQ(item->GetTransform().LocalPosition().x,
                   map->OnGetPlayerPosition(0, item->SurplusTime(), 100).x);
}

TEST_F(EscortScreensTest, TheStartRoadPicksATroopIntoASlotAndSetsOut) {
  // The troops' portraits come from atlases that the test does not load.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  ASSERT_TRUE(OpenMap());
  // The main key sends request 1, and the goods screen opens once the scenario has answered it.
  map->_OnFunction(EscortMapView::MainKey);
  AnswerSent();
  StepFrames(2);
  auto pack = RefCast<EscortPackView>(TopScreen());
  ASSERT_TRUE(pack);
  EXPECT_EQ(Sent(1), 1);
  ASSERT_EQ(pack->TroopItems().size(), 3u) << "as many slots as the goods take";
  EXPECT_TRUE(pack->TroopItems()[0]->IsFilled());
  EXPECT_EQ(TextOf(EscortPackView::GoodsTime), "Journey: 30 minutes");

  // The slot handed over here is the one the picked troop must land in. Pressing it opens the
  // picker above the goods screen.
  pack->OnAddTroop(pack->TroopItems()[1]);
  StepFrames(2);
  auto picker = RefCast<EscortTroopsView>(TopScreen());
  ASSERT_TRUE(picker);
  ASSERT_EQ(picker->Items().size(), 2u);
  picker->Items()[1]->_OnFunction(EscortPackTroopItem::PickKey);
  StepFrames(2);
  auto slots = Requests<VTQ_PlayerEscortRequest>(RequestId::PlayerEscort);
  ASSERT_FALSE(slots.empty());
  // The request lists all slots of the goods and not just the changed one, as slot index to troop
  // id with 0 for an empty slot: here 0 to 1, 1 to 2 and 2 to 0. The fallback of -1 keeps a slot
  // missing from the map apart from an empty one.
  const auto& chosen = slots.back()->EscortTroops();
  EXPECT_EQ(slots.back()->ReqType(), 12);
  EXPECT_EQ(chosen.Get(0, -1), 1);
  EXPECT_EQ(chosen.Get(1, -1), 2) << "the picked troop in the slot that opened the picker";
  EXPECT_EQ(chosen.Get(2, -1), 0);
  EXPECT_EQ(pack->OldTroopNum(), 2) << "a second wagon set out";

  // Setting out is request 3. The caravan joins the map and the state turns to 1 only with the
  // answer.
  pack->_OnFunction(EscortPackView::StartKey);
  EXPECT_EQ(Sent(3), 1);
  AnswerSent();
  StepFrames(2);
  EXPECT_FALSE(pack) << "the goods screen closes once the run sets out";
  EXPECT_TRUE(map->Players().ContainsKey(kPlayer));
  EXPECT_EQ(map->EscortState(), 1);
}

// "Other goods" closes the goods screen and asks for new goods; once the server answers, the
// goods screen opens again on them, rather than leave the player on the bare map.
TEST_F(EscortScreensTest, OtherGoodsReopenTheGoodsScreenOnTheNewGoods) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  ASSERT_TRUE(OpenMap());
  map->_OnFunction(EscortMapView::MainKey);
  AnswerSent();
  StepFrames(2);
  Ref<EscortPackView> first = RefCast<EscortPackView>(TopScreen());
  ASSERT_TRUE(first);
  EXPECT_EQ(TextOf(EscortPackView::GoodsTime), "Journey: 30 minutes");

  first->_OnFunction(EscortPackView::RefreshKey);
  EXPECT_EQ(Sent(2), 1);
  // The request for new goods stays unanswered during these frames, so the screen is seen to close
  // on the key press and not on the reply.
  StepFrames(30);
  EXPECT_FALSE(first) << "the old goods' screen closes";
  // Two rounds are needed: the first answers the request for new goods, the second whatever the
  // reopened screen asks for in its turn.
  AnswerSent();
  StepFrames(2);
  AnswerSent();
  StepFrames(2);
  auto again = RefCast<EscortPackView>(TopScreen());
  ASSERT_TRUE(again) << "the goods screen opens again once the server answers";
  // Twenty minutes in place of thirty, and two slots in place of three, show that the screen holds
  // the new goods and not the old record.
  EXPECT_EQ(TextOf(EscortPackView::GoodsTime), "Journey: 20 minutes");
  ASSERT_EQ(again->TroopItems().size(), 2u) << "as many slots as the new goods take";
}

// A troop's power reads in its short form (whole up to 99,999,999, shortened with a unit above),
// with the word that names it on its line before it: in the goods screen's slot and in the picker's
// rows.
TEST_F(EscortScreensTest, ATroopsPowerReadsShortenedAndNamed) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  const std::string k182 = "Power 182000";
  const std::string k121 = "Power 121000";
  ASSERT_TRUE(OpenMap());
  map->_OnFunction(EscortMapView::MainKey);
  AnswerSent();
  StepFrames(2);
  auto pack = RefCast<EscortPackView>(TopScreen());
  ASSERT_TRUE(pack && !pack->TroopItems().empty());
  // Finds the word by where it stands, not by an id: a label with text that ends at or left of the
  // figure's left edge, within half a unit, and whose centre is less than two units off the
  // figure's line. Word and figure come back as one string. If either is missing, the string says
  // so, and the failed comparison prints the reason.
  auto named = [](EscortPackTroopItem& item) {
    Ref<ui::UILabel> figure =
        item.RefData()->GetEngineElement<ui::UILabel>(EscortPackTroopItem::PowerLabel);
    if (!figure || !figure->Object().ActiveInHierarchy()) return std::string("no figure");
    engine::Transform& row = item.GetTransform();
    // The figure's box is measured without its children. The word may hang below the figure, and a
    // box that included it would begin at the word, so no label could end left of it.
    const ui::Bounds shown =
        ui::PralMath::CalculateRelativeWidgetBounds(&row, &figure->GetTransform(), false, false);
    for (const Ref<ui::UILabel>& label : item.Object().GetComponentsInChildren<ui::UILabel>()) {
      if (label == figure || label->text().empty()) continue;
      const ui::Bounds box =
          ui::PralMath::CalculateRelativeWidgetBounds(&row, &label->GetTransform());
      if (box.max().x <= shown.min().x + 0.5f && std::abs(box.center.y - shown.center.y) < 2)
        return label->text() + " " + figure->text();
    }
    return "no word before " + figure->text();
  };
  // The troop in the first slot is also the first row of the picker, so both places must give the
  // same text.
  EXPECT_EQ(named(*pack->TroopItems()[0]), k182) << "the goods screen's slot";
  pack->OnAddTroop(pack->TroopItems()[1]);
  StepFrames(2);
  auto picker = RefCast<EscortTroopsView>(TopScreen());
  ASSERT_TRUE(picker && picker->Items().size() == 2u);
  EXPECT_EQ(named(*picker->Items()[0]), k182);
  EXPECT_EQ(named(*picker->Items()[1]), k121);
}

// Better goods are answered with the better run, which the open goods screen shows at once:
// more points, a longer journey.
TEST_F(EscortScreensTest, BetterGoodsAreAnsweredAndShownOnTheOpenGoodsScreen) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  ASSERT_TRUE(OpenMap());
  map->_OnFunction(EscortMapView::MainKey);
  AnswerSent();
  StepFrames(2);
  auto pack = RefCast<EscortPackView>(TopScreen());
  ASSERT_TRUE(pack);
  ASSERT_EQ(TextOf(EscortPackView::Points), "120");
  pack->_OnFunction(EscortPackView::BetterKey);
  EXPECT_EQ(Sent(4), 1);
  AnswerSent();
  StepFrames(2);
  // The same reference is checked again after the answer: the screen was updated in place, not
  // closed and opened anew as it is for other goods.
  ASSERT_TRUE(pack);
  EXPECT_EQ(TextOf(EscortPackView::Points), "240");
  EXPECT_EQ(TextOf(EscortPackView::GoodsTime), "Journey: 40 minutes");
}

// An attack on a rival's troop sets out from the formation editor; the answer counts the attack
// and shows the troop fallen in his caravan.
TEST_F(EscortScreensTest, AnAttackOnARivalsTroopIsAnsweredWithTheTroopFallen) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  army::VTQBattleArrayPanel::Describe(Scene().Registry());
  // The opener fills this reference when the attack key asks for the editor, so it stays empty
  // until then. The opener holds it by reference, hence it is declared in the test's own scope.
  Ref<army::VTQBattleArrayPanel> editor;
  Openable(army::kFormationEditorScene, [this, &editor] {
    editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
  });
  ASSERT_TRUE(OpenMap());
  // The count is compared as a difference, so the test does not depend on how many attacks the
  // scenario grants.
  const int32_t before = EscortCtrl::Instance()->AttackCount;
  auto view = RefCast<EscortPlayerView>(OpenTemplate(
      EscortPlayerView::kSceneId, vt::testing::PackedTemplate(EscortPlayerView::kSceneId)));
  ASSERT_TRUE(view);
  // Choosing the user asks the server for that rival's caravan; the rows below exist only after
  // the answer and two frames.
  view->SetUserId(1004);
  AnswerSent();
  StepFrames(2);
  auto rows = view->RefData()->GetEngineElementTransform(EscortPlayerView::OtherTroopList);
  ASSERT_TRUE(rows);
  auto troops = rows->Object().GetComponentsInChildren<EscortPlayerTroopItem>(false);
  ASSERT_FALSE(troops.empty());
  ASSERT_EQ(troops[0]->VTThriftData()->Id(), 11);
  // The attack key only opens the formation editor. The attack itself, request 9, is sent when the
  // formation is confirmed with onSend.
  troops[0]->_OnFunction(EscortPlayerTroopItem::AttackKey);
  StepFrames(2);
  ASSERT_TRUE(editor);
  editor->onSend();
  // The attack is the newest escort request. It names the rival in Id and his troop in TroopId,
  // both carried from the row through the editor.
  auto sent = Requests<VTQ_PlayerEscortRequest>(RequestId::PlayerEscort).back();
  EXPECT_EQ(sent->ReqType(), 9);
  EXPECT_EQ(sent->Id(), 1004);
  EXPECT_EQ(sent->TroopId(), 11);
  AnswerSent();
  StepFrames(2);
  EXPECT_EQ(EscortCtrl::Instance()->AttackCount, before - 1);
  Caravan rival = EscortCtrl::Instance()->Players().Get(1004, nullptr);
  ASSERT_TRUE(rival);
  // Only the attacked troop falls; its neighbour in the same caravan shows that the answer was not
  // applied to all of them.
  EXPECT_EQ(rival->EscortTroops()[0]->IsDie(), 1);
  EXPECT_EQ(rival->EscortTroops()[1]->IsDie(), 0);
}

TEST_F(EscortScreensTest, GoodsSlotsSayWhatTheyNeedAndTheWagonsFollowTheTroops) {
  // The first text is for a slot that must be filled, the second for one that may stay empty.
  SetStringList(26011, {"Needed", "Optional"});
  ASSERT_TRUE(OpenMap(false));
  auto goods = MakePtr<messages::VTQ_PlayerEscortGoods>();
  // With at least 2 and at most 4 troops there are four slots, of which 0 and 1 are needed and 2
  // and 3 optional. The one troop fills slot 0, so slots 1 and 2 are the empty ones on either side
  // of the minimum.
  goods->SetTroopdsMinNum(2);
  goods->SetTroopdsMaxNum(4);
  // One second short of an hour: 3599 / 60 is cut to 59 whole minutes, not rounded up to 60.
  goods->SetSurplusTime(3599);
  auto one = MakePtr<VTQ_EscortTroops>();
  one->SetId(1);
  one->SetUser_id(kPlayer);
  one->SetTroopsName("Tiger Guard");
  Caravan own = MakeCaravan(kPlayer, 0, 0, 0);
  own->SetGoods(goods);
  own->SetEscortTroops(One(one));
  auto pack = RefCast<EscortPackView>(OpenTemplate(
      EscortPackView::kSceneId, vt::testing::PackedTemplate(EscortPackView::kSceneId)));
  ASSERT_TRUE(pack);
  pack->SetVTThriftData(own);
  StepFrames(2);
  ASSERT_EQ(pack->TroopItems().size(), 4u);
  auto label = [&](int k) {
    return Text(*pack->TroopItems()[static_cast<size_t>(k)]->RefData(),
                EscortPackTroopItem::SlotLabel);
  };
  EXPECT_EQ(label(1), "Needed");
  EXPECT_EQ(label(2), "Optional");
  EXPECT_EQ(TextOf(EscortPackView::GoodsTime), "Journey: 59 minutes");
  // The wagons' parts have consecutive ids from FirstWagon on, so wagon k is found by adding k.
  // One troop shows the first wagon only.
  auto wagonShown = [&](int k) {
    return VTRefDataBaseExtension::GetVisible(*pack->RefData(), EscortPackView::FirstWagon + k,
                                              false);
  };
  EXPECT_TRUE(wagonShown(0));
  EXPECT_FALSE(wagonShown(1));

  // Removing the only troop leaves every slot empty in the request.
  pack->OnRemoveTroop(pack->TroopItems()[0]);
  auto last = Requests<VTQ_PlayerEscortRequest>(RequestId::PlayerEscort).back();
  EXPECT_EQ(last->ReqType(), 12);
  ASSERT_EQ(last->EscortTroops().Count(), 4);
  for (const auto& [slot, troop] : last->EscortTroops()) EXPECT_EQ(troop, 0) << slot;
  EXPECT_TRUE(wagonShown(0)) << "one wagon however few troops";
}

// A caravan record without goods asks for them once more, not on every record that comes
// without them: a server that never sends them would be asked for ever.
TEST_F(EscortScreensTest, ACaravanWithoutGoodsAsksForThemOnceMore) {
  auto view = RefCast<EscortPlayerView>(OpenTemplate(
      EscortPlayerView::kSceneId, vt::testing::PackedTemplate(EscortPlayerView::kSceneId)));
  ASSERT_TRUE(view);
  view->SetUserId(kPlayer);
  ASSERT_EQ(Sent(8), 1);
  // Choosing the user has asked once already. The first record without goods raises the total to
  // 2, and the next two must leave it there.
  for (int k = 0; k < 3; ++k) {
    app::GameEventManager::Instance()->Dispatch(Events::Escort_Update_Player,
                                                app::MakeInput(MakeCaravan(kPlayer, 10, 100, 0)));
    StepFrames(2);
  }
  EXPECT_EQ(Sent(8), 2);
}

TEST_F(EscortScreensTest, TheOwnCaravanScreenListsItsTroopsAndMarksTheFallen) {
  // The first text is the title over the player's own caravan, the second the title over a
  // rival's.
  SetStringList(26006, {"Your caravan", "A rival's caravan"});
  auto view = RefCast<EscortPlayerView>(OpenTemplate(
      EscortPlayerView::kSceneId, vt::testing::PackedTemplate(EscortPlayerView::kSceneId)));
  ASSERT_TRUE(view);
  view->SetUserId(kPlayer);
  EXPECT_EQ(Sent(8), 1);
  Caravan own = MakeCaravan(kPlayer, 10, 100, 0);
  auto troops = List<Ptr<VTQ_EscortTroops>>::Make();
  for (int32_t id : {1, 2}) {
    auto t = MakePtr<VTQ_EscortTroops>();
    t->SetId(id);
    t->SetUser_id(kPlayer);
    t->SetTroopsName("Troop " + std::to_string(id));
    t->SetIsDie(id == 2 ? 1 : 0);
    troops.Add(t);
  }
  own->SetEscortTroops(troops);
  own->SetGoods(MakePtr<messages::VTQ_PlayerEscortGoods>());
  // The record is put on the event bus directly, so the screen is tested without the controller or
  // an open map.
  app::GameEventManager::Instance()->Dispatch(Events::Escort_Update_Player, app::MakeInput(own));
  StepFrames(2);
  Ref<core::IVTRefData> table = view->RefData();
  EXPECT_FALSE(
      VTRefDataBaseExtension::GetVisible(*table, EscortPlayerView::AttackCountLabel, true));
  EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(*table, EscortPlayerView::OwnPart, false));
  EXPECT_EQ(TextOf(EscortPlayerView::TitleLabel), "Your caravan");
  // The journey is 100 seconds with 10 travelled, and the 90 left read as 01:30.
  EXPECT_EQ(TextOf(EscortPlayerView::TimeLeft), "01:30");
  auto rows = view->RefData()->GetEngineElementTransform(EscortPlayerView::OwnTroopList);
  ASSERT_TRUE(rows);
  std::vector<Ref<EscortPlayerTroopItem>> shown;
  // Passing false leaves inactive rows out, so the size below counts the rows that are shown.
  for (const auto& row : rows->Object().GetComponentsInChildren<EscortPlayerTroopItem>(false)) {
    shown.push_back(row);
  }
  ASSERT_EQ(shown.size(), 2u);
  auto visible = [](const Ref<EscortPlayerTroopItem>& row, int id) {
    return VTRefDataBaseExtension::GetVisible(*row->RefData(), id, false);
  };
  EXPECT_FALSE(visible(shown[0], EscortPlayerTroopItem::OwnFallen));
  EXPECT_TRUE(visible(shown[1], EscortPlayerTroopItem::OwnFallen));
  EXPECT_FALSE(visible(shown[1], EscortPlayerTroopItem::AttackButton)) << "no attack on one's own";
  EXPECT_EQ(Sent(8), 1) << "a record with goods asks for nothing more";

  // A record without goods asks once more, however often it comes back so.
  own->SetGoods(nullptr);
  // The flag is lowered together with the pointer, so the record reads as one that came without
  // goods and not as one that carries a null.
  own->__isset.goods = false;
  for (int k = 0; k < 3; ++k) {
    app::GameEventManager::Instance()->Dispatch(Events::Escort_Update_Player, app::MakeInput(own));
  }
  EXPECT_EQ(Sent(8), 2);
}

TEST_F(EscortScreensTest, ReportsShowByTabAndOnlyACounteredDefenceBearsTheMark) {
  auto view = RefCast<EscortReportView>(OpenTemplate(
      EscortReportView::kSceneId, vt::testing::PackedTemplate(EscortReportView::kSceneId)));
  ASSERT_TRUE(view);
  EXPECT_EQ(Sent(13), 1) << "asked once as it opens";
  auto reports = List<Ptr<messages::VTQ_EscortWarReport>>::Make();
  // The types stand for a defence, an attack made and a note, then a second defence. Ids and texts
  // count from 1, because the list's size is read before the report is added.
  for (int32_t type : {0, 1, 2, 0}) {
    auto r = MakePtr<messages::VTQ_EscortWarReport>();
    r->SetId(static_cast<int32_t>(reports.Count()) + 1);
    r->SetType(type);
    // The flag is set on the first defence and on the attack. The attack carries it on purpose, to
    // show that the mark depends on the type as well; the second defence has the right type but no
    // flag.
    r->SetIsCounterattack(reports.Count() == 0 || type == 1 ? 1 : 0);
    r->SetDesc("Report " + std::to_string(reports.Count() + 1));
    reports.Add(r);
  }
  app::GameEventManager::Instance()->Dispatch(Events::Escort_Update_ReportList,
                                              app::MakeInput(reports));
  StepFrames(2);
  // Only active rows count, since the view's list may also hold rows that the current tab hides.
  // The list is read anew after each change of tab.
  auto shownItems = [&] {
    std::vector<Ref<EscortReportItem>> items;
    for (const auto& item : view->Items()) {
      if (item && item->Object().ActiveSelf()) items.push_back(item);
    }
    return items;
  };
  auto mark = [](const Ref<EscortReportItem>& item) {
    return VTRefDataBaseExtension::GetVisible(*item->RefData(), EscortReportItem::CounterMark,
                                              false);
  };
  auto first = shownItems();
  // The first tab is open from the start and shows type 0, the first and the last report.
  ASSERT_EQ(first.size(), 2u);
  const int kFightParts[] = {EscortReportItem::PowerLabel, EscortReportItem::ActionKeys,
                             EscortReportItem::NameLabel};
  for (int part : kFightParts) {
    EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(*first[0]->RefData(), part, false)) << part;
  }
  EXPECT_TRUE(mark(first[0]));
  EXPECT_FALSE(mark(first[1]));
  // The tab keys run one ahead of the report types: key 2 shows type 1, and key 3 shows type 2.
  view->_OnFunction(2);
  auto second = shownItems();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->VTThriftData()->Type(), 1);
  EXPECT_FALSE(mark(second[0])) << "an attack made bears no counterattack mark";
  view->_OnFunction(3);
  auto third = shownItems();
  ASSERT_EQ(third.size(), 1u);
  EXPECT_TRUE(
      VTRefDataBaseExtension::GetVisible(*third[0]->RefData(), EscortReportItem::PlainDesc, false));
  // A note of the player's own caravan offers no replay or attack, nor a bare power of 0.
  for (int part : kFightParts) {
    // The fallback is true here, so a part that cannot be found fails the check and does not pass
    // for a hidden one.
    EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*third[0]->RefData(), part, true)) << part;
  }
}

// A fought report names its figure as the caravan screen's rows do ("Power" before it, on its
// line); a note without a fight hides the word with the figure.
TEST_F(EscortScreensTest, AReportsPowerIsNamedBesideItsFigure) {
  auto view = RefCast<EscortReportView>(OpenTemplate(
      EscortReportView::kSceneId, vt::testing::PackedTemplate(EscortReportView::kSceneId)));
  ASSERT_TRUE(view);
  auto reports = List<Ptr<messages::VTQ_EscortWarReport>>::Make();
  // Both the fight and the note carry a power of 95000. If the note shows none, that is due to its
  // type and not to a missing value.
  for (int32_t type : {0, 2}) {
    auto r = MakePtr<messages::VTQ_EscortWarReport>();
    r->SetId(type + 1);
    r->SetType(type);
    r->SetFighting(95000);
    r->SetFightTroopsName("Cao Ren's guard 1");
    reports.Add(r);
  }
  app::GameEventManager::Instance()->Dispatch(Events::Escort_Update_ReportList,
                                              app::MakeInput(reports));
  StepFrames(2);
  // The word that names the row's figure: a label on the figure's line, ending left of it.
  auto word = [](EscortReportItem& item) -> Ref<ui::UILabel> {
    Ref<ui::UILabel> figure =
        item.RefData()->GetEngineElement<ui::UILabel>(EscortReportItem::PowerLabel);
    if (!figure) return nullptr;
    engine::Transform& row = item.GetTransform();
    // The figure's own box, without the word it carries.
    const ui::Bounds shown =
        ui::PralMath::CalculateRelativeWidgetBounds(&row, &figure->GetTransform(), false, false);
    // Inactive labels are searched too. A word that is merely hidden is therefore still found, and
    // the callers decide by ActiveInHierarchy whether it shows.
    for (const Ref<ui::UILabel>& label : item.Object().GetComponentsInChildren<ui::UILabel>(true)) {
      if (!label || label == figure || label->text() != "Power") continue;
      const ui::Bounds box =
          ui::PralMath::CalculateRelativeWidgetBounds(&row, &label->GetTransform());
      if (box.max().x <= shown.min().x + 0.5f && std::abs(box.center.y - shown.center.y) < 2)
        return label;
    }
    return nullptr;
  };
  auto named_figure = [](EscortReportItem& item) {
    const std::string* text =
        ui::VTRefDataExtension::GetText(*item.RefData(), EscortReportItem::PowerLabel);
    return text ? *text : std::string();
  };
  ASSERT_GE(view->Items().size(), 1u);
  // The fight is on the tab that is open from the start, so it is the first row.
  Ref<EscortReportItem> fought = view->Items()[0];
  ASSERT_TRUE(fought && fought->Object().ActiveSelf());
  EXPECT_EQ(named_figure(*fought), "95000");
  Ref<ui::UILabel> named = word(*fought);
  ASSERT_TRUE(named) << "the figure stands with no word";
  EXPECT_TRUE(named->Object().ActiveInHierarchy());
  view->_OnFunction(3);
  for (const Ref<EscortReportItem>& note : view->Items()) {
    if (!note || !note->Object().ActiveSelf()) continue;
    Ref<ui::UILabel> hidden = word(*note);
    // Either outcome is right for a note: no word in the row at all, or one that is switched off
    // itself or through a parent.
    EXPECT_TRUE(!hidden || !hidden->Object().ActiveInHierarchy()) << "a note names no power";
  }
}

// A report's general stands in a row of its own height: the card is drawn smaller, and its name
// stays under the portrait, whole and readable.
TEST_F(EscortScreensTest, AReportsGeneralKeepsItsNameUnderThePortrait) {
  auto view = RefCast<EscortReportView>(OpenTemplate(
      EscortReportView::kSceneId, vt::testing::PackedTemplate(EscortReportView::kSceneId)));
  ASSERT_TRUE(view);
  auto report = MakePtr<messages::VTQ_EscortWarReport>();
  report->SetId(1);
  report->SetType(0);
  report->SetFightTroopsName("Cao Ren's guard 1");
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(5);
  general->SetName("Xiahou Dun");
  // A single general, so the first icon of the row is his card.
  report->SetFightList(List<Ptr<messages::VTQ_GeneralResponse>>{general});
  app::GameEventManager::Instance()->Dispatch(
      Events::Escort_Update_ReportList,
      app::MakeInput(List<Ptr<messages::VTQ_EscortWarReport>>{report}));
  StepFrames(4);
  ASSERT_FALSE(view->Items().empty());
  ASSERT_FALSE(view->Items()[0]->Icons().empty());
  Ref<ui::VTGeneralIconItem> card = view->Items()[0]->Icons()[0];
  ASSERT_TRUE(card);
  Ref<ui::UILabel> name =
      card->RefData()->GetEngineElement<ui::UILabel>(ui::VTGeneralAbstractItem::NameLabel);
  Ref<ui::UIWidget> square =
      card->RefData()->GetEngineElement<ui::UIWidget>(ui::VTGeneralAbstractItem::ScaleRoot);
  ASSERT_TRUE(name && square);
  EXPECT_EQ(name->text(), "Xiahou Dun");
  // Corners 1 and 2 are the name's upper edge, corners 0 and 3 the portrait's lower edge. The
  // higher of the first pair must not pass the lower of the second; the small margin only absorbs
  // float rounding.
  const auto& text = name->worldCorners();
  const auto& face = square->worldCorners();
  EXPECT_LE(std::max(text[1].y, text[2].y), std::min(face[0].y, face[3].y) + 1e-4f)
      << "the name lies under the portrait";
}

// Counts the battle reports that reach the response cases.
class BattleReports final : public core::IResponseParser, public Trackable {
 public:
  // Counts whatever reaches it without looking at the content, so it must be registered under the
  // battle report's id alone.
  void OnParseResponse(const core::ResponseWrapper&) override { ++count; }
  int count = 0;
};

TEST_F(EscortScreensTest, AReportsReplayAsksForItsFightAndTheScriptedPeerAnswersWithABattle) {
  // The reports' general portraits are not in this test's icon cache.
  vt::testing::ExpectLoggedError missingIcons("Not found cache generalIcon");
  // The controller takes the reports only while the map is open.
  ASSERT_TRUE(OpenMap());
  auto view = RefCast<EscortReportView>(OpenTemplate(
      EscortReportView::kSceneId, vt::testing::PackedTemplate(EscortReportView::kSceneId)));
  ASSERT_TRUE(view);
  // Answers the map's and the report screen's own requests first, so that the rows exist and their
  // traffic is over before the replay is asked for.
  AnswerSent();
  StepFrames(2);
  Ref<EscortReportItem> first;
  for (const auto& item : view->Items()) {
    if (item && item->Object().ActiveSelf()) {
      first = item;
      break;
    }
  }
  ASSERT_TRUE(first) << "the scenario's reports are listed";
  BattleReports reports;
  auto handlers = core::VTServices::Find<core::IResponseHandlers>();
  ASSERT_TRUE(handlers);
  constexpr auto kBattleReport = static_cast<int16_t>(messages::ResponseId::RpgFight);
  // The counter is registered only around the replay, so it counts nothing that came before. It is
  // taken off again before the local object leaves its scope.
  handlers->Register(kBattleReport, reports);
  first->_OnFunction(EscortReportItem::ReplayKey);
  AnswerSent();
  handlers->Unregister(kBattleReport, reports);
  EXPECT_EQ(reports.count, 1);
  ASSERT_EQ(Sent(100), 1);
  for (const auto& r : Requests<VTQ_PlayerEscortRequest>(RequestId::PlayerEscort)) {
    // Opening the map and the report list has sent other escort requests; only the replay, 100,
    // carries the fight's ids. It must name the report's user, troop and id, the three taken from
    // the row's own data.
    if (r->ReqType() != 100) continue;
    EXPECT_EQ(r->Id(), first->VTThriftData()->User_id());
    EXPECT_EQ(r->TroopId(), first->VTThriftData()->Troop_id());
    EXPECT_EQ(r->Report_id(), first->VTThriftData()->Id());
  }
}

// Leaving the map is answered by the server, and the answer finds the controller gone: reopened
// at once, the map keeps what its own entry brought.
TEST_F(EscortScreensTest, LeavingTheMapIsAnsweredAndTheLateAnswerChangesNothing) {
  // Notes the RespType of the escort replies as they come in, on the same response id that the
  // controller is served from. A response of another type gives a null cast and is skipped.
  struct Listener : core::IResponseParser, Trackable {
    std::vector<int> answers;
    void OnParseResponse(const core::ResponseWrapper& resp) override {
      if (auto reply = PtrCast<VTQ_PlayerEscortResponse>(resp.response)) {
        answers.push_back(reply->RespType());
      }
    }
  } listener;
  auto handlers = core::VTServices::Find<core::IResponseHandlers>();
  ASSERT_TRUE(handlers);
  handlers->Register(static_cast<int16_t>(ResponseId::PlayerEscort), listener);
  ASSERT_TRUE(OpenMap());
  // Removing the screen makes the controller leave the map, which sends request 11. Nothing
  // answers it yet.
  Screens().Remove(EscortMapView::kSceneId, false, true);
  StepFrames(2);
  ASSERT_FALSE(map);
  EXPECT_EQ(Sent(11), 1);
  EXPECT_TRUE(EscortCtrl::Instance()->Players().Count() == 0);

  // The scenario from the first opening is still in use. The answering step inside OpenMap serves
  // the waiting leave request along with the new entry, so the late reply arrives while the map is
  // open again.
  ASSERT_TRUE(OpenMap(false));
  StepFrames(2);
  handlers->Unregister(static_cast<int16_t>(ResponseId::PlayerEscort), listener);
  // Without this check the test could pass for the wrong reason: if the leave were never answered,
  // the caravans below would prove nothing.
  EXPECT_NE(std::find(listener.answers.begin(), listener.answers.end(), 11), listener.answers.end())
      << "the scenario answers the leave";
  EXPECT_EQ(map->Players().Count(), 5);
  EXPECT_EQ(TextOf(EscortMapView::StatusLabel), "Runs left today: 3");
}

// The strip is drawn by the map's panels while it stands on the map, and by its home's again once
// the map has gone: the HUD that a full screen hides does not hide it with itself.
TEST_F(EscortScreensTest, TheMiniChatIsDrawnByThePanelsOfWhereItStands) {
  Ref<engine::SceneObject> home = Scene().CreateObject("home");
  Ref<ui::UIPanel> homePanel = home->AddComponent<ui::UIPanel>();
  Ref<engine::SceneObject> strip = Scene().CreateObject("strip", &home->GetTransform());
  Ref<ui::UILabel> line = strip->AddComponent<ui::UILabel>();
  // Tells the helper where the strip lives, so that it can lend it to the map and bring it back
  // later.
  chat::MiniChatHelper::Create(Ref<engine::Transform>(&home->GetTransform()),
                               Ref<engine::Transform>(&strip->GetTransform()));
  StepFrames(2);
  // The starting point: at home the label is drawn by the home's panel. Without this the later
  // comparisons could hold for a label that never had a panel.
  ASSERT_EQ(line->panel, homePanel);
  OpenMap();
  StepFrames(2);
  EXPECT_NE(line->panel, homePanel) << "the strip on the map is drawn with the map";
  // The comparison above would also pass for a label with no panel at all, so the panel must exist
  // too.
  EXPECT_TRUE(line->panel);
  Screens().Remove(EscortMapView::kSceneId, false, true);
  StepFrames(2);
  EXPECT_EQ(line->panel, homePanel);
  // The helper's state is not tied to this test's scene, so it is cleared before the objects it
  // was given go away.
  chat::MiniChatHelper::Clear();
}

TEST_F(EscortScreensTest, TheMapRemovedByTheScreenManagerSendsTheMiniChatHomeAlive) {
  Ref<engine::SceneObject> home = Scene().CreateObject("home");
  Ref<engine::SceneObject> strip = Scene().CreateObject("strip", &home->GetTransform());
  chat::MiniChatHelper::Create(Ref<engine::Transform>(&home->GetTransform()),
                               Ref<engine::Transform>(&strip->GetTransform()));
  OpenMap();
  // While the map is open the strip is a child of the map's own object, and would be destroyed
  // along with it unless it is moved out first.
  EXPECT_EQ(strip->GetTransform().Parent(),
            map->RefData()->GetEngineElementTransform(EscortMapView::MiniChatParent));
  // The screen manager takes the map away itself here, with no key pressed on the map, so the
  // strip's return has to hang on the map's removal.
  Screens().Remove(EscortMapView::kSceneId, false, true);
  StepFrames(2);
  EXPECT_FALSE(map);
  // The strip must outlive the map as the same object and hang under its old parent again, not be
  // replaced by a new one.
  ASSERT_TRUE(strip);
  EXPECT_FALSE(strip->IsDestroyed());
  EXPECT_EQ(strip->GetTransform().Parent(), &home->GetTransform());
  chat::MiniChatHelper::Clear();
}

}  // namespace
}  // namespace vt::world_map
