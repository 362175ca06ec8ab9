/*
 * Drives the clan troop list screen three ways: opened from a battle, opened alone with responses
 * pushed by hand, and opened against a scenario that answers its requests. The fixture loads
 * components, texts and generals before any screen opens; troops then reach the list through the
 * controller singleton. Each screen test steps frames after an answer or push so that the cells
 * are built, then acts on cells or buttons and reads back the requests they caused. Two plain
 * tests need no scene and check the list's two sort orders.
 */
#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/actors_install.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/clan_fight/battle/clan_fight_battle_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/troops/clan_fight_troop_list_view.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_troop.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_follow_target.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightTroopsResponse;
using messages::RequestId;
using messages::VTQ_ClanFightRequest;
using messages::VTQ_GeneralResponse;
using Troops = List<Ptr<ClanFightTroopsResponse>>;

// Gives the total power the same value as the fighting power, so a test holds whichever of the two
// is read. The point id stays unset; a test that needs a troop on a point sets it itself.
Ptr<ClanFightTroopsResponse> Troop(int32_t id, int32_t category, int8_t state, int64_t fighting) {
  auto troop = MakePtr<ClanFightTroopsResponse>();
  troop->SetTroopsId(id);
  troop->SetCategory_id(category);
  troop->SetState(state);
  troop->SetFighting(fighting);
  troop->SetTatolFighting(fighting);
  return troop;
}

std::vector<int32_t> Ids(const Troops& troops) {
  std::vector<int32_t> ids;
  for (const auto& troop : troops) ids.push_back(troop->TroopsId());
  return ids;
}

// Shared setup for the screen tests. The constructor changes global state that the destructor
// takes back, so each test begins with a fresh controller.
class ClanFightTroopListTest : public vt::testing::FeatureTest {
 protected:
  ClanFightTroopListTest() {
    ClanFightMapView::Describe(Scene().Registry());
    ClanFightBattleView::Describe(Scene().Registry());
    ClanFightTroopListView::Describe(Scene().Registry());
    battle::VTFBloodUI::Describe(Scene().Registry());
    Scene().Registry().Register<ui::UIFollowTarget>();
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    runResponseCases = true;
    // Slot 0 takes the whole power of its general.
    auto slots = Map<int32_t, protocol::String>::Make();
    slots.Set(0, protocol::String(R"({"Index":0,"OpRate":1000})"));
    SetStringDict(ClanFightEmbattleMenuItem::kCellTable, slots);
    auto texts = Map<int32_t, protocol::String>::Make();
    // The tests check only that a hint and a dead troop's state label have some text, not this
    // wording.
    texts.Set(13, protocol::String("Pick a troop to send first."));
    texts.Set(14, protocol::String("Click to revive"));
    SetStringDict(ClanFightTroopListView::kTexts, texts);
    auto generals = List<Ptr<VTQ_GeneralResponse>>::Make();
    // The dead-troops test seats 190001 and 190002 from this list in its own troops.
    for (int32_t id : {190001, 190002, 190003, 190004}) {
      auto general = MakePtr<VTQ_GeneralResponse>();
      general->SetGeneral_id(id);
      general->SetName("General " + std::to_string(id));
      general->SetGeneral_fighting_capacity_long(4000);
      generals.Add(general);
    }
    state::GeneralMgr::Instance()->Init(generals);
    // Lets code under test open the list by its scene id. The battle test depends on this, since
    // it never opens the template of the list itself.
    Openable(ClanFightTroopListView::kSceneId, [this] {
      OpenTemplate(ClanFightTroopListView::kSceneId,
                   vt::testing::PackedTemplate(ClanFightTroopListView::kSceneId));
    });
  }
  // The controller is a singleton that outlives the fixture; without the reset the troops of one
  // test would still be there in the next.
  ~ClanFightTroopListTest() override {
    vt::testing::PackedComponents::Uninstall();
    ClanFightCtrl::Instance()->OnSingletonReset();
  }

