// The officers of a clan-fight point: the prefect, the officer frame the map's point menu opens,
// the officer panel's seat layouts and buttons, the holder's card and the seat actions (battle,
// appointment, replacement, dismissal) against the seat protocol.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/clan/clan_install.h"
#include "features/clan/officials/clan_player_list_view.h"
#include "features/clan/officials/clan_prefect_view.h"
#include "features/clan/officials/clan_stronghold_officer_view.h"
#include "features/clan/officials/satrap_info_view.h"
#include "features/clan/officials/seat_actions.h"
#include "features/clan/officials/stronghold_officer_panel.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_cabinet.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/combat/formation.h"
#include "protocol/item/resource.h"
#include "resources/screens/scene_mgr.h"
#include "state/embattle_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using core::VTRefDataBaseExtension;
using messages::ClanFightPointLeader;
using messages::ClanFightPointResponse;
using messages::ClanPointOfficialInfo;
using messages::ClanPointOfficialPosition;
using messages::ClanPointOfficialPositionAll;
using messages::EmbattleType;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ClanPointOfficialRequest;
using messages::VTQ_ClanPointOfficialResponse;
using Seat = StrongholdOfficerPlayerItem;

// The fixture gives the player clan 1 and builds a map where kHulao and kXuchang belong to that
// clan and kChangan to clan 2, so a test chooses whose point it looks at by its id alone.
constexpr int32_t kOwnClan = 1;
constexpr int32_t kHulao = 5;
constexpr int32_t kChangan = 6;
constexpr int32_t kXuchang = 1;
// Absent from the map the fixture parses, so looking this id up finds neither a name nor an owner.
constexpr int32_t kUnknownPoint = 77;
constexpr int32_t kHolder = 2002;

// A holder of 0 leaves the official info unset, and that is what makes a seat empty. Every held
// seat gets the same name, gold and efficacy; only the user id and the countdown tell two holders
// apart, so a check on the name proves that a holder is drawn, not which one.
Ptr<ClanPointOfficialPosition> MakeSeat(int32_t point, int32_t index, int32_t holder = 0,
                                        int32_t countdown = 0) {
  auto seat = MakePtr<ClanPointOfficialPosition>();
  seat->SetPoint_id(point);
  seat->SetIndex(index);
  seat->SetOfficialName("Seat " + std::to_string(index));
  if (holder != 0) {
    auto info = MakePtr<ClanPointOfficialInfo>();
    info->SetUserId(holder);
    info->SetName("Cao [Ren]");
    info->SetGold(40);
    info->SetEfficacyNum(5100);
    info->SetCountdown(countdown);
    seat->SetClanPointOfficialInfo(info);
  }
  return seat;
}

// The full page of a point's seats, which is what lets the panel choose a layout. The counter is
// fixed at 2 of 5, so a test that expects "2/5" relies on this helper.
Ptr<VTQ_ClanPointOfficialResponse> Positions(int32_t point,
                                             std::vector<Ptr<ClanPointOfficialPosition>> seats,
                                             int8_t appointState = 1) {
  auto all = MakePtr<ClanPointOfficialPositionAll>();
  all->SetPoint_id(point);
  all->SetAppointState(appointState);
  all->SetPositionList(List<Ptr<ClanPointOfficialPosition>>(std::move(seats)));
  auto answer = MakePtr<VTQ_ClanPointOfficialResponse>();
  answer->SetRespType(SeatPositionsResp);
  answer->SetFightNum(2);
  answer->SetMaxFightNum(5);
  answer->SetClanPointOfficialPositionAll(all);
  return answer;
}

// An update of single seats: it sets neither the page of positions, nor the counter, nor the text.
// The tests use that to check that the panel keeps what such an answer leaves out. An empty vector
// gives an answer that changes no seat.
Ptr<VTQ_ClanPointOfficialResponse> Changed(int8_t respType,
                                           std::vector<Ptr<ClanPointOfficialPosition>> seats) {
  auto answer = MakePtr<VTQ_ClanPointOfficialResponse>();
  answer->SetRespType(respType);
  answer->SetClanPointOfficialPositionList(List<Ptr<ClanPointOfficialPosition>>(std::move(seats)));
  return answer;
}

