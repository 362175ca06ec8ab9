/*
 * Plays the server to one open clan city: building answers are pushed in, and the tests read the
 * cells, panels and labels the view makes of them and the requests it sends back. The answer's
 * type decides what it brings, be it the building list, the ranking, the transport panel or the
 * close of the city. Troops do not come with an answer but from the fight controller, a singleton
 * that has to be filled beforehand. Frames must pass between a push and the checks, so the pushing
 * helper steps once itself.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/config/vt_user_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/city/clan_building_panels.h"
#include "features/clan/city/clan_city_construct_view.h"
#include "features/clan/city/clan_transport_troop_panel.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_building.h"
#include "protocol/clan/clan_fight_troop.h"
#include "protocol/session/ranking.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanBuilding;
using messages::ClanFightTroopsResponse;
using messages::RequestId;
using messages::ResponseId;
using messages::TopPlayerResponse;
using messages::VTQ_ClanBuildingRequest;
using messages::VTQ_ClanBuildingResponse;
using ui::VTRefDataExtension;
using View = ClanCityConstructView;

constexpr int32_t kPoint = 1;
// The account's own id. The ranking test gives it to row 12 so that the player stands below the
// ten rows shown.
constexpr int32_t kMe = 1001;

// A clan city opened for point 1, its panels served from the shipped content.
class ClanCityTest : public vt::testing::FeatureTest {
 protected:
  // The order matters: the view's description and the packed components have to be in place before
  // the template opens, and the point's id and name are set before the first step.
  ClanCityTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    app::VTUserInfo::GameUserId = kMe;
    // The transport panel is opened later by the tests, so one of them can still change this limit
    // beforehand, as the test without a most does.
    SetI32(ClanTransportTroopPanel::kMaxDeliveries, 5);
    SetText(ClanBuildingItem::kProgressText, "{0}/{1}");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::ClanBuilding})));
    view->SetPointId(kPoint);
    view->SetPointName("Xuchang");
    Step();
  }
  ~ClanCityTest() override {
    vt::testing::PackedComponents::Uninstall();
    // The controller outlives the fixture; without this, troops added by one test would be listed
    // in the next.
    clan_fight::ClanFightCtrl::Instance()->Clear();
  }
  // The defaults give a building that is 3 of 10 done with no time left, which the progress checks
  // rely on.
  static Ptr<ClanBuilding> Building(int32_t id, int32_t state, int32_t time = 0, int32_t cost = 3,
                                    int32_t allCost = 10) {
    auto building = MakePtr<ClanBuilding>();
    building->SetBuild_id(id);
    building->SetName("Granary");
    building->SetState(state);
    building->SetTime(time);
    building->SetCost(cost);
    building->SetAll_cost(allCost);
    return building;
  }
  void PushAnswer(const Ptr<VTQ_ClanBuildingResponse>& answer) {
    Push(ResponseId::ClanBuilding, answer);
    Step();
  }
  void PushBuildings(std::vector<Ptr<ClanBuilding>> buildings) {
    auto answer = MakePtr<VTQ_ClanBuildingResponse>();
    answer->SetRespType(View::BuildingsAnswer);
    answer->SetPointName("Xuchang");
    answer->SetProsperous(860);
    answer->SetClanBuildings(List<Ptr<ClanBuilding>>(std::move(buildings)));
    PushAnswer(answer);
  }
  static Ptr<ClanFightTroopsResponse> Troop(int32_t id, int8_t state, int64_t power,
                                            std::vector<int32_t> sites) {
    auto troop = MakePtr<ClanFightTroopsResponse>();
    troop->SetTroopsId(id);
    troop->SetState(state);
    troop->SetTatolFighting(power);
    // The same for every troop, so the forces shown for a number of deliveries are easy to work
    // out: 3 deliveries of one troop make 300.
    troop->SetForces(100);
    auto map = Map<int32_t, int32_t>::Make();
    for (int32_t slot = 0; slot < static_cast<int32_t>(sites.size()); ++slot) {
      map.Set(slot, sites[slot]);
    }
    // An empty `sites` leaves the formation unset, which is a different case from a formation
    // whose slots hold no general.
    if (!sites.empty()) troop->SetGeneral_site(map);
    return troop;
  }
  // The transport panel for the troops given, as the answer to a building's transport opens it.
  Ref<ClanTransportTroopPanel> OpenTransport(
      const std::vector<Ptr<ClanFightTroopsResponse>>& troops) {
    // The answer below carries just a cost and a time, so the troops must be with the controller
    // before it is pushed.
    for (const auto& troop : troops) clan_fight::ClanFightCtrl::Instance()->UpdateTroop(troop);
    auto answer = MakePtr<VTQ_ClanBuildingResponse>();
    answer->SetRespType(View::TransportAnswer);
    answer->SetDeliverCost(50);
    answer->SetDeliverTime(600);
    PushAnswer(answer);
    return view->clanTransportTroopPanel;
  }
  // Hidden cells stay in `items`, so counting without the active check would report troops that
  // are not on screen.
  std::vector<int32_t> ListedTroops(ClanTransportTroopPanel& panel) {
    std::vector<int32_t> ids;
    for (const auto& item : panel.items) {
      if (item && item->Object().ActiveSelf()) ids.push_back(item->TroopId);
    }
    return ids;
  }
  // Transport and delivery requests share one request id and differ in ReqType, hence the second
  // filter.
  std::vector<Ptr<VTQ_ClanBuildingRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<VTQ_ClanBuildingRequest>> found;
    for (const auto& r : Requests<VTQ_ClanBuildingRequest>(RequestId::ClanBuilding)) {
      if (r->ReqType() == reqType) found.push_back(r);
    }
    return found;
  }
  static bool Shown(core::IVTRefData& table, int id) {
    return VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  // A null from GetText also reads as empty, so a check for an empty label passes when there is no
  // text to fetch at all.
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  // Turns false once the screen has closed; the last test uses this to see the city go.
  Ref<View> view;
};

TEST_F(ClanCityTest, BuildingsListByStateAndShowTheirProgressCountdownAndFinish) {
  ASSERT_TRUE(view);
  // Pushed as 7, 5, 6 and listed as 5, 6, 7: the running building comes first and the finished one
  // last, whatever order the server sends. Building 6 has a total cost of 0 to cover the case
  // without progress.
  PushBuildings({Building(7, kBuildingDone), Building(5, 0, 1), Building(6, 2, 0, 0, 0)});
  auto& cells = view->clanBuildingItems;
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->VTThriftData()->Build_id(), 5);
  EXPECT_EQ(cells[2]->VTThriftData()->Build_id(), 7);
  core::IVTRefData& running = *cells[0]->RefData();
  EXPECT_TRUE(Shown(running, ClanBuildingItem::RunningGroup));
  // Cost 3 and total 10 put into the pattern "{0}/{1}" that the fixture set.
  EXPECT_EQ(Text(running, ClanBuildingItem::RunningLabel), "3/10");
  // One second left: shown once, then cleared.
  EXPECT_EQ(Text(running, ClanBuildingItem::CountdownLabel), "00:00:01");
  // Three steps of 1.1 seconds, well past the single second that was left.
  for (int second = 0; second < 3; ++second) Step(1.1);
  EXPECT_TRUE(Text(running, ClanBuildingItem::CountdownLabel).empty());
  // Nothing to deliver: no progress figures.
  EXPECT_NE(Text(*cells[1]->RefData(), ClanBuildingItem::IdleLabel), "0/0");
  core::IVTRefData& done = *cells[2]->RefData();
  EXPECT_FALSE(Shown(done, ClanBuildingItem::RunningGroup));
  EXPECT_FALSE(Shown(done, ClanBuildingItem::IdleGroup));
  EXPECT_FALSE(Shown(done, ClanBuildingItem::LimitLabel));
  EXPECT_TRUE(Text(done, ClanBuildingItem::TroopsLabel).empty());
  EXPECT_EQ(Text(*view->RefData(), View::ProsperityLabel), "860");
}

// The city is titled by its point's name alone: text 22817, which the title's pattern would name,
// is the mounts' "Ridden by {0}", and the city would read "Ridden by Xuchang".
TEST_F(ClanCityTest, TheCityIsTitledByItsPointsNameAlone) {
  // The text is put in place on purpose: without it, a title built from the pattern could not be
  // recognised by its wrong words.
  SetText(22817, "Ridden by {0}");
  PushBuildings({Building(5, 0, 1)});
  EXPECT_EQ(Text(*view->RefData(), View::TitleLabel), "Xuchang");
}

TEST_F(ClanCityTest, AReusedCellWithoutTimeLeftStopsTheOldCountdown) {
  PushBuildings({Building(5, 0, 100)});
  // Held across the second push to look at the very cell that ran the first countdown.
  Ref<ClanBuildingItem> cell = view->clanBuildingItems[0];
  PushBuildings({Building(5, 0, 0)});
  // After 2.2 seconds a countdown from 100 would still have more than a minute and a half to show,
  // so an empty label means it was stopped and did not simply run out.
  Step(1.1);
  Step(1.1);
  EXPECT_TRUE(Text(*cell->RefData(), ClanBuildingItem::CountdownLabel).empty());
  // A list without buildings still describes the city.
  auto answer = MakePtr<VTQ_ClanBuildingResponse>();
  answer->SetRespType(View::BuildingsAnswer);
  answer->SetTroopsNumber(4);
  PushAnswer(answer);
  EXPECT_EQ(Text(*view->RefData(), View::TroopsLabel), "4");
}

TEST_F(ClanCityTest, TheDetailOpensOnATapAndSendsOnlyForBuildingsThatTakeSupplies) {
  // Among states 0, 2 and -1, it is state 0 alone that leaves the transport button enabled.
  PushBuildings({Building(5, 0), Building(6, 2), Building(8, -1)});
  struct Case {
    int index;
    ui::VTUITriggerState state;
  };
  for (const Case& c :
       {Case{0, ui::VTUITriggerState::Normal}, Case{1, ui::VTUITriggerState::ShowButDisable},
        Case{2, ui::VTUITriggerState::ShowButDisable}}) {
    Ref<ClanBuildingItem> cell;
    for (const auto& item : view->clanBuildingItems) {
      // `index` is a case number and not a place in the list: the cells are sorted by state, so
      // the building is found by its id, 5, 6 or 8.
      if (item->VTThriftData()->Build_id() == (c.index == 0 ? 5 : c.index == 1 ? 6 : 8))
        cell = item;
    }
    view->OnItemClick(cell);
    Step();
    ASSERT_TRUE(view->clanBuildingDetailPanel);
    auto trigger = view->clanBuildingDetailPanel->RefData()->GetEngineElement<ui::VTUIEventTrigger>(
        ClanBuildingDetailPanel::TransportButton);
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->State(), c.state) << c.index;
  }
  // Sorted by state, the cells are 8 (-1), 5 (0) and 6 (2), so place 1 is building 5, the one that
  // takes supplies.
  view->OnItemClick(view->clanBuildingItems[1]);
  view->clanBuildingDetailPanel->Transport();
  // Exactly one request: opening the details in the loop above must not have sent any.
  ASSERT_EQ(Sent(ClanBuildingDetailPanel::kTransportReq).size(), 1u);
  EXPECT_EQ(Sent(ClanBuildingDetailPanel::kTransportReq)[0]->Build_id(), 5);
  EXPECT_EQ(Sent(ClanBuildingDetailPanel::kTransportReq)[0]->Point_id(), kPoint);
}

// The detail shows the build's progress as far as there is any, and its well only with lines.
TEST_F(ClanCityTest, TheDetailShowsProgressAndADescriptionWellOnlyWhenThereIsOne) {
  Ptr<ClanBuilding> described = Building(5, 0, 0, 3, 10);
  described->SetDesc(List<protocol::String>({protocol::String("Stores grain.")}));
  Ptr<ClanBuilding> bare = Building(6, 0, 0, 0, 0);
  PushBuildings({described, bare});
  struct Case {
    int32_t id;
    float fill;
    bool well;
  };
  // 3 of 10 fills the slider to 0.3. Building 6 has a total of 0, where the share cannot be had by
  // division and must come out as 0.
  for (const Case& c : {Case{5, 0.3f, true}, Case{6, 0.0f, false}}) {
    SCOPED_TRACE(c.id);
    for (const auto& item : view->clanBuildingItems) {
      if (item->VTThriftData()->Build_id() == c.id) view->OnItemClick(item);
    }
    Step();
    ASSERT_TRUE(view->clanBuildingDetailPanel);
    auto& table = *view->clanBuildingDetailPanel->RefData();
    EXPECT_NEAR(
        ui::VTRefDataExtension::GetSliderValue(table, ClanBuildingDetailPanel::ProgressSlider),
        c.fill, 1e-4);
    // The last argument is the opposite of the expected result, so a call that merely handed it
    // back would fail the check.
    EXPECT_EQ(core::VTRefDataBaseExtension::GetVisible(table, ClanBuildingDetailPanel::DescScroll,
                                                       !c.well),
              c.well);
    if (!c.well) {
      const std::string* figures =
          ui::VTRefDataExtension::GetText(table, ClanBuildingDetailPanel::ProgressLabel);
      EXPECT_TRUE(!figures || figures->empty()) << "no figures for nothing to build";
    }
  }
}

TEST_F(ClanCityTest, TheRankingShowsTheTopTenAndThePlayersOwnRowEvenFarBelowAndANewOneReplacesIt) {
  // Pushes twelve rows with the player in the twelfth. The list stops at ten, so the player's row
  // can appear only through the separate own row.
  auto ranking = [&](const char* ownValue) {
    auto tops = List<Ptr<TopPlayerResponse>>::Make();
    for (int32_t rank = 1; rank <= 12; ++rank) {
      auto row = MakePtr<TopPlayerResponse>();
      row->SetTop_id(rank);
      row->SetUser_id(rank == 12 ? kMe : 2000 + rank);
      row->SetUser_name("Cao [Wei]");
      row->SetTop_name(rank == 12 ? ownValue : "100");
      tops.Add(row);
    }
    auto answer = MakePtr<VTQ_ClanBuildingResponse>();
    answer->SetRespType(View::RankAnswer);
    answer->SetTops(tops);
    PushAnswer(answer);
  };
  // Searches the mount's children instead of asking the view for its panel, so an old panel left
  // beside the new one would be counted too.
  auto openPanels = [&] {
    std::vector<Ref<ClanBuildingRankListPanel>> panels;
    engine::Transform& mount = *view->RefData()->GetEngineElementTransform(View::RankMount);
    for (int i = 0; i < mount.ChildCount(); ++i) {
      if (auto panel = mount.GetChild(i).Object().GetComponent<ClanBuildingRankListPanel>()) {
        panels.push_back(panel);
      }
    }
    return panels;
  };
  ranking("30");
  std::vector<Ref<ClanBuildingRankListPanel>> panels = openPanels();
  ASSERT_EQ(panels.size(), 1u);
  int shown = 0;
  // Adds up booleans: cells may exist without being shown, and just the active ones count towards
  // the ten.
  for (const auto& item : panels[0]->clanBuildingRankItems) shown += item->Object().ActiveSelf();
  EXPECT_EQ(shown, 10);
  EXPECT_TRUE(Shown(*panels[0]->RefData(), ClanBuildingRankListPanel::OwnRow));
  // The name holds square brackets, which have to reach the label as they are and not be taken for
  // text markup.
  EXPECT_EQ(Text(*panels[0]->RefData()->GetEngineElement<core::IVTRefData>(
                     ClanBuildingRankListPanel::OwnRow),
                 ClanBuildingRankItem::NameLabel),
            "Cao [Wei]");
  // A second ranking replaces the open one; a player who gave nothing has no own row.
  ranking("0");
  // Gives the replaced panel frames in which to leave the mount before the panels are counted
  // again.
  StepFrames(2);
  panels = openPanels();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_FALSE(Shown(*panels[0]->RefData(), ClanBuildingRankListPanel::OwnRow));
}

TEST_F(ClanCityTest, TransportListsMannedTroopsAvailableFirstAndWeakestFirst) {
  // The five troops differ in state, strength and formation, so that each reason to leave one out
  // or to move it down the list occurs once.
  Ref<ClanTransportTroopPanel> panel = OpenTransport({
      Troop(1, 0, 900, {0, 0, -1, -1}),  // no general: not listed
      Troop(2, 2, 100, {5, 0, -1, -1}),  // busy
      Troop(3, 5, 800, {5, 0, -1, -1}),
      Troop(4, 3, 300, {5, 0, -1}),  // three empty slots of three: listed
      Troop(5, 0, 50, {}),           // no formation: not listed
  });
  ASSERT_TRUE(panel);
  // Troop 2 is the weakest at 100 yet comes last because it is busy. Among the available ones, 300
  // stands before 800.
  EXPECT_EQ(ListedTroops(*panel), (std::vector<int32_t>{4, 3, 2}));
  // Picking all skips the busy troop and never picks twice.
  panel->OnFunction(ClanTransportTroopPanel::PickAllCode);
  panel->OnFunction(ClanTransportTroopPanel::PickAllCode);
  EXPECT_EQ(std::vector<int32_t>(panel->cacheTroops.begin(), panel->cacheTroops.end()),
            (std::vector<int32_t>{4, 3}));
  // Two troops picked at a delivery cost of 50 each.
  EXPECT_EQ(Text(*panel->RefData(), ClanTransportTroopPanel::CostLabel), "100");
  // The first cell is troop 4, so troop 3 alone stays picked and is the one sent.
  panel->OnMinus(panel->items[0]);
  EXPECT_EQ(Text(*panel->RefData(), ClanTransportTroopPanel::CostLabel), "50");
  panel->OnFunction(ClanTransportTroopPanel::SendCode);
  ASSERT_EQ(Sent(ClanTransportTroopPanel::kDeliverReq).size(), 1u);
  const auto& sent = *Sent(ClanTransportTroopPanel::kDeliverReq)[0];
  EXPECT_EQ(std::vector<int32_t>(sent.Troop_ids().begin(), sent.Troop_ids().end()),
            (std::vector<int32_t>{3}));
  // Sent straight from this panel, a delivery carries the number 0; a number above that comes from
  // the number panel, as in the test of its bounds.
  EXPECT_EQ(sent.Deliver_number(), 0);
}

TEST_F(ClanCityTest, NothingPickedSendsNothing) {
  // The troop is available and could be picked, so the refusals below come from the empty
  // selection and not from an empty list.
  Ref<ClanTransportTroopPanel> panel = OpenTransport({Troop(3, 5, 800, {5, 0, -1, -1})});
  panel->OnFunction(ClanTransportTroopPanel::SendCode);
  panel->OnFunction(ClanTransportTroopPanel::NumberCode);
  // Lets a frame pass so that a number panel would have had time to appear before its absence is
  // checked.
  Step();
  EXPECT_TRUE(Sent(ClanTransportTroopPanel::kDeliverReq).empty());
  EXPECT_FALSE(panel->Object().GetComponentInChildren<ClanTransportTroopInputPanel>());
}

TEST_F(ClanCityTest, TheNumberOfDeliveriesStaysBetweenTwoAndTheMostAndShowsWhatIsSent) {
  Ref<ClanTransportTroopPanel> panel = OpenTransport({Troop(3, 5, 800, {5, 0, -1, -1})});
  // The number panel opens only with a troop picked, so this has to come before NumberCode.
  panel->OnFunction(ClanTransportTroopPanel::PickAllCode);
  panel->OnFunction(ClanTransportTroopPanel::NumberCode);
  Step();
  Ref<ClanTransportTroopInputPanel> number =
      panel->Object().GetComponentInChildren<ClanTransportTroopInputPanel>();
  ASSERT_TRUE(number);
  core::IVTRefData& table = *number->RefData();
  auto input = [&] { return *VTRefDataExtension::GetInputValue(table, number->NumberInput); };
  // Sets the text and then calls the handler, which makes it a confirmed entry. Setting the text
  // alone leaves it unconfirmed, and the end of this test depends on that difference.
  auto type = [&](const char* text) {
    VTRefDataExtension::SetInputValue(table, number->NumberInput, text);
    number->OnInput();
  };
  EXPECT_EQ(input(), "2");
  // One troop at 50 for the two deliveries the panel starts with.
  EXPECT_EQ(Text(table, ClanTransportTroopInputPanel::CostLabel), "100");
  number->OnFunction(ClanTransportTroopInputPanel::MinusCode);
  EXPECT_EQ(number->numberValue, 2);
  EXPECT_EQ(input(), "2");
  // Five presses from 2 would reach 7; the limit of 5 set in the fixture holds.
  for (int i = 0; i < 5; ++i) number->OnFunction(ClanTransportTroopInputPanel::PlusCode);
  EXPECT_EQ(number->numberValue, 5);
  // A refused entry restores the last good number and is not moved to the nearest bound: typing 1
  // brings back 5, not 2.
  for (const char* refused : {"9", "1", "-3", "x"}) {
    type(refused);
    EXPECT_EQ(input(), "5") << refused;
  }
  type("3");
  EXPECT_EQ(number->numberValue, 3);
  EXPECT_EQ(Text(table, ClanTransportTroopInputPanel::ForcesLabel), "300");
  // A number typed but not confirmed is checked before it goes.
  VTRefDataExtension::SetInputValue(table, number->NumberInput, "8");
  number->OnFunction(ClanTransportTroopInputPanel::SendCode);
  ASSERT_EQ(Sent(ClanTransportTroopPanel::kDeliverReq).size(), 1u);
  // 8 is above the limit, so what goes out is 3, the last number accepted.
  EXPECT_EQ(Sent(ClanTransportTroopPanel::kDeliverReq)[0]->Deliver_number(), 3);
}

TEST_F(ClanCityTest, WithoutAMostNothingCanBeSentAndADeliveryClosesTheCity) {
  // Has to come before the panel opens, as it replaces the 5 from the fixture.
  SetI32(ClanTransportTroopPanel::kMaxDeliveries, 0);
  Ref<ClanTransportTroopPanel> panel = OpenTransport({Troop(3, 5, 800, {5, 0, -1, -1})});
  panel->OnFunction(ClanTransportTroopPanel::PickAllCode);
  panel->OnFunction(ClanTransportTroopPanel::NumberCode);
  Step();
  Ref<ClanTransportTroopInputPanel> number =
      panel->Object().GetComponentInChildren<ClanTransportTroopInputPanel>();
  // The number panel still opens without a limit; it is the sending that must be blocked.
  ASSERT_TRUE(number);
  // Both ways of raising the number are tried before sending, since neither may turn a limit of 0
  // into something that can be sent.
  number->OnFunction(ClanTransportTroopInputPanel::PlusCode);
  number->OnFunction(ClanTransportTroopInputPanel::MaxCode);
  number->OnFunction(ClanTransportTroopInputPanel::SendCode);
  EXPECT_TRUE(Sent(ClanTransportTroopPanel::kDeliverReq).empty());

  auto delivered = MakePtr<VTQ_ClanBuildingResponse>();
  delivered->SetRespType(View::DeliveredAnswer);
  PushAnswer(delivered);
  // The close takes effect over the following frames, after which the reference to the view reads
  // as false.
  StepFrames(3);
  EXPECT_FALSE(view);
}

}  // namespace
}  // namespace vt::clan
