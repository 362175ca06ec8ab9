#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_object.h"
#include "features/clan_fight/battle/clan_fight_battle_line_view.h"
#include "features/clan_fight/battle/clan_fight_battle_troop_item.h"
#include "features/clan_fight/battle/clan_fight_battle_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/formation/clan_fight_battle_array.h"
#include "features/clan_fight/formation/clan_fight_embattle_general_item.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/map/clan_fight_point_menu.h"
#include "features/clan_fight/satrap_tabs.h"
#include "features/clan_fight/troops/clan_fight_garrison.h"
#include "features/clan_fight/troops/clan_fight_troop_list_view.h"
#include "features/clan_fight/troops/clan_fight_troops_list_panel.h"
#include "features/clan_fight/troops/satrap_viewer.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::clan_fight {
namespace {

using testing::HubRoad;
// The HUD's clan war button.
constexpr int32_t kClanWarFunction = 101320;
constexpr int kClanFightRequest = 189;
constexpr int kGarrisonRequest = 227;
// A point's officers, as the clan feature shows them: the screen, its point's name, the request.
constexpr int kOfficersScene = 68084;
constexpr int kOfficersPointName = 1;
constexpr int kPointOfficialRequest = 225;
// Hulao Pass, the player's clan's gathering point; Luoyang, held by the rebels.
constexpr int32_t kHulao = 5;
constexpr int32_t kLuoyang = 4;
// The player's country, Shu, which holds Hulao Pass in the clan war.
constexpr int32_t kShu = 2;
// A general's name, as the roster keeps it.
constexpr int32_t kGeneralNameAttribute = 22;

// The tabs of a point's own screen: its garrison, the player's own troops, the reinforcements.
constexpr size_t kOwnTroopsTab = 1;
constexpr size_t kReinforcementTab = 2;

// The button of a point screen's tab.
Ref<engine::SceneObject> Tab(SatrapViewer& point, size_t index) {
  const auto& tabs = point.NavigationItems();
  return index < tabs.size() && tabs[index] ? Ref<engine::SceneObject>(&tabs[index]->Object())
                                            : nullptr;
}

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

// From the HUD's clan war button to the map: the points stand coloured by their owners; a click
// on the clan's gathering point opens its menu, whose officers button shows the point's officers;
// back on the map, its garrison button opens the point's own screen with the players and troops
// that hold it, then the player's own troops and the clan's reinforcements on their tabs.
TEST(ClanFightJourney, TheMapOpensAPointsMenuAndItsGarrison) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kClanWarFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightMapView::kSceneId, 20.0));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kClanFightRequest, R"({"ReqType": 2})"); }));
  Ref<ClanFightMapView> map;
  Ref<ClanFightMapItem> hulao;
  ASSERT_TRUE(journey.WaitUntil([&] {
    map = Top<ClanFightMapView>();
    hulao = map ? map->GetPoint(kHulao) : nullptr;
    return hulao && hulao->VTThriftData() && hulao->oldClanId == kShu;
  }));
  // Let the map come to rest at the player's station before the click.
  journey.Settle(6.0);
  journey.TapObject(hulao->RefData()->GetEngineElementSceneObject(ClanFightMapItem::IconButton));
  Ref<ClanFightPointMenu> menu;
  ASSERT_TRUE(journey.WaitUntil([&] {
    menu = map->GetMenu();
    return menu && menu->Object().ActiveInHierarchy() && menu->PointId() == kHulao;
  }));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kClanFightRequest, R"({"ReqType": 1, "Point_id": 5})"); }));

  // The officers of the clan's own point, then back on the map.
  journey.Settle(1.0);
  journey.TapObject(
      menu->RefData()->GetEngineElementSceneObject(ClanFightPointMenu::OfficersButton));
  ASSERT_TRUE(journey.WaitUntilScreen(kOfficersScene, 20.0));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kPointOfficialRequest, R"({"ReqType": 0, "Point_id": 5})"); }));
  journey.ExpectText(kOfficersPointName, "Hulao Pass");
  EXPECT_FALSE(menu->Object().ActiveInHierarchy());
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightMapView::kSceneId, 20.0));
  journey.Settle(2.0);
  journey.TapObject(hulao->RefData()->GetEngineElementSceneObject(ClanFightMapItem::IconButton));
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return menu->Object().ActiveInHierarchy() && menu->PointId() == kHulao; }));

  journey.Settle(1.0);
  journey.TapObject(
      menu->RefData()->GetEngineElementSceneObject(ClanFightPointMenu::GarrisonButton));
  ASSERT_TRUE(journey.WaitUntilScreen(SatrapViewer::kSceneId, 20.0));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kGarrisonRequest, R"({"ReqType": 0})"); }));
  Ref<SatrapViewer> point;
  Ref<ClanFightGarrisonPlayerView> players;
  ASSERT_TRUE(journey.WaitUntil([&] {
    point = Top<SatrapViewer>();
    players = point ? ShownPanel<ClanFightGarrisonPlayerView>(*point, SatrapViewer::PlayersPanel)
                    : nullptr;
    return players && !players->items.empty() && players->items[0]->items.size() == 4 &&
           players->items[0]->items[2]->Object().ActiveSelf();
  }));
  EXPECT_EQ(journey.TextOf(SatrapViewer::TitleLabel), "Hulao Pass");

  // The leader's dispatch: the clan's troops come in the list, which loads after the answer.
  Ref<ClanFightGarrisonTroopsView> garrisoned =
      ShownPanel<ClanFightGarrisonTroopsView>(*point, SatrapViewer::TroopsPanel);
  ASSERT_TRUE(garrisoned);
  Ref<engine::SceneObject> dispatch;
  for (const auto& button :
       garrisoned->Object().GetComponentsInChildren<ui::VTUIEventTrigger>(true)) {
    if (button && button->key == ClanFightGarrisonTroopsView::DispatchKey) {
      dispatch = Ref<engine::SceneObject>(&button->Object());
    }
  }
  ASSERT_TRUE(dispatch);
  journey.TapObject(dispatch);
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kGarrisonRequest, R"({"ReqType": 14})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightTroopListView::kSceneId, 20.0));
  EXPECT_TRUE(journey.WaitUntil([&] {
    Ref<ClanFightTroopListView> list = Top<ClanFightTroopListView>();
    int shown = 0;
    for (const auto& row : list ? list->items : std::vector<Ref<ClanFightTroopGroup>>{}) {
      for (const auto& cell : row ? row->items : std::vector<Ref<ClanFightTroopItem>>{}) {
        if (cell && cell->Object().ActiveInHierarchy() && cell->VTThriftData()) ++shown;
      }
    }
    return shown == 3;
  }));
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(SatrapViewer::kSceneId, 20.0));

  // The player's own troops, then the clan's reinforcements, each on its tab.
  journey.TapObject(Tab(*point, kOwnTroopsTab));
  Ref<ClanFightTroopsListPanel> own;
  ASSERT_TRUE(journey.WaitUntil([&] {
    own = ShownPanel<ClanFightTroopsListPanel>(*point);
    return own && own->Object().ActiveInHierarchy() && !own->items.empty();
  }));
  journey.TapObject(Tab(*point, kReinforcementTab));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kClanFightRequest, R"({"ReqType": 41})"); }));
  Ref<ClanFightReinforcementListPanel> offers;
  EXPECT_TRUE(journey.WaitUntil([&] {
    offers = ShownPanel<ClanFightReinforcementListPanel>(*point);
    return offers && offers->items.size() == 3;
  }));
  EXPECT_FALSE(own->Object().ActiveInHierarchy());
}