// Opens the officer screens from packed templates and plays the server by pushing answers. Screens
// that the code under test opens by itself land in the members below, where a test picks them up
// after stepping a few frames.
class StrongholdOfficersTest : public vt::testing::FeatureTest {
 protected:
  StrongholdOfficersTest() {
    Install(Scene().Registry());
    // The formation editor belongs to the army feature and is registered here on its own, beside
    // the clan's Install; the battle test opens it.
    army::VTQBattleArrayPanel::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetAttribute(PlayerAttribute::clan, kOwnClan);
    // Rank 2 is among the ranks that may appoint and manage, so a test gets the full set of
    // buttons unless it sets another rank before it opens the panel.
    SetAttribute(PlayerAttribute::cabinet, 2);
    // The labels are compared with these two words, so the tests don't depend on the wording of
    // the real text tables.
    SetText(Seat::kProtectedText, "Protected");
    SetText(SatrapInfoView::kNoProtectionText, "none");
    auto map = MakePtr<messages::VTQ_ClanFightMapResponse>();
    map->SetPointList({Point(kHulao, "Hulao Pass", kOwnClan), Point(kChangan, "Chang'an", 2),
                       Point(kXuchang, "Xuchang", kOwnClan)});
    // The controller is a singleton and outlives the test; the destructor clears it so that these
    // points don't reach the next one.
    ClanFightCtrl::Instance()->ParseMapResponse(map);
    // The callback stores the opened screen in a member, since the code under test opens it
    // without handing the test a reference.
    Openable(army::kFormationEditorScene, [this] {
      editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
    });
    Openable(ClanPlayerListView::kSceneId, [this] {
      list = RefCast<ClanPlayerListView>(OpenTemplate(
          ClanPlayerListView::kSceneId, vt::testing::PackedTemplate(ClanPlayerListView::kSceneId)));
    });
    Openable(SatrapInfoView::kSceneId, [this] {
      card = RefCast<SatrapInfoView>(OpenTemplate(
          SatrapInfoView::kSceneId, vt::testing::PackedTemplate(SatrapInfoView::kSceneId)));
    });
  }
  ~StrongholdOfficersTest() override {
    // The body runs before the members are destroyed, so the packed components still exist while
    // they are uninstalled.
    ClanFightCtrl::Instance()->Clear();
    vt::testing::PackedComponents::Uninstall();
  }
  // Sets no leader and no rewards, so a bare point stands for an empty prefect seat with an empty
  // reward row; tests add what they need.
  static Ptr<ClanFightPointResponse> Point(int32_t id, const char* name, int32_t clan) {
    auto point = MakePtr<ClanFightPointResponse>();
    point->SetPoint_id(id);
    point->SetPointName(name);
    point->SetClan_id(clan);
    return point;
  }
  // The officer frame as the point menu opens it, with its panel loaded.
  Ref<StrongholdOfficerPanel> OpenOfficers(int32_t pointId) {
    // Each call replaces the frame member, so later checks read the newest frame. The panel is
    // there only after Init and the stepped frames; callers assert on the result before they use
    // it, as the cast or the loading may have failed.
    frame = RefCast<ClanStrongholdOfficerView>(
        OpenTemplate(ClanStrongholdOfficerView::kSceneId,
                     vt::testing::PackedTemplate(ClanStrongholdOfficerView::kSceneId)));
    frame->Init(pointId);
    StepFrames(2);
    return frame->Panel();
  }
  // Keeps the order of the requests, so back() is the latest of its type. Where one test sends a
  // type repeatedly, compare the size before and after instead of expecting a fixed count.
  std::vector<Ptr<VTQ_ClanPointOfficialRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<VTQ_ClanPointOfficialRequest>> found;
    for (const auto& r : Requests<VTQ_ClanPointOfficialRequest>(RequestId::ClanPointOfficial))
      if (r->ReqType() == reqType) found.push_back(r);
    return found;
  }
  // A missing text comes back as "(none)", which keeps it apart from a label that exists and is
  // empty. The protection checks expect exactly "" and would otherwise pass on a label that isn't
  // there.
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string("(none)");
  }
  static bool Shown(core::IVTRefData& table, int id) {
    return VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  // The seat items bound to the layout, by their index.
  Ref<Seat> SeatAt(StrongholdOfficerPanel& panel, int index) {
    // Items are reused between layouts, so an inactive one is skipped even if its index matches.
    // The result is null when no active item has the index, which the layout test uses to see
    // whether a seat is drawn.
    for (const auto& item : panel.playerItems)
      if (item && item->Object().ActiveSelf() && item->Index == index) return item;
    return nullptr;
  }
  // Which of buttons 7, 8 and 9 a seat shows, as "789" with a dot for a hidden one.
  static std::string Buttons(Seat& seat) {
    // The digit is made by adding the id to '0', which works only for ids of one digit. A held
    // seat with its button reads "7..", an empty one that may be appointed to ".89".
    core::IVTRefData& t = *seat.RefData();
    std::string shown;
    for (int id : {Seat::HeldButton, Seat::EmptyButton, Seat::AppointButton})
      shown += Shown(t, id) ? static_cast<char>('0' + id) : '.';
    return shown;
  }

  // Initialised before the constructor's body runs, which then installs it; the base class is
  // complete by then, so Scene() can be used here.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<ClanStrongholdOfficerView> frame;
  Ref<army::VTQBattleArrayPanel> editor;
  Ref<ClanPlayerListView> list;
  // Tests also read this reference after the card closes and expect it to be false, so it doubles
  // as the check that the card is gone.
  Ref<SatrapInfoView> card;
};

