#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/clan/officials/clan_prefect_view.h"
#include "features/clan/officials/clan_stronghold_officer_view.h"
#include "features/clan/officials/fief_view.h"
#include "features/clan/officials/point_tab_view.h"
#include "features/clan/officials/stronghold_officer_panel.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/map/clan_fight_point_menu.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_menu_item.h"

namespace vt::clan {
namespace {

using testing::HubRoad;
constexpr int32_t kClanWarFunction = 101320;
constexpr int kSeatRequest = 225;
constexpr int32_t kHulao = 5;
// The player's country, Shu, which holds Hulao Pass in the clan war.
constexpr int32_t kShu = 2;
constexpr int32_t kOwnPointFunction = 101433;
constexpr int32_t kFiefsFunction = 101432;
constexpr int kClanCityScene = 68135;

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

// The clan war map after a tap of the HUD's clan war, with Hulao Pass held by the player's clan.
Ref<clan_fight::ClanFightMapItem> OpenHulao(HubRoad& road) {
  testing::Journey& journey = road.journey;
  road.EnterTheGame();
  if (!road.TapHudFunction(kClanWarFunction)) return nullptr;
  if (!journey.WaitUntilScreen(clan_fight::ClanFightMapView::kSceneId, 20.0)) return nullptr;
  journey.Settle(6.0);
  Ref<clan_fight::ClanFightMapView> map = Top<clan_fight::ClanFightMapView>();
  Ref<clan_fight::ClanFightMapItem> hulao;
  journey.WaitUntil([&] {
    hulao = map ? map->GetPoint(kHulao) : nullptr;
    return hulao && hulao->VTThriftData() && hulao->oldClanId == kShu;
  });
  return hulao;
}

// The entry of the war map's side menu that runs `functionId`.
Ref<engine::SceneObject> SideMenuEntry(int32_t functionId) {
  for (const auto& entry : resources::SceneMgr::Instance()
                               ->TopScene()
                               ->GetSceneObject()
                               ->GetComponentsInChildren<ui::VTMenuItem>(false)) {
    if (entry && entry->VTThriftData() && entry->VTThriftData()->Id() == functionId)
      return Ref<engine::SceneObject>(&entry->Object());
  }
  return nullptr;
}

// The holder's name of seat `index` of `pointId` in the fief list on top ("" while it is empty or
// not shown).
std::string FiefHolder(int32_t pointId, int32_t index) {
  Ref<FiefView> fiefs = resources::SceneMgr::Instance()->Get<FiefView>(FiefView::kSceneId);
  if (!fiefs) return "";
  for (const auto& row : fiefs->fiefItems) {
    if (!row || !row->Resp || row->Resp->Point_id() != pointId) continue;
    for (const auto& seat : row->fiefPlayerItems) {
      if (seat && seat->Resp && seat->Resp->Index() == index && seat->Resp->ClanPointOfficialInfo())
        return seat->Resp->ClanPointOfficialInfo()->Name().Str();
    }
  }
  return "";
}

// The first empty seat of `pointId` in the fief list on top, once the list shows it.
Ref<FiefPlayerItem> EmptyFief(int32_t pointId) {
  Ref<FiefView> fiefs = Top<FiefView>();
  if (!fiefs) return nullptr;
  for (const auto& row : fiefs->fiefItems) {
    if (!row || !row->Resp || row->Resp->Point_id() != pointId) continue;
    for (const auto& seat : row->fiefPlayerItems) {
      if (seat && seat->Resp && !seat->Resp->ClanPointOfficialInfo()) return seat;
    }
  }
  return nullptr;
}

// On the clan-fight map an own point's officers key opens its officers: the frame shows the point's
// seats from the server. The player, who has just joined and holds no cabinet seat, is offered the
// fight for the empty seat and no appointment to it.
TEST(OfficialsJourney,
     AnOwnPointsOfficersOfferASeatlessLordTheFightForAnEmptySeatNotItsAppointment) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  road.EnterTheGame();
  ASSERT_TRUE(road.TapHudFunction(kClanWarFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(clan_fight::ClanFightMapView::kSceneId, 20.0));
  journey.Settle(6.0);
  Ref<clan_fight::ClanFightMapView> map = Top<clan_fight::ClanFightMapView>();
  ASSERT_TRUE(map);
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
  // The menu's Officers button hands the point its key; the menu shows that button only where
  // the clan fight offers it, so the journey presses the key the button carries.
  hulao->_OnFunction(clan_fight::ClanFightMapItem::OfficersKey);
  ASSERT_TRUE(journey.WaitUntilScreen(ClanStrongholdOfficerView::kSceneId, 20.0));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kSeatRequest, R"({"ReqType": 0, "Point_id": 5})"); }));
  Ref<ClanStrongholdOfficerView> frame = Top<ClanStrongholdOfficerView>();
  ASSERT_TRUE(frame);
  Ref<StrongholdOfficerPanel> panel;
  ASSERT_TRUE(journey.WaitUntil([&] {
    panel = frame->Panel();
    return panel && panel->playerItems.size() == 3;
  }));
  Ref<StrongholdOfficerPlayerItem> empty = panel->playerItems[2];
  ASSERT_TRUE(empty && !empty->Response->ClanPointOfficialInfo());
  const auto offered = [&](int element) {
    Ref<engine::SceneObject> button = empty->RefData()->GetEngineElementSceneObject(element);
    return button && button->ActiveInHierarchy();
  };
  journey.Settle(2.0);
  EXPECT_TRUE(offered(StrongholdOfficerPlayerItem::EmptyButton)) << "the fight is not offered";
  EXPECT_FALSE(offered(StrongholdOfficerPlayerItem::AppointButton))
      << "a lord without a cabinet seat is offered the appointment";
}

