#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/formation_install.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/world_map/satrap/defend_troops_item.h"
#include "features/world_map/satrap/garrison_formation.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/satrap/world_view.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/world_map_install.h"
#include "net/request_factory.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::world_map {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_WorldMapRequest;
using messages::VTQ_WorldMapResponse;
using messages::WorldMapResponse;
using View = WorldView;
using CityRow = WorldDungeonItem;

// The player attribute that holds each kind of cost.
constexpr int32_t kCurrencyOfKind = 100018;

Ptr<WorldMapResponse> City(int32_t id, int8_t state, int32_t satrap = 0) {
  auto city = MakePtr<WorldMapResponse>();
  city->SetDungeon_id(id);
  city->SetDungeon_name("City " + std::to_string(id));
  city->SetLevel(2);
  city->SetState(state);
  city->SetGeneral_id(satrap);
  city->SetGeneral_icon(satrap);
  city->SetGeneral_name(satrap ? "General" : "");
  auto coins = MakePtr<messages::VTQ_ResourceResponse>();
  coins->SetType(2);
  coins->SetNum(10);
  coins->SetExpandStr("1:1");
  city->SetOutputResourceList(List<Ptr<messages::VTQ_ResourceResponse>>({coins}));
  return city;
}

Ptr<VTQ_WorldMapResponse> Reply(int8_t respType, std::vector<Ptr<WorldMapResponse>> cities) {
  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(respType);
  reply->SetWorldMapResponseList(List<Ptr<WorldMapResponse>>(std::move(cities)));
  return reply;
}

// The list of satrap cities from its packed template, with four garrison seats a city and three
// generals to appoint from.
class WorldViewTest : public vt::testing::FeatureTest {
 protected:
  WorldViewTest() {
    InstallResponseCases();
    army::InstallFormation(Scene().Registry());
    View::Describe(Scene().Registry());
    // The cards, the panel and the seats are the satrap city screen's parts.
    SatrapNewView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetAttribute(PlayerAttribute::max_embattle_count, 4);
    SetText(CityRow::kLevelText, "Level {0}");
    SetText(View::kOccupiedText, "An invader holds this city.");
    auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    for (int k = 1; k <= 3; ++k) {
      auto g = MakePtr<messages::VTQ_GeneralResponse>();
      g->SetGeneral_id(190000 + k);
      g->SetName("General " + std::to_string(k));
      g->SetIcon(190000 + k);
      g->SetPotential(k);
      g->SetState(0);
      generals.Add(g);
    }
    state::GeneralMgr::Instance()->Init(generals);
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      FeatureTest::Row(View::kSceneId, {ResponseId::WorldMap})));
    StepFrames(2);
  }
  ~WorldViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    UninstallResponseCases();
    VTConquerCtrl::Instance()->OnSingletonReset();
  }
  void Send(const Ptr<VTQ_WorldMapResponse>& reply) {
    Push(ResponseId::WorldMap, reply);
    StepFrames(3);
  }
  bool Shown(const Ref<CityRow>& row, int id) {
    return VTRefDataBaseExtension::GetVisible(*row->RefData(), id, true);
  }
  std::vector<Ptr<VTQ_WorldMapRequest>> Sent(int8_t op) {
    std::vector<Ptr<VTQ_WorldMapRequest>> found;
    for (const auto& r : Requests<VTQ_WorldMapRequest>(RequestId::WorldMap))
      if (r->ReqType() == op) found.push_back(r);
    return found;
  }
  std::vector<int32_t> RowIds() {
    std::vector<int32_t> ids;
    for (const auto& row : view->Rows())
      if (row && row->Object().ActiveSelf()) ids.push_back(row->selectDungeonId);
    return ids;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
  vt::testing::AllowLoggedErrors portraits;
};

// The cities reply: rows by city id, the kept list replaced, a city not yet his shown by name
// only, and a garrison of two generals on four seats.
TEST_F(WorldViewTest, TheCitiesReplyListsEachCityWithItsSeats) {
  ASSERT_TRUE(view);
  auto garrisoned = City(2, 2, 190001);
  auto troops = MakePtr<messages::WorldMapTroops>();
  troops->SetGeneral_site(Map<int32_t, int32_t>({{0, 190002}, {1, 0}, {2, 190003}}));
  garrisoned->SetWorldMapTroops(troops);
  auto reply = Reply(View::OwnCities, {City(5, 0), garrisoned, City(3, 1)});
  Send(reply);
  EXPECT_EQ(RowIds(), (std::vector<int32_t>{2, 3, 5}));
  EXPECT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList().Count(), 3);
  EXPECT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList()[0]->Dungeon_id(), 2);

  const Ref<CityRow> own = view->Rows()[0];
  ASSERT_EQ(own->Seats().size(), 4u);
  int filled = 0;
  for (const auto& seat : own->Seats()) filled += seat->VTThriftData() ? 1 : 0;
  EXPECT_EQ(filled, 2);
  EXPECT_TRUE(Shown(own, CityRow::SatrapPortrait));
  EXPECT_FALSE(Shown(own, CityRow::NoSatrap));

  const Ref<CityRow> notYet = view->Rows()[2];
  EXPECT_FALSE(Shown(notYet, CityRow::OwnContent));
  EXPECT_TRUE(Shown(notYet, CityRow::OtherContent));
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*notYet->RefData(), CityRow::OtherName), "City 5");
  // A city not yet his cannot be upgraded: its row keeps the key grey and shows no cost.
  // Nor does its caption show over an empty place.
  auto costCaptionShown = [this] {
    for (const Ref<ui::UILabel>& label : view->Object().GetComponentsInChildren<ui::UILabel>())
      if (label->text() == "Cost") return true;
    return false;
  };
  notYet->_OnFunction(CityRow::SelectKey);
  EXPECT_EQ(view->currentSelectId, 5);
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*view->RefData(), View::CostMount, true));
  EXPECT_FALSE(costCaptionShown());
  own->_OnFunction(CityRow::SelectKey);
  EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(*view->RefData(), View::CostMount, true));
  EXPECT_TRUE(costCaptionShown());
}