// ---- The prefect ----

TEST_F(StrongholdOfficersTest, ThePrefectIsTheDefenderElseTheAttacker) {
  // Icons from 900 up take the large portrait. The cases use 10 for the small one and 900 itself
  // for the large one, so the limit counts as large.
  SetI32(ui::components::kLargeHalfPortraitFrom, 900);
  auto leader = [](int32_t id, int32_t icon) {
    auto l = MakePtr<ClanFightPointLeader>();
    l->SetUserId(id);
    l->SetPlayerName("Leader " + std::to_string(id));
    l->SetHeadIcon(icon);
    return l;
  };
  // With both leaders present the defender wins, and the attacker appears only when there is no
  // defender. A point with neither is left to the next test.
  struct Case {
    Ptr<ClanFightPointLeader> defender, attacker;
    std::string name;
    int portrait;
  } cases[] = {
      {leader(1, 10), leader(2, 10), "Leader 1", ClanPrefectView::SmallPortrait},
      {nullptr, leader(2, 10), "Leader 2", ClanPrefectView::SmallPortrait},
      {leader(3, 900), nullptr, "Leader 3", ClanPrefectView::LargePortrait},
  };
  for (const Case& c : cases) {
    auto view = RefCast<ClanPrefectView>(OpenTemplate(
        ClanPrefectView::kSceneId, vt::testing::PackedTemplate(ClanPrefectView::kSceneId)));
    auto point = Point(kHulao, "Hulao Pass", kOwnClan);
    if (c.defender) point->SetDefendLeader(c.defender);
    if (c.attacker) point->SetAttackLeader(c.attacker);
    view->Init(point);
    core::IVTRefData& t = *view->RefData();
    EXPECT_EQ(Text(t, ClanPrefectView::LeaderName), c.name);
    EXPECT_TRUE(Shown(t, c.portrait)) << c.name;
    // The portrait of the other size must be off too, or two faces would lie over each other.
    EXPECT_FALSE(Shown(t, c.portrait == ClanPrefectView::SmallPortrait
                              ? ClanPrefectView::LargePortrait
                              : ClanPrefectView::SmallPortrait));
    EXPECT_FALSE(Shown(t, ClanPrefectView::EmptySeatMark));
    EXPECT_FALSE(Shown(t, ClanPrefectView::RewardsCaption));
    // The point's rewards bring their heading with them.
    point->SetListAward({MakePtr<messages::VTQ_ResourceResponse>()});
    // The same open view is given the point again, so this also checks that Init brings back a
    // heading it had hidden the first time.
    view->Init(point);
    EXPECT_TRUE(Shown(t, ClanPrefectView::RewardsCaption));
    EXPECT_TRUE(Shown(t, ClanPrefectView::RewardMount));
    // Closed and stepped once, so the next case starts without the earlier view on screen.
    view->OnBack();
    Step();
  }
}

TEST_F(StrongholdOfficersTest, AnEmptyPrefectSeatOrAnUnknownLeaderOpensNoCard) {
  openableScreens->realGotos = true;
  // The player card's goto, here to a screen of this feature that the test can see open.
  SetText(21902, R"({"Items":[{"Sid":68109,"ExtraId":{0}}]})");
  // Yields 0 or 1 by whether the card's scene is open; it would not tell two cards from one.
  auto cards = [] {
    return resources::SceneMgr::Instance()->Contain(SatrapInfoView::kSceneId) ? 1 : 0;
  };
  auto view = RefCast<ClanPrefectView>(OpenTemplate(
      ClanPrefectView::kSceneId, vt::testing::PackedTemplate(ClanPrefectView::kSceneId)));
  view->Init(Point(kHulao, "Hulao Pass", kOwnClan));
  core::IVTRefData& t = *view->RefData();
  EXPECT_TRUE(Shown(t, ClanPrefectView::EmptySeatMark));
  EXPECT_FALSE(Shown(t, ClanPrefectView::LeaderName));
  EXPECT_FALSE(Shown(t, ClanPrefectView::SmallPortrait));
  // A point without rewards shows no rewards' heading over an empty row.
  EXPECT_FALSE(Shown(t, ClanPrefectView::RewardsCaption));
  EXPECT_FALSE(Shown(t, ClanPrefectView::RewardMount));
  view->_OnFunction(ClanPrefectView::PlayerCardKey);
  // The same wait as before the last check, where the card does open. A result of 0 here therefore
  // means that nothing was opened, not that the test looked too early.
  StepFrames(2);
  EXPECT_EQ(cards(), 0);

  auto point = Point(kHulao, "Hulao Pass", kOwnClan);
  auto npc = MakePtr<ClanFightPointLeader>();
  // A leader with user id 0 has a name to show but no player behind it, so his name is drawn and
  // the tap still opens nothing.
  npc->SetUserId(0);
  npc->SetPlayerName("Guard captain");
  point->SetDefendLeader(npc);
  view->Init(point);
  EXPECT_EQ(Text(t, ClanPrefectView::LeaderName), "Guard captain");
  view->_OnFunction(ClanPrefectView::PlayerCardKey);
  StepFrames(2);
  EXPECT_EQ(cards(), 0);

  // The id is changed on the leader the point was given earlier, without setting him again, so the
  // final check also depends on the point sharing that object.
  npc->SetUserId(kHolder);
  view->Init(point);
  view->_OnFunction(ClanPrefectView::PlayerCardKey);
  StepFrames(2);
  EXPECT_EQ(cards(), 1);
}

