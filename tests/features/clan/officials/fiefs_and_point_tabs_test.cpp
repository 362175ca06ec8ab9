// The fief list (its answers, its seats' keys and marks), a point's tab screens (the point a goto
// gives them, the tabs another clan's point hides) and the player's office panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/value.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/clan/clan_install.h"
#include "features/clan/officials/clan_player_list_view.h"
#include "features/clan/officials/fief_view.h"
#include "features/clan/officials/point_tab_view.h"
#include "features/clan/officials/seat_actions.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_building.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/config/player_state_tables.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/pral_math.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using core::VTRefDataBaseExtension;
using messages::ClanPointOfficialInfo;
using messages::ClanPointOfficialPosition;
using messages::ClanPointOfficialPositionAll;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ClanPointOfficialRequest;
using messages::VTQ_ClanPointOfficialResponse;

// The fixture gives the player this clan and Hulao Pass to the same clan, while Chang'an goes to
// clan 2. The tests that tell own points from foreign ones rest on that.
constexpr int32_t kOwnClan = 1;
constexpr int32_t kHulao = 5;
constexpr int32_t kChangan = 6;

// A holder of 0 makes an empty seat: no holder info is set at all, and a countdown passed with it
// is dropped. MakeSeat(kHulao, 2, 2002, 60) is seat 2 held by "Holder 2002" with 60 on its
// countdown.
Ptr<ClanPointOfficialPosition> MakeSeat(int32_t point, int32_t index, int32_t holder = 0,
                                        int32_t countdown = 0) {
  auto seat = MakePtr<ClanPointOfficialPosition>();
  seat->SetPoint_id(point);
  seat->SetIndex(index);
  seat->SetOfficialName("Seat " + std::to_string(index));
  if (holder != 0) {
    auto info = MakePtr<ClanPointOfficialInfo>();
    info->SetUserId(holder);
    info->SetName("Holder " + std::to_string(holder));
    info->SetCountdown(countdown);
    seat->SetClanPointOfficialInfo(info);
  }
  return seat;
}

Ptr<ClanPointOfficialPositionAll> Seats(int32_t point,
                                        std::vector<Ptr<ClanPointOfficialPosition>> seats) {
  auto all = MakePtr<ClanPointOfficialPositionAll>();
  all->SetPoint_id(point);
  all->SetPositionList(List<Ptr<ClanPointOfficialPosition>>(std::move(seats)));
  return all;
}