// A seat of a city an invader holds refuses the garrison; a seat of his own city opens the
// garrison dialog, for that city.
TEST_F(WorldViewTest, AnOccupiedCitysSeatRefusesTheGarrisonAndAnOwnCitysSeatOpensIt) {
  ASSERT_TRUE(view);
  SetText(CityRow::kOccupiedGarrisonText, "An invader holds this garrison.");
  Send(Reply(View::OwnCities, {City(2, 2, 190001), City(4, 3, 190002)}));
  ASSERT_EQ(RowIds(), (std::vector<int32_t>{2, 4}));
  auto opened = [this] {
    const auto& loads = openableScreens->loads;
    return std::count(loads.begin(), loads.end(), GarrisonFormation::kSceneId);
  };
  auto refused = [] {
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      if (auto w = PtrCast<messages::WarningResponse>(item->data)) {
        if (w->WarningContent().Str() == "An invader holds this garrison.") return true;
      }
    }
    return false;
  };
  ASSERT_FALSE(view->Rows()[1]->Seats().empty());
  view->Rows()[1]->Seats()[0]->_OnFunction(DefendTroopsItem::AddKey);
  Step();
  EXPECT_TRUE(refused());
  EXPECT_EQ(opened(), 0);

  view->Rows()[0]->Seats()[0]->_OnFunction(DefendTroopsItem::AddKey);
  Step();
  EXPECT_EQ(opened(), 1);
}

// From the list of satrap cities the garrison dialog stays open after a save: the list shows the
// saved seats beside it.
TEST_F(WorldViewTest, TheGarrisonDialogOfTheListStaysOpenAfterASave) {
  ASSERT_TRUE(view);
  Openable(GarrisonFormation::kSceneId, [this] {
    OpenTemplate(GarrisonFormation::kSceneId,
                 vt::testing::PackedTemplate(GarrisonFormation::kSceneId));
  });
  Send(Reply(View::OwnCities, {City(2, 2, 190001)}));
  ASSERT_FALSE(view->Rows().empty());
  view->Rows()[0]->Seats()[0]->_OnFunction(DefendTroopsItem::AddKey);
  StepFrames(3);
  Ref<ui::VTSceneViewerCore> dialog = TopScreen();
  ASSERT_TRUE(dialog);
  ASSERT_EQ(dialog->SceneId(), GarrisonFormation::kSceneId);
  dialog->_OnFunction(army::MultiEmbattleView::SaveKey);
  StepFrames(3);
  EXPECT_EQ(Sent(GarrisonFormation::kSaveGarrison).size(), 1u);
  EXPECT_TRUE(dialog) << "the dialog is still there";
  EXPECT_EQ(TopScreen(), dialog);
}

// A count of seats beyond any garrison's (the satrap screen's "not told yet", when its list is
// opened before its city's answer) lays out the most a garrison has, not one seat per integer.
TEST_F(WorldViewTest, ASeatCountBeyondAnyGarrisonsLaysOutTheMostAGarrisonHas) {
  ASSERT_TRUE(view);
  view->EmbattleCount = std::numeric_limits<int32_t>::max();
  Send(Reply(View::OwnCities, {City(2, 2, 190001)}));
  ASSERT_FALSE(view->Rows().empty());
  EXPECT_EQ(view->Rows()[0]->Seats().size(), static_cast<size_t>(kMostGarrisonSeats));
}