// ---- The officer frame and panel ----

TEST_F(StrongholdOfficersTest, TheFrameOfAnUnknownPointKeepsItsNameAndStillAsksForTheSeats) {
  Ref<StrongholdOfficerPanel> panel = OpenOfficers(kUnknownPoint);
  ASSERT_TRUE(panel);
  // No point is found to take a name from, so the title stays "Stronghold" instead of going blank.
  EXPECT_EQ(Text(*frame->RefData(), ClanStrongholdOfficerView::PointName), "Stronghold");
  // The request goes out once and carries the id as it was given, whether or not the map knows the
  // point.
  ASSERT_EQ(Sent(SeatPositionsReq).size(), 1u);
  EXPECT_EQ(Sent(SeatPositionsReq)[0]->Point_id(), kUnknownPoint);
  EXPECT_FALSE(Shown(*panel->RefData(), StrongholdOfficerPanel::TabOnlyPart));

  OpenOfficers(kHulao);
  EXPECT_EQ(Text(*frame->RefData(), ClanStrongholdOfficerView::PointName), "Hulao Pass");
}

// Layouts 3, 5 and 7 are named by their seat count. The sites of the three-seat layout start at
// 100 and those of the five-seat layout at 200, and a seat sits on the site at its own index: seat
// 2 of three on 102.
TEST_F(StrongholdOfficersTest, TheSeatCountChoosesTheLayout) {
  Ref<StrongholdOfficerPanel> panel = OpenOfficers(kHulao);
  ASSERT_TRUE(panel);
  core::IVTRefData& t = *panel->RefData();
  Push(ResponseId::ClanPointOfficial,
       Positions(kHulao, {MakeSeat(kHulao, 0, kHolder), MakeSeat(kHulao, 1), MakeSeat(kHulao, 2)}));
  EXPECT_TRUE(Shown(t, 3));
  EXPECT_FALSE(Shown(t, 5));
  EXPECT_EQ(panel->_sites, (std::vector<int>{100, 101, 102}));
  ASSERT_TRUE(SeatAt(*panel, 2));
  // Checks the parent as well as the index, since an item could carry the right index and still
  // hang on the wrong site.
  EXPECT_EQ(SeatAt(*panel, 2)->Object().GetTransform().Parent(), t.GetEngineElementTransform(102));
  EXPECT_EQ(Text(*SeatAt(*panel, 0)->RefData(), Seat::NameLabel), "Cao [Ren]");
  EXPECT_EQ(Text(t, StrongholdOfficerPanel::CountLabel), "2/5");

  // Five seats move to the five-seat layout, reusing the items.
  std::vector<Ptr<ClanPointOfficialPosition>> five;
  five.reserve(5);
  for (int k = 0; k < 5; ++k) five.push_back(MakeSeat(kHulao, k));
  Push(ResponseId::ClanPointOfficial, Positions(kHulao, five));
  EXPECT_FALSE(Shown(t, 3));
  EXPECT_TRUE(Shown(t, 5));
  EXPECT_TRUE(SeatAt(*panel, 4));

  // Two seats match no layout: no item is rebound and every layout stays hidden.
  Push(ResponseId::ClanPointOfficial,
       Positions(kHulao, {MakeSeat(kHulao, 0), MakeSeat(kHulao, 1)}));
  for (int layout : {3, 5, 7}) EXPECT_FALSE(Shown(t, layout)) << layout;
  // The sites are still those of the five seats before: an answer that fits no layout hides them
  // all but does not clear the list.
  EXPECT_EQ(panel->_sites, (std::vector<int>{200, 201, 202, 203, 204}));
}