// From the gathering point's own troops to a troop's formations: a free general put into the
// empty wing and dragged onto the leader trades places with him, the troop takes his name, and
// the save sends the new leader in slot 0.
TEST(ClanFightJourney, AGeneralDraggedOntoTheLeaderLeadsTheTroopOnceSaved) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kClanWarFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightMapView::kSceneId, 20.0));
  Ref<ClanFightMapView> map;
  Ref<ClanFightMapItem> hulao;
  ASSERT_TRUE(journey.WaitUntil([&] {
    map = Top<ClanFightMapView>();
    hulao = map ? map->GetPoint(kHulao) : nullptr;
    return hulao && hulao->VTThriftData() && hulao->oldClanId == kShu;
  }));
  journey.Settle(6.0);
  journey.TapObject(hulao->RefData()->GetEngineElementSceneObject(ClanFightMapItem::IconButton));
  Ref<ClanFightPointMenu> menu;
  ASSERT_TRUE(journey.WaitUntil([&] {
    menu = map->GetMenu();
    return menu && menu->Object().ActiveInHierarchy() && menu->PointId() == kHulao;
  }));
  journey.Settle(1.0);
  journey.TapObject(
      menu->RefData()->GetEngineElementSceneObject(ClanFightPointMenu::GarrisonButton));
  ASSERT_TRUE(journey.WaitUntilScreen(SatrapViewer::kSceneId, 20.0));
  Ref<SatrapViewer> point = Top<SatrapViewer>();
  ASSERT_TRUE(point);
  // The tabs come with the function table's group, the garrison shown first.
  ASSERT_TRUE(
      journey.WaitUntil([&] { return Tab(*point, kOwnTroopsTab) && point->currentShowItem(); }));
  journey.Settle(1.0);
  journey.TapObject(Tab(*point, kOwnTroopsTab));
  Ref<ClanFightTroopsListPanel> own;
  ASSERT_TRUE(journey.WaitUntil([&] {
    own = ShownPanel<ClanFightTroopsListPanel>(*point);
    return own && own->Object().ActiveInHierarchy() && !own->items.empty();
  }));
  journey.Settle(1.0);
  // A stationed troop offers its formation key.
  journey.TapObject(
      own->items[0]->RefData()->GetEngineElementSceneObject(ClanFightTroopPanelItem::IdleButton));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightBattleArray::kSceneId, 20.0));
  Ref<ClanFightBattleArray> editor;
  ASSERT_TRUE(journey.WaitUntil([&] {
    editor = Top<ClanFightBattleArray>();
    return editor && editor->currentMenu && !editor->generals.empty();
  }));
  auto slot = [&](int index) {
    return editor->RefData()->GetEngineElement<ClanFightEmbattleCellItem>(
        ClanFightBattleArray::FirstSlot + index);
  };
  const int32_t leader = slot(0)->GeneralId();
  ASSERT_GT(leader, 0);
  ASSERT_EQ(slot(1)->GeneralId(), 0);
  // A general's card takes taps on its click area.
  constexpr int kCardClickArea = 21;
  journey.TapObject(editor->generals[0]->RefData()->GetEngineElementSceneObject(kCardClickArea));
  ASSERT_TRUE(journey.WaitUntil([&] { return slot(1)->GeneralId() > 0; }));
  const int32_t newcomer = slot(1)->GeneralId();
  journey.Settle(0.5);
  const int64_t powerAsWing = editor->currentMenu->TotalOp();
  // The wing lies 216 points to the right of the leader's place.
  // The general is dragged by his card.
  Ref<ClanFightEmbattleGeneralItem> wing =
      slot(1)->RefData()->GetEngineElement<ClanFightEmbattleGeneralItem>(
          ClanFightEmbattleCellItem::Portrait);
  ASSERT_TRUE(wing && wing->card.item);
  auto face = wing->card.item->Object().GetComponentInChildren<ui::UIWidget>();
  ASSERT_TRUE(face);
  journey.DragObject(Ref<engine::SceneObject>(&face->Object()), {-216, 0});
  ASSERT_TRUE(journey.WaitUntil([&] { return slot(0)->GeneralId() == newcomer; }));
  EXPECT_EQ(slot(1)->GeneralId(), leader);
  // The troop's entry takes the new leader's name, and the strongest general counts for more as
  // its leader than on its wing.
  Ref<ClanFightEmbattleMenuItem> troop = editor->currentMenu;
  const std::string newcomerName =
      state::GeneralMgr::Instance()->GetAttributeString(newcomer, kGeneralNameAttribute).Str();
  auto troopName = [&] {
    const std::string* name =
        ui::VTRefDataExtension::GetText(*troop->RefData(), ClanFightEmbattleMenuItem::NameLabel);
    return name ? *name : std::string();
  };
  EXPECT_EQ(troopName(), newcomerName);
  EXPECT_GT(troop->TotalOp(), powerAsWing);
  const int32_t troopId = troop->VTThriftData()->TroopsId();
  journey.TapObject(
      editor->RefData()->GetEngineElementSceneObject(ClanFightBattleArray::SaveButton));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kClanFightRequest, R"({"ReqType": 3})"); }));
  // The troop list the server answers with keeps him at the head of the troop.
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ptr<messages::ClanFightTroopsResponse> saved = ClanFightCtrl::Instance()->GetTroop(troopId);
    return saved && saved->General_site() && saved->General_site().Get(0) == newcomer;
  }));
  journey.Settle(1.0);
  EXPECT_EQ(ClanFightCtrl::Instance()->GetTroop(troopId)->General_site().Get(0), newcomer);
  EXPECT_EQ(troopName(), newcomerName);
}