class FiefsAndPointTabsTest : public vt::testing::FeatureTest {
 protected:
  FiefsAndPointTabsTest() {
    Install(Scene().Registry());
    army::VTQBattleArrayPanel::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetAttribute(PlayerAttribute::clan, kOwnClan);
    // With cabinet 4 an empty seat is fought for; the seat test switches to 1, where the player
    // appoints someone instead.
    SetAttribute(PlayerAttribute::cabinet, 4);
    SetText(FiefPlayerItem::kNotOwnPointText, "Only your clan's points");
    SetText(FiefPlayerItem::kProtectedText, "He is protected");
    SetText(FiefList::kRankText, "Fight for a seat");
    SetText(6346, "You hold no point");
    // The controller learns here which clan owns which point, so this has to happen before a test
    // opens a fief list or a point screen.
    auto map = MakePtr<messages::VTQ_ClanFightMapResponse>();
    map->SetPointList({Point(kHulao, "Hulao Pass", kOwnClan), Point(kChangan, "Chang'an", 2)});
    ClanFightCtrl::Instance()->ParseMapResponse(map);
    // Says what opens under this scene id and keeps the result, so a test can tell from editor or
    // list whether a key opened that screen.
    Openable(army::kFormationEditorScene, [this] {
      editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
    });
    Openable(ClanPlayerListView::kSceneId, [this] {
      list = RefCast<ClanPlayerListView>(OpenTemplate(
          ClanPlayerListView::kSceneId, vt::testing::PackedTemplate(ClanPlayerListView::kSceneId)));
    });
  }
  ~FiefsAndPointTabsTest() override {
    // The controller is a singleton, so the points parsed in the constructor would otherwise still
    // be there for the next test.
    ClanFightCtrl::Instance()->Clear();
    vt::testing::PackedComponents::Uninstall();
  }
  static Ptr<messages::ClanFightPointResponse> Point(int32_t id, const char* name, int32_t clan) {
    auto point = MakePtr<messages::ClanFightPointResponse>();
    point->SetPoint_id(id);
    point->SetPointName(name);
    point->SetClan_id(clan);
    return point;
  }
  Ref<FiefView> OpenFiefs() {
    return RefCast<FiefView>(
        OpenTemplate(FiefView::kSceneId, vt::testing::PackedTemplate(FiefView::kSceneId),
                     Row(FiefView::kSceneId, {ResponseId::ClanPointOfficial})));
  }
  // Inside this class the name List means this helper and hides the template, which is why the
  // template is written vt::List here. With withList false the point list is never set, which is
  // different from an answer with an empty list.
  Ptr<VTQ_ClanPointOfficialResponse> List(std::vector<Ptr<ClanPointOfficialPositionAll>> points,
                                          bool withList = true) {
    auto answer = MakePtr<VTQ_ClanPointOfficialResponse>();
    answer->SetRespType(SeatFiefListResp);
    answer->SetDesc("Seats pay at noon");
    if (withList)
      answer->SetPointOfficialPositionList(
          vt::List<Ptr<ClanPointOfficialPositionAll>>(std::move(points)));
    return answer;
  }
  // A label without text gives "(none)", so a comparison fails with a readable message and never
  // reads through a null pointer.
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string("(none)");
  }
  static bool Shown(core::IVTRefData& table, int id) {
    return VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  static ui::VTUITriggerState State(core::IVTRefData& table, int id) {
    return table.GetEngineElement<ui::VTUIEventTrigger>(id)->State();
  }
  // Looks a seat up by point and index among the rows the view has now. Rows and seats that are
  // null or have no data are skipped, and a seat that is not found gives null.
  Ref<FiefPlayerItem> SeatOf(FiefView& view, int32_t point, int index) {
    for (const auto& row : view.fiefItems) {
      if (!row || !row->Resp || row->Resp->Point_id() != point) continue;
      for (const auto& seat : row->fiefPlayerItems)
        if (seat && seat->Resp && seat->Resp->Index() == index) return seat;
    }
    return nullptr;
  }
  // Puts the tabs of a point screen's group in the function table.
  void TabsOf(int8_t group) {
    data::FunctionItemList functions;
    auto items = Map<int32_t, Ptr<data::FunctionItem>>::Make();
    // Each tab names its panel in a small JSON command, and the ids rise with k from 7000 to 7002.
    // The fiefs and the offices come second and third, the two tabs that a foreign point hides.
    // The table has to be in place before a point screen opens, so tests call this first.
    const int32_t panels[] = {68104, FiefListPanel::kComponentId, PositionPanel::kComponentId};
    for (int k = 0; k < 3; ++k) {
      auto entry = MakePtr<data::FunctionItem>();
      entry->SetId(7000 + k);
      entry->SetType(group);
      entry->SetFuncName("Tab " + std::to_string(k));
      entry->SetCmd(R"({"Items":[{"ExtraId":)" + std::to_string(panels[k]) + "}]}");
      items.Set(7000 + k, entry);
    }
    functions.SetItems(items);
    tables->Put("FunctionItemList", functions);
  }
  std::vector<bool> TabsShown(PointTabView& view) {
    std::vector<bool> shown;
    for (const auto& tab : view.NavigationItems())
      shown.push_back(tab && tab->Object().ActiveSelf());
    return shown;
  }
  // The seat requests share one message id, so they are told apart by their type. The result
  // covers the test so far, not only its last step.
  std::vector<Ptr<VTQ_ClanPointOfficialRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<VTQ_ClanPointOfficialRequest>> found;
    for (const auto& r : Requests<VTQ_ClanPointOfficialRequest>(RequestId::ClanPointOfficial))
      if (r->ReqType() == reqType) found.push_back(r);
    return found;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<army::VTQBattleArrayPanel> editor;
  Ref<ClanPlayerListView> list;
};

