/*
 * Two journeys walk the client from the world map into the allied cities, through the allies'
 * button to the hub and onto its supremacy tab, and check both the widgets shown and the requests
 * that reached the game peer. The first goes on to the ranking and a join, with an assertion at
 * each step of the way in. The second gets in through a helper that returns null when a step
 * fails, then fights a challenge and expects to land on the same tab. Screens and rows fill over
 * several frames, so a step waits for its target before it taps or reads it.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/multiple_city_components.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_items.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_ranking_view.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_view.h"
#include "features/dungeon_city/trade/dungeon_city_ally_tabs.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/navigation_view.h"

// The supremacy contest of an allied city as a player finds it: its tab among the city's allies,
// the challengers and the alliance, and the whole ranking with a leader to join.
namespace vt::dungeon_city {
namespace {

using testing::HubRoad;

// The expected requests spell this id out as "Dungeon_id": 3, so a change here has to be made in
// those strings too.
constexpr int kWancheng = 3;
constexpr int kAllyHubScene = 68063;
constexpr int32_t kSupremacyTab = 101346;
constexpr int kCityAlliesButton = 32;
constexpr int kRankingButton = 30;
// One request id serves the whole contest, and ReqType tells the calls apart: 0 as the tab fills,
// 5 as the ranking opens, 4 for a join.
constexpr int16_t kSupremacyRequest = 178;
constexpr int kBattleSkipButton = 5;
constexpr int kResultLeaveButton = 21;

// The hub opened from Wancheng's allied cities, with its supremacy tab chosen and filled.
Ref<DungeonCitySupremacyView> OpenTheSupremacyTab(HubRoad& road, Ref<DungeonCityAllyTabs>& hub) {
  // A null result means a step on the way failed, so callers must check it before use. The hub is
  // handed out through the parameter as soon as its scene is up, and can therefore be set even
  // when the result is null.
  testing::Journey& journey = road.journey;
  if (!road.EnterTheCity(kWancheng, DungeonCityView::kMultipleScene)) return nullptr;
  Ref<MultipleCityActionsBar> bar;
  // The wait's own result is dropped because the null check below decides. The roots are listed
  // afresh at each poll, as the bar may turn up some frames after the scene does, and the first
  // bar found is kept.
  journey.WaitUntil([&] {
    for (const Ref<engine::SceneObject>& root :
         journey.Client().GetEngine().Scene().RootObjects()) {
      if (!bar && root) bar = root->GetComponentInChildren<MultipleCityActionsBar>(false);
    }
    return bar != nullptr;
  });
  if (!bar) return nullptr;
  journey.TapIn(Ref<engine::SceneObject>(&bar->Object()), kCityAlliesButton);
  if (!journey.WaitUntilScreen(kAllyHubScene)) return nullptr;
  hub = resources::SceneMgr::Instance()->Get<DungeonCityAllyTabs>(kAllyHubScene);
  if (!hub) return nullptr;
  Ref<ui::UINavigationItem> tab;
  // Besides the tab itself, this waits until the hub shows some item, so that the tap lands on a
  // hub that has already settled on a first tab.
  journey.WaitUntil([&] {
    for (const auto& item : hub->Object().GetComponentsInChildren<ui::UINavigationItem>(false))
      if (item && item->Data && item->Data->Id() == kSupremacyTab) tab = item;
    return tab != nullptr && hub->currentShowItem();
  });
  if (!tab) return nullptr;
  journey.TapObject(Ref<engine::SceneObject>(&tab->Object()));
  Ref<DungeonCitySupremacyView> contest;
  // The view is looked up again at each poll, so a view replaced while the tab fills is not held
  // on to. It counts as filled with three challengers and one entry in msItems.
  journey.WaitUntil([&] {
    contest = hub->Object().GetComponentInChildren<DungeonCitySupremacyView>(false);
    return contest && contest->srItems.size() == 3u && contest->msItems.size() == 1u;
  });
  // After a timeout the view may exist with too few rows, so the row count is checked once more
  // before the view is handed out.
  return contest && contest->srItems.size() == 3u ? contest : nullptr;
}

TEST(DungeonCityJourney, TheSupremacyTabShowsTheContestAndItsRankingOffersAJoin) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheCity(kWancheng, DungeonCityView::kMultipleScene)) << road.TopScene();
  Ref<MultipleCityActionsBar> bar;
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const Ref<engine::SceneObject>& root :
         journey.Client().GetEngine().Scene().RootObjects()) {
      if (!bar && root) bar = root->GetComponentInChildren<MultipleCityActionsBar>(false);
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
  // The ranking hangs on the contest view rather than being a scene of its own, so there is no
  // screen id to wait for. It is ready once it is set, has the player's own ranking and is active.
  ASSERT_TRUE(journey.WaitUntil([&] {
    ranking = contest->dcsrv;
    return ranking && ranking->mineRanking && ranking->Object().ActiveInHierarchy();
  }));
  EXPECT_TRUE(road.GamePeerSaw(kSupremacyRequest, R"({"ReqType": 5, "Dungeon_id": 3})"));
  // The second place leads an alliance with room.
  Ref<DungeonCitySupremacyAllRankingItem> second;
  // Rows count from zero, so FirstRow + 1 is the second row. Its Response is null until the row is
  // filled, and checking for rank 2 makes sure that the join below goes to the second place and
  // not to another leader.
  ASSERT_TRUE(journey.WaitUntil([&] {
    second = ranking->RefData()->GetEngineElement<DungeonCitySupremacyAllRankingItem>(
        DungeonCitySupremacyRankingView::FirstRow + 1);
    return second && second->Response && second->Response->Ranking() == 2;
  }));
  // The search is kept to this row, since the button's key is a constant of the row type and does
  // not tell one row from another.
  Ref<engine::SceneObject> join = journey.FindElementIn(
      Ref<engine::SceneObject>(&second->Object()), DungeonCitySupremacyAllRankingItem::JoinButton);
  ASSERT_TRUE(join);
  journey.TapObject(join);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kSupremacyRequest, R"({"ReqType": 4, "Dungeon_id": 3})"); }));
}

// A challenge fought from the supremacy tab comes back to it: after the battle the hub shows
// again over the allied city, on the supremacy tab, which asks for the contest's state the
// challenge left.
TEST(DungeonCityJourney, ASupremacyChallengeComesBackToTheSupremacyTabAfterItsBattle) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<DungeonCityAllyTabs> hub;
  Ref<DungeonCitySupremacyView> contest = OpenTheSupremacyTab(road, hub);
  ASSERT_TRUE(contest) << road.TopScene();
  Ref<ui::VTUIEventTrigger> challenge;
  // Taking front() needs a list that is not empty, which holds here because the helper returns a
  // view only with three rows.
  for (const auto& button :
       contest->srItems.front()->Object().GetComponentsInChildren<ui::VTUIEventTrigger>(false))
    if (button && button->key == DungeonCitySupremacyRankingItem::ChallengeKey) challenge = button;
  ASSERT_TRUE(challenge);
  journey.TapObject(Ref<engine::SceneObject>(&challenge->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId, 20.0))
      << road.TopScene();
  auto scenes = resources::SceneMgr::Instance();
  auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::VTQBattleArrayPanel::kSceneId);
  ASSERT_TRUE(editor);
  // The one-key button places generals from the editor's lists, so the lists have to be filled
  // before it is tapped. The ten steps after it let the placing finish before the fight is
  // started.
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  ASSERT_TRUE(journey.WaitUntil(
      [] { return bool(battle::VTFightLoader::Instance()->Controller()); }, 20.0));
  // The count is taken once the battle is running, so the requests made while opening the tab and
  // starting the challenge are already in it. If two had been sent by now, only a third would
  // satisfy the last check.
  const int asked = journey.RequestCount(journey.GamePeer(), kSupremacyRequest);
  journey.Tap(kBattleSkipButton);
  ASSERT_TRUE(journey.WaitUntilScreen(battle::kFightResultScene, 60.0)) << road.TopScene();
  journey.Step(120);
  journey.Tap(kResultLeaveButton);
  // The loader lets go of its controller when the battle is over. Waiting for that first keeps the
  // check of the top scene from running while the battle is still being left.
  ASSERT_TRUE(journey.WaitUntil([] { return !battle::VTFightLoader::Instance()->Controller(); }));
  EXPECT_TRUE(journey.WaitUntil([&] { return scenes->TopSceneId() == kAllyHubScene; }, 20.0))
      << "back on " << scenes->TopSceneId();
  EXPECT_TRUE(scenes->Contain(DungeonCityView::kMultipleScene)) << "the city stands beneath";
  // The hub is fetched anew because the one shown after the battle need not be the object opened
  // before it.
  hub = scenes->Get<DungeonCityAllyTabs>(kAllyHubScene);
  ASSERT_TRUE(hub);
  // The tab is recognised by the view inside the item shown, not by its id, and the item must also
  // be active, so a supremacy view that is merely kept loaded does not pass.
  EXPECT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> shown = hub->currentShowItem();
    return shown && shown->GetComponentInChildren<DungeonCitySupremacyView>(true) != nullptr &&
           shown->ActiveInHierarchy();
  })) << "the hub came back on another tab";
  EXPECT_TRUE(journey.WaitUntil([&] {
    return journey.RequestCount(journey.GamePeer(), kSupremacyRequest) > asked;
  })) << "the tab did not ask for the contest again";
}

}  // namespace
}  // namespace vt::dungeon_city