// The officers of a point lead on to the point's prefect and to its camp; the war map's side menu
// leads to the player's own point.
TEST(OfficialsJourney, TheOfficersLeadToThePrefectAndTheCampTheSideMenuToTheOwnPoint) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<clan_fight::ClanFightMapItem> hulao = OpenHulao(road);
  ASSERT_TRUE(hulao);
  journey.TapObject(
      hulao->RefData()->GetEngineElementSceneObject(clan_fight::ClanFightMapItem::IconButton));
  Ref<clan_fight::ClanFightPointMenu> menu;
  ASSERT_TRUE(journey.WaitUntil([&] {
    menu = Top<clan_fight::ClanFightMapView>() ? Top<clan_fight::ClanFightMapView>()->GetMenu()
                                               : nullptr;
    return menu && menu->Object().ActiveInHierarchy() && menu->PointId() == kHulao;
  }));
  journey.Settle(1.0);
  // The own clan's point offers its buildings: the clan city of the point.
  Ref<engine::SceneObject> buildings =
      menu->RefData()->GetEngineElementSceneObject(clan_fight::ClanFightPointMenu::OwnPointButton);
  ASSERT_TRUE(buildings && buildings->ActiveInHierarchy()) << "no Buildings button";
  journey.TapObject(buildings);
  ASSERT_TRUE(journey.WaitUntilScreen(kClanCityScene, 20.0));
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(clan_fight::ClanFightMapView::kSceneId, 20.0));
  journey.Settle(1.0);

  hulao->_OnFunction(clan_fight::ClanFightMapItem::OfficersKey);
  ASSERT_TRUE(journey.WaitUntilScreen(ClanStrongholdOfficerView::kSceneId, 20.0));
  journey.Settle(1.0);

  journey.Tap(ClanStrongholdOfficerView::PrefectButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ClanPrefectView::kSceneId, 20.0));
  Ref<ClanPrefectView> prefect = Top<ClanPrefectView>();
  ASSERT_TRUE(prefect);
  Ptr<messages::ClanFightPointResponse> point =
      clan_fight::ClanFightCtrl::Instance()->GetPoint(kHulao);
  ASSERT_TRUE(point);
  Ptr<messages::ClanFightPointLeader> leader =
      point->DefendLeader() ? point->DefendLeader() : point->AttackLeader();
  if (leader) {
    ASSERT_TRUE(prefect->Leader());
    EXPECT_EQ(journey.TextOf(ClanPrefectView::LeaderName), leader->PlayerName().Str());
  } else {
    EXPECT_TRUE(journey.FindShown(ClanPrefectView::EmptySeatMark)) << "no empty seat shown";
  }
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil([&] {
    return static_cast<bool>(Top<ClanStrongholdOfficerView>());
  })) << "the prefect did not close back onto the officers";

  journey.Tap(ClanStrongholdOfficerView::CampButton);
  ASSERT_TRUE(journey.WaitUntilScreen(CampViewer::kSceneId, 20.0));
  Ref<CampViewer> camp = Top<CampViewer>();
  ASSERT_TRUE(camp);
  EXPECT_EQ(camp->CurrentPoint(), kHulao);
  EXPECT_TRUE(journey.WaitUntil([&] { return camp->NavigationItems().size() == 3; }));
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(clan_fight::ClanFightMapView::kSceneId, 20.0));
  journey.Settle(1.0);

  Ref<ui::VTMenuItem> ownPoint;
  for (const auto& entry : resources::SceneMgr::Instance()
                               ->TopScene()
                               ->GetSceneObject()
                               ->GetComponentsInChildren<ui::VTMenuItem>(false)) {
    if (entry && entry->VTThriftData() && entry->VTThriftData()->Id() == kOwnPointFunction)
      ownPoint = entry;
  }
  ASSERT_TRUE(ownPoint) << "the side menu has no entry for the own point";
  journey.TapObject(Ref<engine::SceneObject>(&ownPoint->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(MilitaryViewer::kSceneId, 20.0));
}