// A holder shows his face beside his figure, from his portrait attribute; a holder without one
// and an empty seat show none, and a seat that changes hands follows.
TEST_F(StrongholdOfficersTest, AHolderShowsHisPortrait) {
  Ref<StrongholdOfficerPanel> panel = OpenOfficers(kHulao);
  ASSERT_TRUE(panel);
  // Works on held seats only, because it writes into the official info, which MakeSeat leaves
  // unset for an empty seat.
  auto withFace = [](Ptr<ClanPointOfficialPosition> seat, int32_t icon) {
    auto attribute = MakePtr<messages::UpdatePlayerAttributeResponse>();
    attribute->SetAttribute_id(Seat::kPortraitAttribute);
    attribute->SetAttribute_value(icon);
    seat->ClanPointOfficialInfo()->SetAttributeList(
        List<Ptr<messages::UpdatePlayerAttributeResponse>>{attribute});
    return seat;
  };
  // The test loads no portrait atlas: the face asked for is logged as missing.
  vt::testing::ExpectLoggedError face("Not found cache generalIcon [11]");
  // Seats 0 and 1 have the same holder id and differ only in the portrait attribute, so the face
  // must come from the attribute and not from there being a holder.
  Push(ResponseId::ClanPointOfficial,
       Positions(kHulao, {withFace(MakeSeat(kHulao, 0, kHolder), 11), MakeSeat(kHulao, 1, kHolder),
                          MakeSeat(kHulao, 2)}));
  ASSERT_TRUE(SeatAt(*panel, 0) && SeatAt(*panel, 1) && SeatAt(*panel, 2));
  // Refers to the table of seat 0's item and is read again after the seat empties, so the last
  // check needs the update to redraw that item in place.
  core::IVTRefData& held = *SeatAt(*panel, 0)->RefData();
  ASSERT_TRUE(held.Exist(Seat::Portrait));
  EXPECT_TRUE(Shown(held, Seat::Portrait));
  EXPECT_FALSE(Shown(*SeatAt(*panel, 1)->RefData(), Seat::Portrait));
  EXPECT_FALSE(Shown(*SeatAt(*panel, 2)->RefData(), Seat::Portrait));

  Push(ResponseId::ClanPointOfficial, Changed(1, {MakeSeat(kHulao, 0)}));
  EXPECT_FALSE(Shown(held, Seat::Portrait));
}

// Buttons: 7 on a holder and 8 on an empty seat of the player's clan's point; the appointment
// (9) only on an empty seat, for cabinet ranks 1 to 3, where the point lets appoint; none on
// another clan's point or a point that offers no buttons.
TEST_F(StrongholdOfficersTest, TheSeatButtonsFollowThePointAndTheCabinet) {
  // Must be in place before a panel is opened. Xuchang is the player's own and its case has rank
  // 1, so this list is the only reason left for its missing buttons.
  constants->SetI32LDicts(
      Map<int32_t, List<int32_t>>{{Seat::kNoButtonPoints, List<int32_t>{kXuchang}}});
  PutConstants();
  // Each case after the first takes away one condition: rank 5 loses button 9 only, Chang'an
  // belongs to another clan, and Xuchang is on the no-button list. The last two use rank 1 to show
  // that rank does not bring the buttons back.
  struct Case {
    int32_t point;
    int32_t cabinet;
    std::string held, empty;
    bool wholeCards;
  } cases[] = {
      {kHulao, 2, "7..", ".89", true},
      {kHulao, 5, "7..", ".8.", true},
      {kChangan, 1, "...", "...", false},
      {kXuchang, 1, "...", "...", false},
  };
  // Where the seat's title stands below its card's top edge, the same on a whole or a cut card.
  std::optional<float> titleDrop;
  for (const Case& c : cases) {
    SetAttribute(PlayerAttribute::cabinet, c.cabinet);
    Ref<StrongholdOfficerPanel> panel = OpenOfficers(c.point);
    ASSERT_TRUE(panel);
    Push(ResponseId::ClanPointOfficial,
         Positions(c.point,
                   {MakeSeat(c.point, 0, kHolder), MakeSeat(c.point, 1), MakeSeat(c.point, 2)}));
    EXPECT_EQ(Buttons(*SeatAt(*panel, 0)), c.held) << c.point << " rank " << c.cabinet;
    EXPECT_EQ(Buttons(*SeatAt(*panel, 1)), c.empty) << c.point << " rank " << c.cabinet;
    // Follows the owner of the point and not the buttons: Xuchang shows this part although its
    // seats offer no action.
    EXPECT_EQ(Shown(*panel->RefData(), StrongholdOfficerPanel::OwnClanPart), c.point != kChangan);
    // A card whose seats offer no action is cut below the protection line; its parts keep to
    // its top.
    Ref<Seat> seat = SeatAt(*panel, 1);
    // The seat item hangs on its site, so the item's parent is the card whose height is cut.
    auto card = seat->GetTransform().Parent()->Object().GetComponent<ui::UIWidget>();
    auto title = seat->RefData()->GetEngineElement<ui::UIWidget>(Seat::TitleLabel);
    ASSERT_TRUE(card && title);
    // The cut height is read from the panel's own data, so a change of the template's value does
    // not break the check.
    const int cut = panel->RefData()->GetElement<int32_t>(StrongholdOfficerPanel::ShortCardValue);
    if (c.wholeCards) {
      EXPECT_GT(card->height(), cut) << c.point;
    } else {
      EXPECT_EQ(card->height(), cut) << c.point;
    }
    // Corner 1 gives the top edge of each widget, so the difference of the two heights is how far
    // the title hangs below the card's top.
    const float drop = card->worldCorners()[1].y - title->worldCorners()[1].y;
    // The first case, a whole card at Hulao, sets the measure for the others. A title anchored to
    // the card's middle or bottom would move on the cut cards and fail.
    if (!titleDrop) titleDrop = drop;
    EXPECT_NEAR(drop, *titleDrop, 1e-4f) << c.point;
    frame->OnBack();
    Step();
  }
}