  // Looks up the top screen anew on each call, so it follows the list as it opens and closes.
  // Check the result before use where another screen may be on top.
  Ref<ClanFightTroopListView> Screen() { return RefCast<ClanFightTroopListView>(TopScreen()); }
  // All clan fight requests share one request id, so they are told apart by their type. With no
  // answer in between, the result grows during a test: the dead-troops test sees one revival, then
  // two.
  std::vector<Ptr<VTQ_ClanFightRequest>> Sent(int8_t type) {
    std::vector<Ptr<VTQ_ClanFightRequest>> found;
    for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight)) {
      if (r->ReqType() == type) found.push_back(r);
    }
    return found;
  }
  // The cells of the list that show a troop, in order.
  std::vector<Ref<ClanFightTroopItem>> Cells() {
    std::vector<Ref<ClanFightTroopItem>> cells;
    // The list holds rows and each row holds cells. Either may be null or inactive, and a cell may
    // carry no troop, so all of these are passed over. The result runs row by row, so index 0 is
    // the first troop shown.
    for (const auto& row : Screen()->items) {
      if (!row || !row->Object().ActiveSelf()) continue;
      for (const auto& cell : row->items) {
        if (cell && cell->Object().ActiveSelf() && cell->VTThriftData()) cells.push_back(cell);
      }
    }
    return cells;
  }

  // Built by its initializer before the constructor body runs, so Install there already has an
  // object to take.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ClanFightTroopListTest, FromABattleSendTroopsPicksTwoThatJoinTheAttackersWaiting) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  // The scenario has to be chosen before the first AnswerSent, which replies from it.
  UseScenario("clan_fight_battle_view.json");
  ClanFightCtrl::Instance()->OnEnter();
  auto battle = RefCast<ClanFightBattleView>(OpenTemplate(
      ClanFightBattleView::kSceneId, vt::testing::PackedTemplate(ClanFightBattleView::kSceneId)));
  // The first argument is the point: the send request further down must carry 4 as its point id.
  battle->SetData(4, 0);
  AnswerSent();
  StepFrames(5);
  // Taken before anything is sent, because the scenario may already have troops waiting. Only the
  // growth by two is checked at the end.
  const int waiting = battle->r_attackers.Count();
  // The list opens as the battle's button opens it; the journey taps the button itself.
  battle->_OnFunction(ClanFightBattleView::JoinKey);
  StepFrames(3);
  ASSERT_TRUE(Screen());
  // Answers what the list asked for when it opened; the cells are read only after that.
  AnswerSent();
  StepFrames(3);
  // The own troops arrive; the dead one can only be revived.
  std::vector<Ref<ClanFightTroopItem>> cells = Cells();
  // Asserted rather than expected because cells 0 and 1 are indexed below.
  ASSERT_EQ(cells.size(), 4u);
  // Send with nothing picked says so, sends nothing and keeps the list open.
  Tap(ClanFightTroopListView::ConfirmButton);
  StepFrames(3);
  EXPECT_TRUE(Sent(ClanFightTroopListView::SendReq).empty());
  ASSERT_TRUE(Screen());
  ASSERT_FALSE(hints.empty());
  EXPECT_FALSE(hints.back().empty());
  TapObject(cells[0]->Object());
  TapObject(cells[1]->Object());
  EXPECT_EQ(Screen()->selects.size(), 2u);
  Tap(ClanFightTroopListView::ConfirmButton);
  StepFrames(3);
  const auto sent = Sent(ClanFightTroopListView::SendReq);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Point_id(), 4);
  // The ids must come in the order of the taps: the first two cells are troops 31 and 32. The
  // protocol list is copied to a vector to be compared in one go.
  EXPECT_EQ(std::vector<int32_t>(sent[0]->TroopsIdList().begin(), sent[0]->TroopsIdList().end()),
            (std::vector<int32_t>{31, 32}));
  // The list closes and the battle changes after this answer, not at the tap on Send.
  AnswerSent();
  StepFrames(3);
  // The list closed; the battle took both troops onto its attackers' waiting list.
  EXPECT_EQ(RefCast<ClanFightBattleView>(TopScreen()), battle);
  EXPECT_EQ(battle->r_attackers.Count(), waiting + 2);
}