// A seat's fight takes the map's place with the formation editor; leaving the editor, with the
// fight sent or not, leads back to the war's map and not to the world map.
TEST(OfficialsJourney, LeavingASeatsFormationLeadsBackToTheWarMap) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<clan_fight::ClanFightMapItem> hulao = OpenHulao(road);
  ASSERT_TRUE(hulao);
  hulao->_OnFunction(clan_fight::ClanFightMapItem::OfficersKey);
  ASSERT_TRUE(journey.WaitUntilScreen(ClanStrongholdOfficerView::kSceneId, 20.0));
  Ref<StrongholdOfficerPlayerItem> empty;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> screen = resources::SceneMgr::Instance()->TopScene()->GetSceneObject();
    for (const auto& seat : screen->GetComponentsInChildren<StrongholdOfficerPlayerItem>(false)) {
      if (seat && seat->Response && !seat->Response->ClanPointOfficialInfo()) empty = seat;
    }
    return static_cast<bool>(empty);
  }));
  journey.Settle(1.0);
  Ref<engine::SceneObject> challenge =
      empty->RefData()->GetEngineElementSceneObject(StrongholdOfficerPlayerItem::EmptyButton);
  ASSERT_TRUE(challenge && challenge->ActiveInHierarchy()) << "the empty seat offers no fight";
  journey.TapObject(challenge);
  ASSERT_TRUE(journey.WaitUntilScreen(army::kFormationEditorScene, 20.0));
  journey.Settle(1.0);
  journey.PressBack();
  EXPECT_TRUE(journey.WaitUntilScreen(clan_fight::ClanFightMapView::kSceneId, 20.0))
      << "leaving the formation did not lead back to the war's map";
}

// The fiefs of the war map's side menu fill as they open; leaving a seat's formation opened there
// (as a seat's fight does) comes back to the fiefs over the map, and they fill again.
TEST(OfficialsJourney, ASeatsFormationFromTheFiefsComesBackToTheFiefs) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(OpenHulao(road));
  Ref<engine::SceneObject> entry = SideMenuEntry(kFiefsFunction);
  ASSERT_TRUE(entry) << "the side menu has no entry for the fiefs";
  journey.TapObject(entry);
  ASSERT_TRUE(journey.WaitUntilScreen(FiefView::kSceneId, 20.0));
  Ref<FiefPlayerItem> seat;
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(seat = EmptyFief(kHulao)); }))
      << "the fiefs show no empty seat of Hulao Pass";
  journey.Settle(1.0);
  journey.TapObject(seat->RefData()->GetEngineElementSceneObject(FiefPlayerItem::EmptyButton));
  ASSERT_TRUE(journey.WaitUntilScreen(army::kFormationEditorScene, 20.0));
  journey.Settle(1.0);
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(FiefView::kSceneId, 20.0))
      << "leaving the seat's formation did not come back to the fiefs, but to "
      << resources::SceneMgr::Instance()->TopSceneId();
  EXPECT_TRUE(journey.WaitUntil([] { return static_cast<bool>(EmptyFief(kHulao)); }))
      << "the fiefs came back empty";
  EXPECT_TRUE(resources::SceneMgr::Instance()->Contain(clan_fight::ClanFightMapView::kSceneId));
  journey.PressBack();
  EXPECT_TRUE(journey.WaitUntilScreen(clan_fight::ClanFightMapView::kSceneId, 20.0));
}