TEST_F(StrongholdOfficersTest, ChangedSeatsOfOtherPointsAreIgnored) {
  Ref<StrongholdOfficerPanel> panel = OpenOfficers(kHulao);
  Push(ResponseId::ClanPointOfficial,
       Positions(kHulao, {MakeSeat(kHulao, 0), MakeSeat(kHulao, 1), MakeSeat(kHulao, 2)}));
  // Index 1 exists at Hulao too, so the panel has to compare the point and not only the index. The
  // next push differs in the point alone and does fill the seat.
  Push(ResponseId::ClanPointOfficial, Changed(3, {MakeSeat(kChangan, 1, 3001)}));
  EXPECT_TRUE(Shown(*SeatAt(*panel, 1)->RefData(), Seat::EmptyMark));
  Push(ResponseId::ClanPointOfficial, Changed(3, {MakeSeat(kHulao, 1, 3001)}));
  EXPECT_FALSE(Shown(*SeatAt(*panel, 1)->RefData(), Seat::EmptyMark));
  EXPECT_EQ(Text(*SeatAt(*panel, 1)->RefData(), Seat::NameLabel), "Cao [Ren]");
}

// The counter and the panel's text follow any answer that carries them, the defence's too; one
// that carries neither leaves them as they were.
TEST_F(StrongholdOfficersTest, EveryAnswerCarriesTheChallengesLeftAndTheText) {
  Ref<StrongholdOfficerPanel> panel = OpenOfficers(kHulao);
  ASSERT_TRUE(panel);
  core::IVTRefData& t = *panel->RefData();
  Push(ResponseId::ClanPointOfficial,
       Positions(kHulao, {MakeSeat(kHulao, 0), MakeSeat(kHulao, 1), MakeSeat(kHulao, 2)}));
  int left = 3;
  // The count rises with each answer, from "3/5" to "6/5", so a label left over from the answer
  // before can't pass. The last value is above the most and is still shown as sent, without a
  // limit.
  for (int8_t respType : {int8_t{5}, int8_t{9}, int8_t{6}, int8_t{0}}) {
    auto answer = MakePtr<VTQ_ClanPointOfficialResponse>();
    answer->SetRespType(respType);
    answer->SetFightNum(left);
    answer->SetMaxFightNum(5);
    answer->SetDesc("Defend the pass " + std::to_string(left));
    Push(ResponseId::ClanPointOfficial, answer);
    EXPECT_EQ(Text(t, StrongholdOfficerPanel::CountLabel), std::to_string(left) + "/5")
        << int{respType};
    EXPECT_EQ(Text(t, StrongholdOfficerPanel::DescLabel), "Defend the pass " + std::to_string(left))
        << int{respType};
    ++left;
  }
  // Neither a counter nor a text is set in this answer; the label must stay at "6/5" and not be
  // redrawn from unset fields.
  Push(ResponseId::ClanPointOfficial, Changed(5, {}));
  EXPECT_EQ(Text(t, StrongholdOfficerPanel::CountLabel), "6/5");
  EXPECT_TRUE(SeatAt(*panel, 2));  // an answer without positions keeps the layout
}