// ---- Fiefs ----

TEST_F(FiefsAndPointTabsTest, TheListAnswerLaysOutThePointsAndItsLabels) {
  Ref<FiefView> view = OpenFiefs();
  core::IVTRefData& t = *view->RefData();
  EXPECT_FALSE(Shown(t, FiefList::Content));
  auto answer = List({Seats(kHulao, {MakeSeat(kHulao, 0, 2002), MakeSeat(kHulao, 1)}),
                      Seats(kChangan, {MakeSeat(kChangan, 0)})});
  answer->SetAwardState(1);
  Push(ResponseId::ClanPointOfficial, answer);
  EXPECT_TRUE(Shown(t, FiefList::Content));
  EXPECT_EQ(Text(t, FiefList::DescLabel), "Seats pay at noon");
  // This label comes from the texts set in the fixture, not from the answer, unlike the
  // description above it.
  EXPECT_EQ(Text(t, FiefList::RankLabel), "Fight for a seat");
  EXPECT_EQ(State(t, FiefList::RewardButton), ui::VTUITriggerState::Normal);
  ASSERT_TRUE(SeatOf(*view, kHulao, 0));
  EXPECT_EQ(Text(*SeatOf(*view, kHulao, 0)->RefData(), FiefPlayerItem::NameLabel), "Holder 2002");

  // A changed seat of an unknown point or index changes nothing; a known one is redrawn.
  Push(ResponseId::ClanPointOfficial, [] {
    auto changed = MakePtr<VTQ_ClanPointOfficialResponse>();
    // Type 3 carries single seats. The two that match nothing, point 99 and index 5, come before
    // the good one, so the name below also proves that they are skipped without ending the update.
    changed->SetRespType(3);
    changed->SetClanPointOfficialPositionList(vt::List<Ptr<ClanPointOfficialPosition>>(
        {MakeSeat(99, 1, 7), MakeSeat(kHulao, 5, 7), MakeSeat(kHulao, 1, 2100)}));
    return changed;
  }());
  EXPECT_EQ(Text(*SeatOf(*view, kHulao, 1)->RefData(), FiefPlayerItem::NameLabel), "Holder 2100");
  EXPECT_EQ(State(t, FiefList::RewardButton), ui::VTUITriggerState::Normal)
      << "an answer without the reward state leaves the button";

  // A list answer without points hides every row but still sets the labels.
  auto empty = List({}, false);
  empty->SetDesc("No seats today");
  empty->SetAwardState(0);
  Push(ResponseId::ClanPointOfficial, empty);
  for (const auto& row : view->fiefItems) EXPECT_FALSE(row->Object().ActiveSelf());
  EXPECT_EQ(Text(t, FiefList::DescLabel), "No seats today");
  EXPECT_EQ(State(t, FiefList::RewardButton), ui::VTUITriggerState::ShowButDisable);
}

