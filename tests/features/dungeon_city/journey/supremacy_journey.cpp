#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/multiple_city_components.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_items.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_ranking_view.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_view.h"
#include "features/dungeon_city/trade/dungeon_city_ally_tabs.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/screens/navigation_view.h"

// The supremacy contest of an allied city as a player finds it: its tab among the city's allies,
// the challengers and the alliance, and the whole ranking with a leader to join.
namespace vt::dungeon_city {
namespace {

using testing::HubRoad;

constexpr int kWancheng = 3;
constexpr int kAllyHubScene = 68063;
constexpr int32_t kSupremacyTab = 101346;
constexpr int kCityAlliesButton = 32;
constexpr int kRankingButton = 30;
constexpr int16_t kSupremacyRequest = 178;

TEST(DungeonCityJourney, TheSupremacyTabShowsTheContestAndItsRankingOffersAJoin) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  journey.Step(30);
  road.TapCity(kWancheng);
  ASSERT_TRUE(journey.WaitUntilScreen(DungeonCityView::kMultipleScene, 20.0));
  Ref<MultipleCityComponent2> bar;
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const Ref<engine::SceneObject>& root :
         journey.Client().GetEngine().Scene().RootObjects()) {
      if (!bar && root) bar = root->GetComponentInChildren<MultipleCityComponent2>(false);
    }
    return bar != nullptr;
  }));
  journey.TapIn(Ref<engine::SceneObject>(&bar->Object()), kCityAlliesButton);
  ASSERT_TRUE(journey.WaitUntilScreen(kAllyHubScene));

  Ref<DungeonCityAllyTabs> hub =
      resources::SceneMgr::Instance()->Get<DungeonCityAllyTabs>(kAllyHubScene);
  ASSERT_TRUE(hub);
  Ref<ui::UINavigationItem> tab;
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const auto& item : hub->Object().GetComponentsInChildren<ui::UINavigationItem>(false))
      if (item && item->Data && item->Data->Id() == kSupremacyTab) tab = item;
    return tab != nullptr && hub->currentShowItem();
  }));
  journey.TapObject(Ref<engine::SceneObject>(&tab->Object()));
  Ref<DungeonCitySupremacyView> contest;
  ASSERT_TRUE(journey.WaitUntil([&] {
    contest = hub->Object().GetComponentInChildren<DungeonCitySupremacyView>(false);
    return contest && contest->srItems.size() == 3u && contest->msItems.size() == 1u;
  }));
  EXPECT_TRUE(road.GamePeerSaw(kSupremacyRequest, R"({"ReqType": 0, "Dungeon_id": 3})"));
  EXPECT_TRUE(contest->SelfIsPartake());

  journey.TapIn(Ref<engine::SceneObject>(&contest->Object()), kRankingButton);
  Ref<DungeonCitySupremacyRankingView> ranking;
  ASSERT_TRUE(journey.WaitUntil([&] {
    ranking = contest->dcsrv;
    return ranking && ranking->mineRanking && ranking->Object().ActiveInHierarchy();
  }));
  EXPECT_TRUE(road.GamePeerSaw(kSupremacyRequest, R"({"ReqType": 5, "Dungeon_id": 3})"));
  // The second place leads an alliance with room.
  Ref<DungeonCitySupremacyAllRankingItem> second;
  ASSERT_TRUE(journey.WaitUntil([&] {
    second = ranking->RefData()->GetEngineElement<DungeonCitySupremacyAllRankingItem>(
        DungeonCitySupremacyRankingView::FirstRow + 1);
    return second && second->Response && second->Response->Ranking() == 2;
  }));
  Ref<engine::SceneObject> join = journey.FindElementIn(
      Ref<engine::SceneObject>(&second->Object()), DungeonCitySupremacyAllRankingItem::JoinButton);
  ASSERT_TRUE(join);
  journey.TapObject(join);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kSupremacyRequest, R"({"ReqType": 4, "Dungeon_id": 3})"); }));
}

}  // namespace
}  // namespace vt::dungeon_city