// A protected holder shows the protection until his seconds run out; his card, opened meanwhile,
// shows the seconds still left.
TEST_F(StrongholdOfficersTest, TheProtectionCountsDownAndTheCardShowsWhatIsLeft) {
  // Seat 0 starts with 3 seconds of protection. Seat 1 is held as well but has a countdown of 0,
  // and its label must be empty: a holder alone does not mean protection.
  Ref<StrongholdOfficerPanel> panel = OpenOfficers(kHulao);
  Push(ResponseId::ClanPointOfficial,
       Positions(kHulao, {MakeSeat(kHulao, 0, kHolder, 3), MakeSeat(kHulao, 1, 2010),
                          MakeSeat(kHulao, 2)}));
  Ref<Seat> seat = SeatAt(*panel, 0);
  EXPECT_EQ(Text(*seat->RefData(), Seat::ProtectionLabel), "Protected");
  EXPECT_EQ(Text(*SeatAt(*panel, 1)->RefData(), Seat::ProtectionLabel), "");
  // The frames are chosen to end inside the three seconds: some time must have passed, yet the
  // seat's remaining time has to be above 0 when the card opens. The 300 frames further down run
  // past the end.
  StepFrames(90);
  EXPECT_EQ(Text(*seat->RefData(), Seat::ProtectionLabel), "Protected");
  const int32_t left = seat->tickTime;
  EXPECT_GT(left, 0);
  seat->OnFunction(Seat::HolderCardKey);
  StepFrames(2);
  ASSERT_TRUE(card);
  EXPECT_NE(Text(*card->RefData(), SatrapInfoView::ProtectionLabel), "none");
  card->OnBack();
  StepFrames(300);
  EXPECT_EQ(Text(*seat->RefData(), Seat::ProtectionLabel), "");
}

// ---- Seat actions ----

TEST_F(StrongholdOfficersTest, ABattleSendsTheSeatAndGivesAnEmptyDefenceTheAttack) {
  auto embattles = state::EmbattleMgr::Instance();
  // A null map leaves the sites unset, which is a different case from a map whose only entry is 0.
  // Both must count as an empty defence.
  auto formation = [](int32_t type, Map<int32_t, int32_t> site) {
    auto f = MakePtr<messages::NewPlayerEmbattleSequenceResponse>();
    f->SetEmbattle_type(type);
    if (site) f->SetGeneral_site(site);
    return f;
  };
  const auto attack = static_cast<int32_t>(EmbattleType::StrongholdOfficerAttack);
  const auto defence = static_cast<int32_t>(EmbattleType::StrongholdOfficerDefence);
  // The attack puts general 1101 on position 1. A defence with general 1202 on position 2 is kept,
  // though its position 1 is 0; the three other defences hold no general and end with 1101.
  struct Case {
    const char* name;
    Ptr<messages::NewPlayerEmbattleSequenceResponse> defence;
    int32_t generalAfter;
  } cases[] = {
      {"a defence of its own", formation(defence, Map<int32_t, int32_t>{{1, 0}, {2, 1202}}), 1202},
      {"no defence", nullptr, 1101},
      {"a defence of zeros", formation(defence, Map<int32_t, int32_t>{{1, 0}}), 1101},
      {"a defence without sites", formation(defence, nullptr), 1101},
  };
  for (const Case& c : cases) {
    // The formations live in a singleton, so without this the defence filled in by one case would
    // still be there for the next, and "no defence" would not be tested.
    embattles->Clear(false);
    // Opens the editor on the attack formation; the fight itself is sent later, when the editor's
    // onSend is called.
    BattleForSeat(MakeSeat(kHulao, 1, kHolder), SeatBattleHolderReq);
    StepFrames(2);
    ASSERT_TRUE(editor) << c.name;
    EXPECT_EQ(editor->EmbattleType(), attack);
    ASSERT_TRUE(editor->onSend);
    // The attack formation as the editor commits it before the fight is sent.
    embattles->Update(formation(attack, Map<int32_t, int32_t>{{1, 1101}}), attack);
    if (c.defence) embattles->Update(c.defence, defence);
    // All four cases send the same request type, so the test counts the increase and not the
    // total.
    const size_t before = Sent(SeatBattleHolderReq).size();
    editor->onSend();
    EXPECT_EQ(Sent(SeatBattleHolderReq).size(), before + 1);
    auto sent = Sent(SeatBattleHolderReq);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()->Point_id(), kHulao);
    EXPECT_EQ(sent.back()->UserId(), kHolder);
    EXPECT_EQ(sent.back()->Index(), 1);
    auto site = embattles->GetSite(EmbattleType::StrongholdOfficerDefence, 0);
    ASSERT_TRUE(site) << c.name;
    // The position to look at depends on whose general is expected: 2 for 1202 of the own defence,
    // 1 for 1101 taken from the attack.
    const int32_t key = c.generalAfter == 1202 ? 2 : 1;
    EXPECT_EQ(site.Get(key, 0), c.generalAfter) << c.name;
    editor->OnBack();
    Step();
  }
}