TEST_F(FiefsAndPointTabsTest, AnEmptySeatIsFoughtOnlyOnTheClansOwnPoints) {
  Ref<FiefView> view = OpenFiefs();
  // Seat 0 on the own point is empty, seat 1 is the player's, seat 2 has a holder with 60 left on
  // the countdown and seat 3 a holder without one. The seat in Chang'an is empty too, but on
  // another clan's point.
  Push(ResponseId::ClanPointOfficial,
       List({Seats(kHulao, {MakeSeat(kHulao, 0), MakeSeat(kHulao, 1, kPlayer),
                            MakeSeat(kHulao, 2, 2002, 60), MakeSeat(kHulao, 3, 2003)}),
             Seats(kChangan, {MakeSeat(kChangan, 0)})}));
  Ref<FiefPlayerItem> foreign = SeatOf(*view, kChangan, 0);
  // The foreign button is gray but still enabled, because a tap has to reach the seat for the hint
  // to appear.
  EXPECT_EQ(State(*foreign->RefData(), FiefPlayerItem::EmptyButton),
            ui::VTUITriggerState::GrayButEnable);
  foreign->OnFunction(FiefPlayerItem::EmptySeatKey);
  EXPECT_EQ(hints, (std::vector<std::string>{"Only your clan's points"}));
  StepFrames(2);
  EXPECT_FALSE(editor);

  // The player's own seat never offers a battle; a protected holder answers with a hint.
  core::IVTRefData& own = *SeatOf(*view, kHulao, 1)->RefData();
  EXPECT_FALSE(Shown(own, FiefPlayerItem::BattleMark));
  core::IVTRefData& guarded = *SeatOf(*view, kHulao, 2)->RefData();
  EXPECT_FALSE(Shown(guarded, FiefPlayerItem::BattleMark));
  EXPECT_TRUE(Shown(guarded, FiefPlayerItem::ProtectionMark));
  SeatOf(*view, kHulao, 2)->OnFunction(FiefPlayerItem::HeldSeatKey);
  EXPECT_EQ(hints.back(), "He is protected");
  // A held seat with no countdown can be fought for; the 60 on seat 2 is what took its mark away.
  EXPECT_TRUE(Shown(*SeatOf(*view, kHulao, 3)->RefData(), FiefPlayerItem::BattleMark));

  SeatOf(*view, kHulao, 0)->OnFunction(FiefPlayerItem::EmptySeatKey);
  StepFrames(2);
  ASSERT_TRUE(editor);
  // The battle request is checked after the editor's send key. It has user id 0 because nobody
  // holds the seat, and the seat's own index, which is 0 as well.
  editor->onSend();
  ASSERT_EQ(Sent(SeatBattleEmptyReq).size(), 1u);
  EXPECT_EQ(Sent(SeatBattleEmptyReq)[0]->UserId(), 0);
  EXPECT_EQ(Sent(SeatBattleEmptyReq)[0]->Index(), 0);
  editor->OnBack();
  StepFrames(2);

  // The head of the cabinet appoints instead, and the list closes after the pick.
  SetAttribute(PlayerAttribute::cabinet, 1);
  // This is the same seat and key as before, on the same open view: the new cabinet value takes
  // effect without another list answer, and the key now leads to the player list.
  SeatOf(*view, kHulao, 0)->OnFunction(FiefPlayerItem::EmptySeatKey);
  StepFrames(2);
  ASSERT_TRUE(list);
  auto member = MakePtr<messages::CabinetMemberInfo>();
  auto player = MakePtr<messages::CabinetPlayerInfo>();
  player->SetUser_id(2100);
  member->SetPlayerInfo(player);
  list->Init(vt::List<Ptr<messages::CabinetMemberInfo>>{member});
  Step();
  TapObject(list->RefData()->GetEngineElement<PlayerItem>(ClanPlayerListView::FirstRow)->Object());
  StepFrames(2);
  ASSERT_EQ(Sent(SeatAppointReq).size(), 1u);
  EXPECT_EQ(Sent(SeatAppointReq)[0]->UserId(), 2100);
  EXPECT_FALSE(list);
}

// ---- The point's tab screens ----