TEST_F(ClanFightTroopListTest, DeadTroopsComeBackTogetherAndAGeneralFreeTroopCannotBePicked) {
  OpenTemplate(ClanFightTroopListView::kSceneId,
               vt::testing::PackedTemplate(ClanFightTroopListView::kSceneId));
  Screen()->SetStyle(ClanFightTroopListStyle::Self);
  auto troops = Troops::Make();
  // Each tuple is troop id, general id and state. 41 is ready with a general, 42 is ready but its
  // general id 0 means none, and 43 has a general but is dead, which is state 2.
  for (auto [id, general, state] : {std::tuple{41, 190001, 5}, {42, 0, 5}, {43, 190002, 2}}) {
    auto troop = Troop(id, 0, static_cast<int8_t>(state), 1000);
    // Troop() has set the category to 0; clearing the flag makes the field count as not sent.
    troop->__isset.category_id = false;
    auto site = Map<int32_t, int32_t>::Make();
    // Uses slot 0, the one slot the fixture gave a rate, so a seated general adds power to its
    // troop.
    site.Set(0, general);
    troop->SetGeneral_site(site);
    troops.Add(troop);
  }
  auto message = MakePtr<messages::VTQ_ClanFightMapResponse>();
  message->SetRespType(2);
  message->SetTroopsList(troops);
  ClanFightCtrl::Instance()->OnEnter();
  Push(messages::ResponseId::ClanFightMap, message);
  StepFrames(3);
  std::vector<Ref<ClanFightTroopItem>> cells = Cells();
  ASSERT_EQ(cells.size(), 3u);
  // The fallen troop says so, and how it comes back; the others carry no stale word.
  for (const auto& cell : cells) {
    const std::string* state =
        ui::VTRefDataExtension::GetText(*cell->RefData(), ClanFightTroopItem::StateLabel);
    // A null pointer means there is no such label, which differs from a label with empty text.
    ASSERT_NE(state, nullptr);
    // For 41 and 42 both sides must be true, an empty label; for 43 both must be false, a label
    // with words.
    EXPECT_EQ(state->empty(), cell->VTThriftData()->TroopsId() != 43) << *state;
  }
  // Without a general the troop adds no power: a tap leaves it unpicked.
  for (const auto& cell : cells) TapObject(cell->Object());
  ASSERT_EQ(Screen()->selects.size(), 1u);
  EXPECT_EQ(Screen()->selects[0]->VTThriftData()->TroopsId(), 41);
  // The dead troop came back on its own tap; the revive button sends every dead one at once.
  ASSERT_EQ(Sent(ClanFightTroopListView::ReviveReq).size(), 1u);
  EXPECT_EQ(Sent(ClanFightTroopListView::ReviveReq)[0]->TroopsId(), 43);
  Tap(ClanFightTroopListView::ReviveButton);
  // The first revival was never answered, so 43 is still dead and goes out again. The tap names it
  // in TroopsId, the button in TroopsIdList.
  ASSERT_EQ(Sent(ClanFightTroopListView::ReviveReq).size(), 2u);
  EXPECT_EQ(std::vector<int32_t>(Sent(ClanFightTroopListView::ReviveReq)[1]->TroopsIdList().begin(),
                                 Sent(ClanFightTroopListView::ReviveReq)[1]->TroopsIdList().end()),
            (std::vector<int32_t>{43}));
}

// The map's own road: the scripted server answers a revival and a recall, so the list shows
// the troop risen and every troop home.
TEST_F(ClanFightTroopListTest, ARevivedTroopStandsReadyAndARecallBringsTheTroopsHome) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  UseScenario("clan_fight_map_view.json");
  OpenTemplate(ClanFightTroopListView::kSceneId,
               vt::testing::PackedTemplate(ClanFightTroopListView::kSceneId));
  Screen()->SetStyle(ClanFightTroopListStyle::Self);
  ClanFightCtrl::Instance()->OnEnter();
  AnswerSent();
  StepFrames(3);
  // Searches the cells afresh on each call, so no cell from before an answer is used after it.
  // Gives null when the troop is not shown, hence the asserts before the result is used.
  auto cellOf = [this](int32_t troopId) -> Ref<ClanFightTroopItem> {
    for (const auto& cell : Cells()) {
      if (cell->VTThriftData()->TroopsId() == troopId) return cell;
    }
    return nullptr;
  };
  ASSERT_TRUE(cellOf(34));
  ASSERT_EQ(cellOf(34)->VTThriftData()->State(), 2);
  TapObject(cellOf(34)->Object());
  ASSERT_EQ(Sent(ClanFightTroopListView::ReviveReq).size(), 1u);
  AnswerSent();
  StepFrames(3);
  ASSERT_TRUE(cellOf(34));
  // The answer to the revival moves troop 34 from state 2, dead, to state 5.
  EXPECT_EQ(cellOf(34)->VTThriftData()->State(), 5);
  Ref<core::IVTRefData> cell = cellOf(34)->RefData();
  ASSERT_TRUE(cell);
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*cell, ClanFightTroopItem::DeadMark, true));

  // Calls the cell's key directly instead of tapping. The key's name covers two actions; for troop
  // 31 it must send a recall.
  cellOf(31)->_OnFunction(ClanFightTroopItem::ReviveOrRecallKey);
  const auto recalls = Sent(ClanFightTroopListView::RecallReq);
  ASSERT_EQ(recalls.size(), 1u);
  EXPECT_EQ(recalls[0]->TroopsId(), 31);
  AnswerSent();
  StepFrames(3);
  // Point 0 means the troop stands on no point. The loop would also pass on an empty team, so the
  // cell count after it shows that the four troops are still listed.
  for (const auto& troop : ClanFightCtrl::Instance()->SelfTeam()) EXPECT_EQ(troop->Point_id(), 0);
  EXPECT_EQ(Cells().size(), 4u);
}

