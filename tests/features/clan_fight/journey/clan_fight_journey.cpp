#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/map/clan_fight_point_menu.h"
#include "features/clan_fight/troops/clan_fight_garrison.h"
#include "features/clan_fight/troops/satrap_viewer.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"

namespace vt::clan_fight {
namespace {

using testing::HubRoad;
// The HUD's clan war button.
constexpr int32_t kClanWarFunction = 101320;
constexpr int kClanFightRequest = 189;
constexpr int kGarrisonRequest = 227;
// Hulao Pass, the player's clan's gathering point.
constexpr int32_t kHulao = 5;

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

// From the HUD's clan war button to the map: the points stand coloured by their owners; a click
// on the clan's gathering point opens its menu, and its garrison button the point's own screen
// with the players and troops that hold it.
TEST(ClanFightJourney, TheMapOpensAPointsMenuAndItsGarrison) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(journey.WaitUntil([&] { return road.HudFunctionShown(kClanWarFunction); }, 30.0));
  journey.TapObject(road.HudFunction(kClanWarFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanFightMapView::kSceneId, 20.0));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kClanFightRequest, R"({"ReqType": 2})"); }));
  Ref<ClanFightMapView> map;
  Ref<ClanFightMapItem> hulao;
  ASSERT_TRUE(journey.WaitUntil([&] {
    map = Top<ClanFightMapView>();
    hulao = map ? map->GetPoint(kHulao) : nullptr;
    return hulao && hulao->VTThriftData() && hulao->oldClanId == 1;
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
    players = point ? point->RefData()->GetEngineElement<ClanFightGarrisonPlayerView>(
                          SatrapViewer::PlayersPanel)
                    : nullptr;
    return players && !players->items.empty() && players->items[0]->items.size() == 4 &&
           players->items[0]->items[2]->Object().ActiveSelf();
  }));
  EXPECT_EQ(journey.TextOf(SatrapViewer::TitleLabel), "Hulao Pass");
}

}  // namespace
}  // namespace vt::clan_fight