TEST_F(FiefsAndPointTabsTest, AnotherClansPointKeepsOnlyTheFirstTab) {
  TabsOf(CampViewer::kTabGroup);
  // point is what the message reads as, and tabs what is left showing for it. Point 0 stands for
  // no point and hides nothing, so an unreadable message behaves like "0".
  struct Case {
    std::string msg;
    int32_t point;
    std::vector<bool> tabs;
  } cases[] = {
      {"5", kHulao, {true, true, true}},
      {"6", kChangan, {true, false, false}},
      {"0", 0, {true, true, true}},
      // Blanks around and a sign are read, as the platform reads numbers; anything else is 0.
      {" +6 ", kChangan, {true, false, false}},
      {"6x", 0, {true, true, true}},
      {"4294967302", 0, {true, true, true}},
  };
  for (const Case& c : cases) {
    auto view = RefCast<CampViewer>(
        OpenTemplate(CampViewer::kSceneId, vt::testing::PackedTemplate(CampViewer::kSceneId)));
    StepFrames(3);
    // 4294967302 is 2^32 + 6. Cut down to 32 bits it would come out as 6 and hide two tabs, so it
    // must read as 0 instead; "6x" must not be taken as 6 either.
    view->HandleGotoMsg(c.msg);
    EXPECT_EQ(view->CurrentPoint(), c.point) << c.msg;
    EXPECT_EQ(TabsShown(*view), c.tabs) << c.msg;
    // The tabs left close up in the middle of the window, whatever the row held before.
    float left = 1e9f;
    float right = -1e9f;
    // left and right begin far outside the layout, so the first active tab sets both. The bounds
    // are relative to the window, whose middle is 0: a lone tab from -60 to 60 gives (-60 + 60) /
    // 2 = 0, while one still standing at the left of a row of three would miss the tolerance of 2.
    for (const auto& tab : view->NavigationItems()) {
      if (!tab || !tab->Object().ActiveSelf()) continue;
      const ui::Bounds box = ui::PralMath::CalculateRelativeWidgetBounds(
          &view->Object().GetTransform(), &tab->Object().GetTransform());
      left = std::min(left, box.min().x);
      right = std::max(right, box.max().x);
    }
    EXPECT_NEAR((left + right) / 2.0f, 0.0f, 2.0f) << c.msg << ": the tabs stand off centre";
    view->OnBack();
    StepFrames(2);
  }
}

TEST_F(FiefsAndPointTabsTest, TheOwnPointScreenTakesThePlayersPointWhateverTheMessage) {
  TabsOf(MilitaryViewer::kTabGroup);
  // A point of the player's own comes first, then the one he is stationed at, then 0. The last
  // case has both, 5 and 6, and must give 5.
  struct Case {
    int32_t mine, stationed, point;
  } cases[] = {{0, 0, 0}, {0, kChangan, kChangan}, {kHulao, kChangan, kHulao}};
  for (const Case& c : cases) {
    SetAttribute(PlayerAttribute::clanFightMyPointId, c.mine);
    SetAttribute(PlayerAttribute::clanFightStationedPointId, c.stationed);
    auto view = RefCast<MilitaryViewer>(OpenTemplate(
        MilitaryViewer::kSceneId, vt::testing::PackedTemplate(MilitaryViewer::kSceneId)));
    StepFrames(3);
    // 9 is none of the expected points, so a screen that followed the message would fail in each
    // case.
    view->HandleGotoMsg("9");
    EXPECT_EQ(view->CurrentPoint(), c.point);
    view->OnBack();
    StepFrames(2);
  }
}

// The fief list as a point screen's tab says from the start, in its header, that the player
// holds no point of his own, and asks for the list when its tab shows it.
TEST_F(FiefsAndPointTabsTest, TheFiefTabsHeaderSaysThePlayerHoldsNoPoint) {
  Ref<FiefView> host = OpenFiefs();
  Ref<FiefListPanel> panel;
  struct Owner : Trackable {
  } owner;
  app::LoadUnder<FiefListPanel>(
      FiefListPanel::kComponentId, host->Object().GetTransform(),
      Bind(&owner, [&panel](Ref<FiefListPanel> loaded) { panel = loaded; }));
  StepFrames(2);
  ASSERT_TRUE(panel);
  EXPECT_EQ(Text(*panel->RefData(), FiefList::HeaderLabel), "You hold no point");
  EXPECT_FALSE(Shown(*panel->RefData(), FiefList::Content));
  // The host view may have asked for the list itself, so only the increase counts. The 6 here is a
  // request type and has nothing to do with the point kChangan, which happens to be 6 as well.
  const size_t before = Sent(6).size();
  panel->ComponentLoadFinish(engine::Value(kChangan));
  EXPECT_EQ(Sent(6).size(), before + 1);
}