// Category 501 comes first, then 1, then 10, and 0 last even with the highest power, 999. Inside
// category 10 state 5 goes before state 2, so troop 1 ends that group, and power 900 goes before
// 300, so 4 precedes 5.
TEST(ClanFightTroopListOrder, SpecialThenPlainCategoriesThenByStateAndPower) {
  Troops troops = Troops::Make();
  troops.Add(Troop(1, 10, 2, 100));
  troops.Add(Troop(2, 1, 5, 100));
  troops.Add(Troop(3, 501, 5, 100));
  troops.Add(Troop(4, 10, 5, 900));
  troops.Add(Troop(5, 10, 5, 300));
  troops.Add(Troop(6, 0, 5, 999));
  EXPECT_EQ(Ids(ClanFightTroopListView::SortForList(troops)),
            (std::vector<int32_t>{3, 2, 4, 5, 1, 6}));
}

// Troop 4 leads with power 500. The other three tie at 100: the dead 3 goes first, then 2, which
// is on no point, then 1, which stands on point 3. They were added as 1, 2, 3, so merely keeping
// the input order would fail.
TEST(ClanFightTroopListOrder, DispatchByPowerThenDeadThenOffPoint) {
  Troops troops = Troops::Make();
  auto onPoint = Troop(1, 0, 5, 100);
  onPoint->SetPoint_id(3);
  troops.Add(onPoint);
  troops.Add(Troop(2, 0, 5, 100));
  troops.Add(Troop(3, 0, 2, 100));
  troops.Add(Troop(4, 0, 5, 500));
  EXPECT_EQ(Ids(ClanFightTroopListView::SortForDispatch(troops)),
            (std::vector<int32_t>{4, 3, 2, 1}));
}

// The clan's army says when it has no troops, and the text goes once troops arrive.
TEST_F(ClanFightTroopListTest, AnArmyWithoutTroopsSaysSoUntilTroopsArrive) {
  // Text 12 is not among those the fixture loads, so it is supplied here before the screen opens.
  SetStringDict(ClanFightTroopListView::kTexts, [] {
    auto texts = Map<int32_t, protocol::String>::Make();
    texts.Set(12, protocol::String("No troops here yet."));
    return texts;
  }());
  OpenTemplate(ClanFightTroopListView::kSceneId,
               vt::testing::PackedTemplate(ClanFightTroopListView::kSceneId));
  ClanFightCtrl::Instance()->OnEnter();
  Screen()->SetStyle(ClanFightTroopListStyle::ClanIn);
  // Plays one server answer: a new response with the given troops, then three frames for the list
  // to redraw.
  auto answer = [&](Troops troops) {
    auto message = MakePtr<messages::VTQ_ClanFightMapResponse>();
    message->SetRespType(20);
    message->SetTroopsList(std::move(troops));
    Push(messages::ResponseId::ClanFightMap, message);
    StepFrames(3);
  };
  core::IVTRefData& table = *Screen()->RefData();
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(table, ClanFightTroopListView::EmptyLabel, true))
      << "nothing is said before the answer";
  // An empty answer is not the same as no answer: the text was hidden before this call and must
  // show after it.
  answer(Troops::Make());
  EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(table, ClanFightTroopListView::EmptyLabel, true));
  EXPECT_EQ(TextOf(ClanFightTroopListView::EmptyLabel), "No troops here yet.");
  EXPECT_TRUE(Cells().empty());
  answer(Troops({Troop(41, 0, 5, 1000)}));
  EXPECT_EQ(Cells().size(), 1u);
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(table, ClanFightTroopListView::EmptyLabel, true));
}

}  // namespace
}  // namespace vt::clan_fight
