#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/clan/city/clan_city_construct_view.h"
#include "features/clan/officials/clan_fight_leader_info_view.h"
#include "features/clan/officials/clan_fight_leader_view.h"
#include "features/clan/overview/clan_fight_clan_new_view.h"
#include "features/clan/sponsor/clan_sponsor_view.h"
#include "features/clan/sponsor/sponsor_panels.h"
#include "features/clan/team_dungeon/duplicate_main_view.h"
#include "features/clan/team_dungeon/duplicate_room_view.h"
#include "features/clan_fight/battle/clan_fight_battle_line_view.h"
#include "features/clan_fight/battle/clan_fight_battle_troop_item.h"
#include "features/clan_fight/battle/clan_fight_battle_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/map/clan_fight_point_menu.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/hint_log.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::clan {
namespace {

using testing::HubRoad;
// The HUD's clan war button, and the map's clan button.
constexpr int32_t kClanWarFunction = 101320;
constexpr int kMapClanButton = 19;
constexpr int kClanFightRequest = 189;
constexpr int kForcesRequest = 251;
constexpr int kCopyRequest = 209;
constexpr int kClanBuildingRequest = 257;
// The dialog host.
constexpr int kDialogHost = 50002;

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

// The clan-fight map, from the HUD.
Ref<clan_fight::ClanFightMapView> EnterTheMap(HubRoad& road) {
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  EXPECT_TRUE(road.TapHudFunction(kClanWarFunction));
  EXPECT_TRUE(journey.WaitUntilScreen(clan_fight::ClanFightMapView::kSceneId, 20.0));
  journey.Settle(6.0);
  return Top<clan_fight::ClanFightMapView>();
}

// The map's clan button opens the overview with its forces; a lord who holds no cabinet seat
// is told that only the head of the cabinet manages alliances, and nothing is proposed.
TEST(ClanJourney, TheClanButtonOpensTheOverviewWhereALordWithoutASeatProposesNoAlliance) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<clan_fight::ClanFightMapView> map = EnterTheMap(road);
  ASSERT_TRUE(map);
  journey.TapObject(map->RefData()->GetEngineElementSceneObject(kMapClanButton));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightClanNewView::kSceneId, 20.0));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kForcesRequest, R"({"ReqType": 0})"); }));
  Ref<ClanFightClanNewView> overview;
  ASSERT_TRUE(journey.WaitUntil([&] {
    overview = Top<ClanFightClanNewView>();
    return overview && overview->bindData.size() == 3;
  }));
  journey.Settle(1.0);
  testing::HintLog hints;
  journey.Tap(ClanFightClanNewView::FirstClanNode);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return hints.Heard("Only the head of the cabinet may manage alliances.");
  })) << hints.Last();
  journey.Settle(1.0);
  EXPECT_NE(journey.TopSceneId(), kDialogHost) << "a lord without a seat is asked to propose";
  EXPECT_FALSE(road.GamePeerSaw(kClanFightRequest, R"({"ReqType": 10})"));

  // The forces' filters are tabs: the one pressed shows itself chosen, the others not.
  Ref<engine::SceneObject> rebels =
      overview->RefData()->GetEngineElementSceneObject(ClanFightClanNewView::FirstFlagFilter);
  ASSERT_TRUE(rebels && rebels->GetTransform().Parent());
  engine::Transform& filters = *rebels->GetTransform().Parent();
  auto chosen = [&] {
    std::vector<bool> tabs;
    for (int i = 0; i < filters.ChildCount(); ++i) {
      Ref<ui::UIToggle> tab = filters.GetChild(i).Object().GetComponent<ui::UIToggle>();
      tabs.push_back(tab && tab->value());
    }
    return tabs;
  };
  EXPECT_EQ(chosen(), (std::vector<bool>{true, false, false, false})) << "All starts chosen";
  journey.Tap(ClanFightClanNewView::FirstFlagFilter);
  journey.Settle(0.5);
  EXPECT_EQ(chosen(), (std::vector<bool>{false, true, false, false}));
  // The tab filters the list: each flag's tab keeps the forces under that flag only.
  auto shown = [&] {
    std::vector<int32_t> ids;
    for (const auto& [cell, forces] : overview->bindData) {
      if (cell && forces && cell->Object().ActiveInHierarchy()) ids.push_back(forces->Id());
    }
    return ids;
  };
  EXPECT_EQ(shown(), (std::vector<int32_t>{4, 6}));
  journey.Tap(ClanFightClanNewView::SecondFlagFilter);
  journey.Settle(0.5);
  EXPECT_EQ(shown(), (std::vector<int32_t>{5}));
  // "Others" leaves out both flags' forces; "All" brings every one back.
  journey.TapObject(Ref<engine::SceneObject>(&filters.GetChild(3).Object()));
  journey.Settle(0.5);
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(overview->RefData()
                  ->GetEngineElementSceneObject(ClanFightClanNewView::ForcesEmptyLabel)
                  ->ActiveSelf());
  journey.TapObject(Ref<engine::SceneObject>(&filters.GetChild(0).Object()));
  journey.Settle(0.5);
  EXPECT_EQ(shown().size(), 3u);
}