// The officer panel keeps the player list open after an appointment, for the next seat.
TEST_F(StrongholdOfficersTest, AnAppointmentAsksForTheClansPlayersAndNamesTheTappedOne) {
  Ref<StrongholdOfficerPanel> panel = OpenOfficers(kHulao);
  Push(ResponseId::ClanPointOfficial,
       Positions(kHulao, {MakeSeat(kHulao, 0, kHolder), MakeSeat(kHulao, 1), MakeSeat(kHulao, 2)}));
  SeatAt(*panel, 2)->OnFunction(Seat::AppointKey);
  StepFrames(2);
  ASSERT_TRUE(list);
  auto asked = Requests<messages::VTQ_ClanFightRequest>(RequestId::ClanFight);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back()->ReqType(), kSeatCandidatesReq);
  EXPECT_EQ(asked.back()->Point_id(), kHulao);
  auto member = MakePtr<messages::CabinetMemberInfo>();
  auto player = MakePtr<messages::CabinetPlayerInfo>();
  player->SetUser_id(2100);
  player->SetUser_name("Ma Chao");
  member->SetPlayerInfo(player);
  // The test fills the list itself in place of a server's answer; without a member there would be
  // no player in the first row to tap.
  list->Init(List<Ptr<messages::CabinetMemberInfo>>{member});
  Step();
  TapObject(list->RefData()->GetEngineElement<PlayerItem>(ClanPlayerListView::FirstRow)->Object());
  Step();
  ASSERT_EQ(Sent(SeatAppointReq).size(), 1u);
  EXPECT_EQ(Sent(SeatAppointReq)[0]->UserId(), 2100);
  // The list knows only players, so the index shows that the seat whose button was pressed is
  // carried through to the request.
  EXPECT_EQ(Sent(SeatAppointReq)[0]->Index(), 2);
  EXPECT_TRUE(list);
}

// The card: managed only by the first three ranks on the player's clan's point; a replacement
// waits for a tap in the list (closing it sends nothing and keeps the card), a dismissal closes
// the card at once.
TEST_F(StrongholdOfficersTest, TheHoldersCardReplacesAndDismisses) {
  auto state = [](SatrapInfoView& view, int id) {
    return view.RefData()->GetEngineElement<ui::VTUIEventTrigger>(id)->State();
  };
  OpenHolderCard(MakeSeat(kChangan, 0, 3001), 0);
  StepFrames(2);
  ASSERT_TRUE(card);
  // The fixture's rank 2 would be enough, so the foreign point alone disables the buttons. They
  // stay visible and are not hidden.
  EXPECT_EQ(state(*card, SatrapInfoView::ReplaceButton), ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(state(*card, SatrapInfoView::DismissButton), ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(Text(*card->RefData(), SatrapInfoView::ProtectionLabel), "none");
  EXPECT_EQ(Text(*card->RefData(), SatrapInfoView::NameLabel), "Cao [Ren]");
  card->OnBack();
  Step();

  OpenHolderCard(MakeSeat(kHulao, 1, kHolder), 0);
  StepFrames(2);
  ASSERT_TRUE(card);
  EXPECT_EQ(state(*card, SatrapInfoView::ReplaceButton), ui::VTUITriggerState::Normal);
  card->OnFunction(SatrapInfoView::ReplaceKey);
  StepFrames(2);
  ASSERT_TRUE(list);
  list->OnBack();
  StepFrames(2);
  // Closing the list without a choice must not count as one, and the card has to survive it
  // because the next step uses it again.
  EXPECT_TRUE(Sent(SeatReplaceReq).empty());
  ASSERT_TRUE(card);

  card->OnFunction(SatrapInfoView::ReplaceKey);
  StepFrames(2);
  auto member = MakePtr<messages::CabinetMemberInfo>();
  auto player = MakePtr<messages::CabinetPlayerInfo>();
  player->SetUser_id(2100);
  member->SetPlayerInfo(player);
  list->Init(List<Ptr<messages::CabinetMemberInfo>>{member});
  Step();
  TapObject(list->RefData()->GetEngineElement<PlayerItem>(ClanPlayerListView::FirstRow)->Object());
  StepFrames(2);
  ASSERT_EQ(Sent(SeatReplaceReq).size(), 1u);
  // The request names both men: the user id is the present holder and the replacing id the player
  // tapped, so swapping the two would fail here.
  EXPECT_EQ(Sent(SeatReplaceReq)[0]->UserId(), kHolder);
  EXPECT_EQ(Sent(SeatReplaceReq)[0]->Replace_userId(), 2100);
  EXPECT_FALSE(card);
  EXPECT_TRUE(list);

  // The replacement closed the card, so the dismissal needs a new one. It goes out from the card
  // directly, with no player to choose first.
  OpenHolderCard(MakeSeat(kHulao, 1, kHolder), 0);
  StepFrames(2);
  card->OnFunction(SatrapInfoView::DismissKey);
  StepFrames(2);
  ASSERT_EQ(Sent(SeatDismissReq).size(), 1u);
  EXPECT_EQ(Sent(SeatDismissReq)[0]->Point_id(), kHulao);
  EXPECT_EQ(Sent(SeatDismissReq)[0]->Index(), 1);
  EXPECT_FALSE(card);
}

}  // namespace
}  // namespace vt::clan