// The office panel asks for the host's point unless the player holds one; an answer of another
// kind or without offices leaves it as it was.
TEST_F(FiefsAndPointTabsTest, TheOfficePanelAsksForThePlayersOwnPoint) {
  Ref<FiefView> host = OpenFiefs();
  Ref<PositionPanel> panel;
  struct Owner : Trackable {
  } owner;
  app::LoadUnder<PositionPanel>(
      PositionPanel::kComponentId, host->Object().GetTransform(),
      Bind(&owner, [&panel](Ref<PositionPanel> loaded) { panel = loaded; }));
  StepFrames(2);
  ASSERT_TRUE(panel);
  auto asked = [this] {
    std::vector<int32_t> points;
    for (const auto& r : Requests<messages::VTQ_ClanBuildingRequest>(RequestId::ClanBuilding))
      points.push_back(r->Point_id());
    return points;
  };
  // No own point is set yet, so the host's point is asked for. Once clanFightMyPointId is Hulao,
  // the same call with the same value asks for that instead: asked() gives 6, then 5.
  panel->ComponentLoadFinish(engine::Value(kChangan));
  EXPECT_EQ(Text(*panel->RefData(), PositionPanel::HeaderLabel), "You hold no point");
  SetAttribute(PlayerAttribute::clanFightMyPointId, kHulao);
  panel->ComponentLoadFinish(engine::Value(kChangan));
  EXPECT_EQ(asked(), (std::vector<int32_t>{kChangan, kHulao}));

  auto answer = [](int8_t respType, std::vector<Ptr<messages::ClanBuildOfficeAdd>> offices) {
    auto a = MakePtr<messages::VTQ_ClanBuildingResponse>();
    a->SetRespType(respType);
    a->SetOffcieAdd(vt::List<Ptr<messages::ClanBuildOfficeAdd>>(std::move(offices)));
    return a;
  };
  auto office = MakePtr<messages::ClanBuildOfficeAdd>();
  office->SetOfficer_name("Prefect");
  office->SetPoint_name("Hulao Pass");
  office->SetOffice_add(Map<int32_t, protocol::String>{{1004, "Grain +10%"}, {1005, "Iron +5%"}});
  // Each of these two answers fails one condition: type 4 with an office, then type 6 without any.
  // One check after both is enough, since either would have changed the title if it had been
  // taken.
  Push(ResponseId::ClanBuilding, answer(4, {office}));
  Push(ResponseId::ClanBuilding, answer(6, {}));
  EXPECT_EQ(Text(*panel->RefData(), PositionPanel::OfficeTitle), "No office");
  Push(ResponseId::ClanBuilding, answer(6, {office}));
  EXPECT_EQ(Text(*panel->RefData(), PositionPanel::OfficeTitle), "Prefect");
  EXPECT_EQ(Text(*panel->RefData(), PositionPanel::PointName), "Hulao Pass");
  // Every bonus of the office has its own line.
  ASSERT_EQ(panel->items.size(), 2u);
  // The lines follow the bonus keys, 1004 before 1005. The size is asserted first, so a missing
  // line ends the test before it is indexed.
  EXPECT_EQ(Text(*panel->items[0]->RefData(), PositionItem::BonusText), "Grain +10%");
  EXPECT_EQ(Text(*panel->items[1]->RefData(), PositionItem::BonusText), "Iron +5%");
}

}  // namespace
}  // namespace vt::clan