// A forces cell of the overview opens its sponsorship; on the donation tab the player donates
// tenfold, and the server's answers raise the forces' strength bar.
TEST(ClanJourney, ATenfoldDonationOnASponsorshipRaisesTheForcesStrength) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<clan_fight::ClanFightMapView> map = EnterTheMap(road);
  ASSERT_TRUE(map);
  journey.TapObject(map->RefData()->GetEngineElementSceneObject(kMapClanButton));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightClanNewView::kSceneId, 20.0));
  Ref<ClanFightClanNewView> overview;
  ASSERT_TRUE(journey.WaitUntil([&] {
    overview = Top<ClanFightClanNewView>();
    return overview && overview->bindData.size() == 3;
  }));
  journey.Settle(1.0);
  journey.TapObject(Ref<engine::SceneObject>(&overview->bindData[0].first->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanSponsorView::kSceneId, 20.0));
  Ref<ClanSponsorView> sponsor;
  ASSERT_TRUE(journey.WaitUntil([&] {
    sponsor = Top<ClanSponsorView>();
    // The information tab, two donations and the errands.
    return sponsor && sponsor->Toggles().size() == 4 && sponsor->CurrentTab();
  }));
  journey.Settle(1.0);
  journey.TapObject(Ref<engine::SceneObject>(&sponsor->Toggles()[1]->Object()));
  Ref<engine::SceneObject> panel =
      sponsor->RefData()->GetEngineElementSceneObject(SponsorDonationPanel::kElementId);
  ASSERT_TRUE(journey.WaitUntil([&] { return panel->ActiveInHierarchy(); }));
  EXPECT_EQ(journey.TextIn(panel, SponsorDonationPanel::StrengthLabel), "2100/4000");
  journey.TapIn(panel, SponsorDonationPanel::TenfoldButton);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return journey.TextIn(panel, SponsorDonationPanel::AmountLabel) == "5000"; }));
  journey.TapIn(panel, SponsorDonationPanel::SendButton);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kForcesRequest,
                            R"({"ReqType": 1, "Forces_id": 4, "EventId": 31, "Ischecked": true})");
  }));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return journey.TextIn(panel, SponsorDonationPanel::StrengthLabel) == "2600/4000"; }));
}

// The map's dungeon opens the hall; the player's room asks for its fight, which opens the point
// battle; leaving it brings the hall back.
TEST(ClanJourney, ARoomReachesItsFightFromTheHallAndLeavingReopensTheHall) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(EnterTheMap(road));
  clan_fight::ClanFightCtrl::Instance()->OpenClanDungeonView();
  ASSERT_TRUE(journey.WaitUntilScreen(DuplicateMainView::kSceneId, 20.0));
  Ref<DuplicateMainView> hall;
  ASSERT_TRUE(journey.WaitUntil([&] {
    hall = Top<DuplicateMainView>();
    return hall && hall->list.size() == 1;
  }));
  journey.Settle(1.0);
  journey.TapObject(Ref<engine::SceneObject>(&hall->list[0]->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(DuplicateRoomView::kSceneId, 20.0));
  Ref<DuplicateRoomView> room = Top<DuplicateRoomView>();
  ASSERT_TRUE(room);
  journey.Settle(1.0);
  journey.TapIn(room->RefData()->GetEngineElementSceneObject(DuplicateRoomView::WaitPanel),
                DuplicateWaitPanel::FightButton);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kCopyRequest, R"({"ReqType": 10, "InstanceId": 501})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(clan_fight::ClanFightBattleView::kSceneId, 20.0));
  Ref<clan_fight::ClanFightBattleView> battle = Top<clan_fight::ClanFightBattleView>();
  ASSERT_TRUE(battle);
  // The dungeon's defender stands in the battle line against the room's troop, drawn as a
  // fighter, not only counted.
  EXPECT_TRUE(journey.WaitUntil([&] {
    Ref<clan_fight::ClanFightBattleLineView> line = battle->GetBattleLine(1);
    if (!line) return false;
    for (const auto& cell : line->defenders) {
      if (cell && cell->IsShown() && cell->VTThriftData()) return true;
    }
    return false;
  }));
  Ptr<clan_fight::ClanFightCtrl> ctrl = clan_fight::ClanFightCtrl::Instance();
  ASSERT_TRUE(ctrl->onExitDungeon && ctrl->onJoinDungeon);
  ctrl->onExitDungeon(ctrl->battleInstanceId);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kCopyRequest, R"({"ReqType": 13, "InstanceId": 501})"); }));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return resources::SceneMgr::Instance()->Get(DuplicateMainView::kSceneId) != nullptr; },
      20.0));
}

