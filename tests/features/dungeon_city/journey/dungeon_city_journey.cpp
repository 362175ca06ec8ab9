#include <gtest/gtest.h>

#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/support/hub_road.h"
#include "features/world_map/vt_conquer_view.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"

// The dungeon city as a new player reaches it: the world map's current city opens the allied
// cities' map, the open road's gate leads through the formation editor to the fight, and after
// the battle the city shows the road passed.
namespace vt::dungeon_city {
namespace {

using testing::HubRoad;

constexpr int kWancheng = 3;
constexpr int32_t kOpenGate = 10001;
constexpr int kResultLeaveButton = 21;
constexpr int16_t kDungeonRequest = 158;

TEST(DungeonCityJourney, TheCurrentCitysGateLeadsThroughTheEditorToAFightAndBack) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(journey.WaitUntilScreen(world_map::VTConquerView::kSceneId, 30.0));
  journey.Step(30);
  road.TapCity(kWancheng);
  ASSERT_TRUE(journey.WaitUntilScreen(DungeonCityView::kMultipleScene, 20.0));
  auto scenes = resources::SceneMgr::Instance();
  Ref<DungeonCityView> city = scenes->Get<DungeonCityView>(DungeonCityView::kMultipleScene);
  ASSERT_TRUE(city);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return city->GetLevelItem(kOpenGate) && city->MapCompleted(); }));
  EXPECT_EQ(city->DungeonName(), "Wancheng");
  EXPECT_TRUE(road.GamePeerSaw(kDungeonRequest, R"({"ReqType": 0, "Dungeon_id": 3})"));

  Ref<DungeonCityLevelItem> gate = city->GetLevelItem(kOpenGate);
  journey.Step(30);
  journey.TapObject(Ref<engine::SceneObject>(&gate->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId));
  auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::VTQBattleArrayPanel::kSceneId);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kDungeonRequest, R"({"ReqType": 2, "Dungeon_general_id": 301})");
  }));

  ASSERT_TRUE(journey.WaitUntilScreen(battle::kFightResultScene, 60.0));
  // The city's answer came while the battle covered it: it waits until the city is on top.
  EXPECT_EQ(gate->DrawnState(), 1);
  journey.Step(120);
  journey.Tap(kResultLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([] { return !battle::VTFightLoader::Instance()->Controller(); }));
  ASSERT_TRUE(
      journey.WaitUntil([&] { return city && city->IsShow() && city->IsTopViewer(); }, 20.0))
      << "top screen " << scenes->TopSceneId();
  EXPECT_TRUE(journey.WaitUntil([&] { return gate && gate->DrawnState() == 2; }));
  EXPECT_TRUE(city->IsRevertFromFight());
}

}  // namespace
}  // namespace vt::dungeon_city