// From the map into the rebels' Luoyang: its menu's enter button opens the battle, which plays
// (a troop walks into the line, numbers float, the rebel captain falls); Send troops opens the
// player's troops, two are picked and join the attackers waiting beside the battle.
TEST(ClanFightJourney, ABattlePlaysTakesTheTroopsSentAndATroopsFormationIsSaved) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kClanWarFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightMapView::kSceneId, 20.0));
  Ref<ClanFightMapView> map;
  Ref<ClanFightMapItem> luoyang;
  ASSERT_TRUE(journey.WaitUntil([&] {
    map = Top<ClanFightMapView>();
    luoyang = map ? map->GetPoint(kLuoyang) : nullptr;
    return luoyang && luoyang->VTThriftData();
  }));
  journey.Settle(6.0);
  ASSERT_TRUE(map->MoveToPoint(kLuoyang));
  journey.Settle(2.0);
  journey.TapObject(luoyang->RefData()->GetEngineElementSceneObject(ClanFightMapItem::IconButton));
  Ref<ClanFightPointMenu> menu;
  ASSERT_TRUE(journey.WaitUntil([&] {
    menu = map->GetMenu();
    return menu && menu->Object().ActiveInHierarchy() && menu->PointId() == kLuoyang;
  }));
  journey.Settle(1.0);
  journey.TapObject(menu->RefData()->GetEngineElementSceneObject(ClanFightPointMenu::EnterButton));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightBattleView::kSceneId, 20.0));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kClanFightRequest, R"({"ReqType": 13, "Point_id": 4})"); }));
  Ref<ClanFightBattleView> battle;
  // The battle stands drawn before it moves, so that the player sees it play: Wei Yan still waits
  // and the rebel captain still holds the line.
  ASSERT_TRUE(journey.WaitUntil([&] {
    battle = Top<ClanFightBattleView>();
    return battle && !battle->lines.empty() && battle->lines[0] && battle->lines[0]->attackers[0] &&
           battle->lines[0]->attackers[0]->VTThriftData();
  }));
  journey.Settle(1.0);
  EXPECT_TRUE(ClanFightCtrl::Instance()->GetBattleRole(603));
  EXPECT_FALSE(battle->lines[0]->attackers[1] && battle->lines[0]->attackers[1]->VTThriftData());
  // Wei Yan walks in behind Jiang Wei and the rebel captain falls.
  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        battle = Top<ClanFightBattleView>();
        if (!battle || battle->lines.empty() || !battle->lines[0]) return false;
        Ref<ClanFightBattleLineView> line = battle->lines[0];
        return line->attackers[1] && line->attackers[1]->VTThriftData() &&
               !ClanFightCtrl::Instance()->GetBattleRole(603) &&
               ClanFightCtrl::Instance()->GetActionSize() == 0;
      },
      40.0));
  const int waiting = battle->r_attackers.Count();
  journey.Settle(2.0);
  journey.TapObject(
      battle->RefData()->GetEngineElementSceneObject(ClanFightBattleView::JoinButton));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightTroopListView::kSceneId, 20.0));
  Ref<ClanFightTroopListView> list;
  std::vector<Ref<ClanFightTroopItem>> cells;
  ASSERT_TRUE(journey.WaitUntil([&] {
    list = Top<ClanFightTroopListView>();
    cells.clear();
    for (const auto& row : list ? list->items : std::vector<Ref<ClanFightTroopGroup>>{}) {
      for (const auto& cell : row ? row->items : std::vector<Ref<ClanFightTroopItem>>{}) {
        if (cell && cell->Object().ActiveSelf() && cell->VTThriftData()) cells.push_back(cell);
      }
    }
    return cells.size() >= 2;
  }));
  journey.Settle(1.0);
  journey.TapObject(Ref<engine::SceneObject>(&cells[0]->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] { return list->selects.size() == 1; }));
  journey.Settle(1.0);
  journey.TapObject(Ref<engine::SceneObject>(&cells[1]->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] { return list->selects.size() == 2; }));
  journey.TapObject(
      list->RefData()->GetEngineElementSceneObject(ClanFightTroopListView::ConfirmButton));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kClanFightRequest, R"({"ReqType": 4, "Point_id": 4})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightBattleView::kSceneId, 20.0));
  ASSERT_TRUE(
      journey.WaitUntil([&] { return battle && battle->r_attackers.Count() == waiting + 2; }));
  // The troops sent wait under the player's own name.
  const std::string player =
      state::PlayerMgr::Instance()->GetAttributeString(messages::PlayerAttribute::userName).Str();
  int own = 0;
  for (const auto& troop : battle->r_attackers) {
    if (troop && (troop->TroopsId() == 31 || troop->TroopsId() == 32)) {
      ++own;
      EXPECT_EQ(troop->PlayerName().Str(), player);
    }
  }
  EXPECT_EQ(own, 2);
}

}  // namespace
}  // namespace vt::clan_fight