// Fighting for the empty Marshal's seat of Hulao Pass from the fiefs: the fight confirmed in the
// formation comes back to the fiefs, which show the player in the seat, and keep him there when
// they are opened again.
TEST(OfficialsJourney, AnEmptySeatWonFromTheFiefsShowsThePlayerInIt) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  auto scenes = resources::SceneMgr::Instance();
  ASSERT_TRUE(OpenHulao(road));
  Ref<engine::SceneObject> entry = SideMenuEntry(kFiefsFunction);
  ASSERT_TRUE(entry);
  journey.TapObject(entry);
  ASSERT_TRUE(journey.WaitUntilScreen(FiefView::kSceneId, 20.0));
  // The map's mini chat, the HUD's, hides under the window as the HUD does.
  auto map = scenes->Get<clan_fight::ClanFightMapView>(clan_fight::ClanFightMapView::kSceneId);
  ASSERT_TRUE(map);
  auto chatShown = [&] {
    Ref<engine::SceneObject> chat =
        map->RefData()->GetEngineElementSceneObject(clan_fight::ClanFightMapView::MiniChatParent);
    return chat && chat->ActiveInHierarchy();
  };
  EXPECT_TRUE(journey.WaitUntil([&] { return !chatShown(); })) << "the chat lies over the fiefs";
  Ref<FiefPlayerItem> seat;
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(seat = EmptyFief(kHulao)); }));
  const int32_t index = seat->Resp->Index();
  journey.Settle(1.0);
  journey.TapObject(seat->RefData()->GetEngineElementSceneObject(FiefPlayerItem::EmptyButton));
  ASSERT_TRUE(journey.WaitUntilScreen(army::kFormationEditorScene, 20.0));
  auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::kFormationEditorScene);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kSeatRequest, R"({"ReqType": 1, "Point_id": 5})");
  })) << "the fight for the seat was not asked for";
  ASSERT_TRUE(journey.WaitUntil([&] { return scenes->Get(FiefView::kSceneId) != nullptr; }, 20.0))
      << "the fight did not come back to the fiefs, but to " << scenes->TopSceneId();
  EXPECT_TRUE(journey.WaitUntil([&] { return FiefHolder(kHulao, index) == "Liu Xuan"; }))
      << "the won seat still shows " << FiefHolder(kHulao, index);
  // The notice of the won seat, then the fiefs themselves.
  for (int i = 0; i < 3 && scenes->TopSceneId() != clan_fight::ClanFightMapView::kSceneId; ++i) {
    journey.PressBack();
    journey.Settle(1.0);
  }
  ASSERT_TRUE(journey.WaitUntilScreen(clan_fight::ClanFightMapView::kSceneId, 20.0));
  map = scenes->Get<clan_fight::ClanFightMapView>(clan_fight::ClanFightMapView::kSceneId);
  ASSERT_TRUE(map);
  EXPECT_TRUE(journey.WaitUntil(chatShown)) << "the map on top again shows no chat";
  journey.TapObject(SideMenuEntry(kFiefsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(FiefView::kSceneId, 20.0));
  EXPECT_TRUE(journey.WaitUntil([&] { return FiefHolder(kHulao, index) == "Liu Xuan"; }))
      << "the fiefs opened again forget the won seat";
}

}  // namespace
}  // namespace vt::clan