// An own point beyond the three capitals offers its buildings: the menu's Buildings opens the
// clan city of that point, which asks for its buildings and lists them.
TEST(ClanJourney, AnOwnPointsBuildingsOpenTheClanCity) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<clan_fight::ClanFightMapView> map = EnterTheMap(road);
  ASSERT_TRUE(map);
  constexpr int32_t kHulao = 5;
  // The player's country, Shu, which holds Hulao Pass in the clan war.
  constexpr int32_t kShu = 2;
  Ref<clan_fight::ClanFightMapItem> hulao;
  ASSERT_TRUE(journey.WaitUntil([&] {
    hulao = map->GetPoint(kHulao);
    return hulao && hulao->VTThriftData() && hulao->oldClanId == kShu;
  }));
  journey.TapObject(
      hulao->RefData()->GetEngineElementSceneObject(clan_fight::ClanFightMapItem::IconButton));
  Ref<clan_fight::ClanFightPointMenu> menu;
  ASSERT_TRUE(journey.WaitUntil([&] {
    menu = map->GetMenu();
    return menu && menu->Object().ActiveInHierarchy() && menu->PointId() == kHulao;
  }));
  journey.Settle(1.0);
  Ref<engine::SceneObject> buildings =
      menu->RefData()->GetEngineElementSceneObject(clan_fight::ClanFightPointMenu::OwnPointButton);
  ASSERT_TRUE(buildings && buildings->ActiveInHierarchy()) << "the Buildings button is hidden";
  journey.TapObject(buildings);
  ASSERT_TRUE(journey.WaitUntilScreen(ClanCityConstructView::kSceneId, 20.0));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kClanBuildingRequest, R"({"ReqType": 0, "Point_id": 5})"); }));
  Ref<ClanCityConstructView> city = Top<ClanCityConstructView>();
  ASSERT_TRUE(city);
  EXPECT_EQ(city->PointId, kHulao);
  EXPECT_EQ(city->PointName, "Hulao Pass");
  EXPECT_TRUE(journey.WaitUntil([&] { return !city->clanBuildingItems.empty(); }));
}

// The capital leader's plate on the map opens his card; the head of the cabinet dismisses him, and
// the card closes on the request.
TEST(ClanJourney, TheCapitalLeadersPlateOpensHisCardWhereTheHeadDismissesHim) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<clan_fight::ClanFightMapView> map = EnterTheMap(road);
  ASSERT_TRUE(map);
  constexpr int kCapitalLeaderPlate = 6;
  // The plate's tap area lies over it, as the player's finger finds it.
  Ref<engine::SceneObject> plate = map->RefData()->GetEngineElementSceneObject(kCapitalLeaderPlate);
  ASSERT_TRUE(plate && plate->GetTransform().Parent());
  engine::Transform* tap = plate->GetTransform().Parent()->Find("leader_6_tap");
  ASSERT_TRUE(tap);
  journey.TapObject(Ref<engine::SceneObject>(&tap->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightLeaderInfoView::kFirstClanSceneId, 20.0));
  Ref<ClanFightLeaderInfoView> card = Top<ClanFightLeaderInfoView>();
  ASSERT_TRUE(card && card->VTThriftData());
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return journey.TextOf(ClanFightLeaderInfoView::PlayerName) == "Wei Yan"; }));
  journey.Settle(1.0);
  journey.Tap(ClanFightLeaderInfoView::DismissButton);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kClanFightRequest, R"({"ReqType": 34, "UserId": 0})"); }));
  EXPECT_TRUE(journey.WaitUntil([&] { return !card; }));
}

// The leaders list over the map fills from the server's answer; the player claims his leader's
// salary, which greys once claimed, and a leader's name opens that leader's card over the list.
TEST(ClanJourney, TheLeadersListClaimsTheSalaryAndOpensALeadersCard) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(EnterTheMap(road));
  resources::SceneMgr::Instance()->LoadAsync(ClanFightLeaderView::kSceneId);
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightLeaderView::kSceneId, 20.0));
  Ref<ClanFightLeaderView> list = Top<ClanFightLeaderView>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(journey.WaitUntil([&] { return list->items.size() == 5; }));
  journey.Settle(1.0);
  journey.Tap(ClanFightLeaderView::SalaryButton);
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kClanFightRequest, R"({"ReqType": 32})"); }));
  EXPECT_TRUE(journey.WaitUntil([&] {
    return journey.TextOf(ClanFightLeaderView::SalaryLabel) == "Salary claimed today: 300 jade";
  }));
  Ref<engine::SceneObject> leader =
      list->items[1]->RefData()->GetEngineElementSceneObject(ClanFightLeaderItem::LeaderButton);
  ASSERT_TRUE(leader && leader->ActiveInHierarchy());
  journey.TapObject(leader);
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightLeaderInfoView::kPointSceneId, 20.0));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return journey.TextOf(ClanFightLeaderInfoView::PlayerName) == "Wei Yan"; }));
  // The card stands over the list: closed, it leaves the player at the list.
  journey.PressBack();
  EXPECT_TRUE(journey.WaitUntil([&] {
    return resources::SceneMgr::Instance()->TopSceneId() == ClanFightLeaderView::kSceneId;
  })) << "top screen "
      << resources::SceneMgr::Instance()->TopSceneId();
}

}  // namespace
}  // namespace vt::clan