// Appointing: refused for an occupied city; otherwise the panel, a card and Confirm send the
// city and the general; the answer asks for the cities again and tells the other screens.
TEST_F(WorldViewTest, ASatrapIsAppointedFromTheCards) {
  Send(Reply(View::OwnCities, {City(1, 1), City(2, 3)}));
  StepFrames(3);
  ASSERT_EQ(view->Cards().size(), 3u);
  view->Rows()[1]->_OnFunction(CityRow::SatrapKey);
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*view->RefData(), View::ListMount, true));

  view->Rows()[0]->_OnFunction(CityRow::SatrapKey);
  EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(*view->RefData(), View::ListMount, true));
  // The strongest general comes first.
  Ref<SatrapGeneralItem> card = view->Cards()[0];
  EXPECT_EQ(card->GeneralId(), 190003);
  card->OnAppoint();
  int changed = 0;
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::UPDATE_SATRAP_REFRESH,
      Unbound<Ptr<app::OutEventParam>(const Ptr<app::InputEventParam>&)>(
          [&changed](const Ptr<app::InputEventParam>&) -> Ptr<app::OutEventParam> {
            ++changed;
            return nullptr;
          }));
  view->Panel()->_OnFunction(SatrapNewList::ConfirmKey);
  ASSERT_EQ(Sent(View::AppointRequest).size(), 1u);
  EXPECT_EQ(Sent(View::AppointRequest)[0]->Dungeon_id(), 1);
  EXPECT_EQ(Sent(View::AppointRequest)[0]->General_id(), 190003);
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*view->RefData(), View::ListMount, true));

  const size_t asked = Sent(View::OwnCitiesRequest).size();
  Send(Reply(View::SatrapAppointed, {City(1, 1, 190003)}));
  EXPECT_EQ(Sent(View::OwnCitiesRequest).size(), asked + 1);
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(Shown(view->Rows()[0], CityRow::SatrapPortrait));
}

// A garrison reply keeps the occupied city the reply leaves out, sorted in, and lists each city
// once.
TEST_F(WorldViewTest, AGarrisonReplyKeepsTheOccupiedCitiesOnce) {
  Send(Reply(View::OwnCities, {City(1, 1), City(7, 3), City(4, 1)}));
  Send(Reply(View::GarrisonSaved, {City(4, 2), City(1, 2)}));
  EXPECT_EQ(RowIds(), (std::vector<int32_t>{1, 4, 7}));
  EXPECT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList().Count(), 3);
  Send(Reply(View::GarrisonSaved, {City(7, 3), City(1, 2)}));
  EXPECT_EQ(RowIds(), (std::vector<int32_t>{1, 7}));
}

// An upgrade reply for the chosen city moves the kept city and the row's level; without a
// chosen row it is ignored.
TEST_F(WorldViewTest, AnUpgradeReplyMovesTheChosenCity) {
  Send(Reply(View::OwnCities, {City(1, 1), City(2, 1)}));
  auto up = City(2, 1);
  up->SetLevel(3);
  Send(Reply(View::Upgraded, {up}));
  EXPECT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList()[1]->Level(), 2);

  view->Rows()[1]->_OnFunction(CityRow::SelectKey);
  view->OnClickWorldViewUpgrade();
  view->OnReleaseWorldViewUpgrade();
  ASSERT_EQ(Sent(View::UpgradeRequest).size(), 1u);
  EXPECT_EQ(Sent(View::UpgradeRequest)[0]->Dungeon_id(), 2);
  Send(Reply(View::Upgraded, {up}));
  EXPECT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList()[1]->Level(), 3);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->Rows()[1]->RefData(), CityRow::LevelLabel),
            "Level 3");
}

// The scripted peer's cities: an upgrade priced in coins is met by the player's coins, not his
// gold, so the chosen city's cost is not shown short and Upgrade can be pressed.
TEST_F(WorldViewTest, ACoinCostIsMetByThePlayersCoins) {
  // As shipped: a cost of kind 1 is paid in coins, of kind 2 in gold.
  SetI32Dict(kCurrencyOfKind, {{1, static_cast<int32_t>(PlayerAttribute::money)},
                               {2, static_cast<int32_t>(PlayerAttribute::gold)}});
  SetAttribute(PlayerAttribute::money, 125000);
  SetAttribute(PlayerAttribute::gold, 480);
  UseScenario("world_view.json");
  net::RequestFactory::SendVTQ_WorldMapCommonRequest(View::OwnCitiesRequest);
  AnswerSent();
  StepFrames(3);
  auto row = [&](int32_t city) {
    for (const auto& r : view->Rows())
      if (r && r->selectDungeonId == city) return r;
    return Ref<CityRow>();
  };
  // Wancheng is the player's to upgrade; Luoyang, held by an invader, cannot be upgraded.
  Ref<CityRow> wancheng = row(3);
  ASSERT_TRUE(wancheng);
  wancheng->_OnFunction(CityRow::SelectKey);
  StepFrames(5);

  auto cells = view->GetSceneObject()->GetComponentsInChildren<ui::ItemCellView>(false);
  int costs = 0;
  for (const auto& cell : cells) {
    if (cell->ItemNumReq() <= 0) continue;
    ++costs;
    EXPECT_FALSE(cell->IsLess()) << cell->ItemNum() << " of " << cell->ItemNumReq();
  }
  EXPECT_EQ(costs, 1);
  auto upgrade = view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(View::UpgradeButton);
  ASSERT_TRUE(upgrade);
  EXPECT_EQ(upgrade->State(), ui::VTUITriggerState::Normal);

  Ref<CityRow> luoyang = row(2);
  ASSERT_TRUE(luoyang);
  luoyang->_OnFunction(CityRow::SelectKey);
  StepFrames(5);
  EXPECT_EQ(upgrade->State(), ui::VTUITriggerState::ShowButDisable);
}

}  // namespace
}  // namespace vt::world_map
