#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/buildings/dungeon_city_building_view.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/main/vt_main_ui.h"
#include "features/support/hub_road.h"
#include "features/world_map/open_ground.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/vt_conquer_view.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/text/ui_label.h"

// The dungeon city as a new player reaches it: the world map's current city opens the allied
// cities' map, whose open road's gate opens the formation editor for its fight; one key fills
// it, the battle plays to its end and the city comes back with the road taken.
namespace vt::dungeon_city {
namespace {

using testing::HubRoad;

constexpr int kWancheng = 3;
constexpr int32_t kOpenGate = 10001;
constexpr int16_t kDungeonRequest = 158;
// The battle result's Leave button.
constexpr int kResultLeaveButton = 21;

TEST(DungeonCityJourney, TheCurrentCitysGateLeadsThroughTheEditorAndTheBattleBackToTheCity) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheCity(kWancheng, DungeonCityView::kMultipleScene)) << road.TopScene();
  auto scenes = resources::SceneMgr::Instance();
  Ref<DungeonCityView> city = scenes->Get<DungeonCityView>(DungeonCityView::kMultipleScene);
  ASSERT_TRUE(city);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return city->GetLevelItem(kOpenGate) && city->MapCompleted(); }));
  EXPECT_EQ(city->DungeonName(), "Wancheng");
  EXPECT_TRUE(road.GamePeerSaw(kDungeonRequest, R"({"ReqType": 0, "Dungeon_id": 3})"));

  Ref<DungeonCityLevelItem> gate = city->GetLevelItem(kOpenGate);
  journey.Step(30);
  // The gate stands right of the player's city, under the HUD's day's activities as the map
  // opens on that city: the player drags the land to bring it out.
  journey.DragAt({700, 380}, {-300, 0});
  journey.Step(60);
  engine::Transform* picture = gate->GetTransform().Find("gate");
  ASSERT_TRUE(picture);
  journey.TapObject(Ref<engine::SceneObject>(&picture->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId));
  auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::VTQBattleArrayPanel::kSceneId);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(), static_cast<int32_t>(messages::EmbattleType::PVE));
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  EXPECT_EQ(gate->DrawnState(), 1);

  // The player's generals are listed for this fight, and one key places them.
  EXPECT_GT(editor->ValidGenerals().Count(), 0);
  ASSERT_GT(editor->MaxEmbattleSum, 0);
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  ASSERT_GT(editor->embattleSum, 0);
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kDungeonRequest, R"({"ReqType": 2, "Dungeon_general_id": 301})");
  }));

  // The battle plays to its result; leaving it brings back the city, the road now taken.
  ASSERT_TRUE(journey.WaitUntil(
      [] { return bool(battle::VTFightLoader::Instance()->Controller()); }, 20.0));
  ASSERT_TRUE(journey.WaitUntilScreen(battle::kFightResultScene, 60.0));
  journey.Step(120);
  journey.Tap(kResultLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([] { return !battle::VTFightLoader::Instance()->Controller(); }));
  EXPECT_TRUE(journey.WaitUntil(
      [&] {
        city = scenes->Get<DungeonCityView>(DungeonCityView::kMultipleScene);
        return city && city->IsShow() && scenes->TopSceneId() == DungeonCityView::kMultipleScene;
      },
      20.0))
      << "top screen " << scenes->TopSceneId();
  gate = city ? city->GetLevelItem(kOpenGate) : nullptr;
  ASSERT_TRUE(gate);
  EXPECT_TRUE(journey.WaitUntil([&] { return gate->DrawnState() == 2; }));
}

// The player's own empty farm plot of Wancheng's allied cities: its construction window builds
// it, the countdown runs out, the farm's output ripens into its bubble, a tap on the bubble
// collects it, and the count starts again.
TEST(DungeonCityJourney, AnOwnEmptyPlotIsBuiltCountsDownAndItsOutputIsCollected) {
  constexpr int32_t kFarmPlot = 10002;
  constexpr int kBuildButton = 20;
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheCity(kWancheng, DungeonCityView::kMultipleScene)) << road.TopScene();
  auto scenes = resources::SceneMgr::Instance();
  Ref<DungeonCityView> city = scenes->Get<DungeonCityView>(DungeonCityView::kMultipleScene);
  ASSERT_TRUE(city);
  ASSERT_TRUE(journey.WaitUntil([&] { return city->Buildings().Count() == 3; }));
  Ref<DungeonCityBuildingItem> plot = city->GetBuilding(kFarmPlot);
  ASSERT_TRUE(plot);
  EXPECT_TRUE(plot->IsSelf);
  EXPECT_EQ(plot->VTThriftData()->Level(), 0);

  journey.Step(30);
  journey.TapObject(Ref<engine::SceneObject>(&plot->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(DungeonCityBuildingView::kUpgradeScene));
  journey.Step(20);
  journey.Tap(kBuildButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kDungeonRequest, R"({"ReqType": 7, "Build_id": 2})"); }));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return plot->state == BuildingState::CDTime || plot->state == BuildingState::CDTimeFree;
  }));

  // Five seconds of building; the end is reported and the farm comes back built.
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kDungeonRequest, R"({"ReqType": 12, "Build_id": 2})"); },
      15.0));
  ASSERT_TRUE(journey.WaitUntil([&] { return plot->VTThriftData()->Level() == 1; }));
  ASSERT_TRUE(journey.WaitUntil([&] { return plot->state == BuildingState::Collect; }, 15.0));
  // The ripe output shows in its bubble above the farm; a tap on the bubble collects it, the
  // bubble goes, the count starts again and the next output ripens into the bubble once more.
  Ref<ui::ItemCellView> bubble =
      plot->RefData()->GetEngineElement<ui::ItemCellView>(DungeonCityBuildingItem::ItemCell);
  ASSERT_TRUE(bubble);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round == 1 ? "the first output" : "the output after it");
    ASSERT_TRUE(journey.WaitUntil(
        [&] {
          return plot->state == BuildingState::Collect && bubble->Object().ActiveInHierarchy();
        },
        15.0));
    journey.Step(10);
    engine::Transform* face =
        bubble->RefData()->GetEngineElementTransform(ui::ItemCellView::ClickArea);
    ASSERT_TRUE(face);
    const int before = journey.RequestCount(journey.GamePeer(), kDungeonRequest);
    journey.TapObject(Ref<engine::SceneObject>(&face->Object()));
    ASSERT_TRUE(journey.WaitUntil(
        [&] { return journey.RequestCount(journey.GamePeer(), kDungeonRequest) > before; }));
    EXPECT_TRUE(road.GamePeerSaw(kDungeonRequest, R"({"ReqType": 9, "Dungeon_id": 3})"));
    EXPECT_LT(plot->outputCDTime, plot->outputPeriod) << "the count starts again";
    EXPECT_NE(plot->state, BuildingState::Collect);
    EXPECT_FALSE(bubble->Object().ActiveInHierarchy()) << "the collected bubble goes";
  }
}

}  // namespace
}  // namespace vt::dungeon_city

namespace vt::dungeon_city {
namespace {

// The world map's return bar makes way for the allied cities' map and is back once it closes.
TEST(DungeonCityJourney, ClosingTheAlliedCitiesMapBringsBackTheWorldMapsReturnBar) {
  constexpr int kCloseButton = 900;
  testing::HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  auto scenes = resources::SceneMgr::Instance();
  Ref<world_map::VTConquerView> map =
      scenes->Get<world_map::VTConquerView>(world_map::VTConquerView::kSceneId);
  ASSERT_TRUE(map);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return map->CityReturnComponent() && map->CityReturnComponent()->ActiveInHierarchy();
  }));
  Ref<engine::SceneObject> bar = map->CityReturnComponent();

  journey.Step(30);
  road.TapCity(kWancheng);
  ASSERT_TRUE(journey.WaitUntilScreen(DungeonCityView::kMultipleScene, 20.0));
  Ref<DungeonCityView> city = scenes->Get<DungeonCityView>(DungeonCityView::kMultipleScene);
  ASSERT_TRUE(city);
  ASSERT_TRUE(journey.WaitUntil([&] { return city->MapCompleted() && !bar->ActiveSelf(); }));

  // The city's title bar in the HUD leaves the buildings of the opening view and the HUD's
  // buttons in sight: none of their pictures, portraits or name plates lies under it.
  constexpr int kTitleBarMount = 4000;
  Ref<engine::SceneObject> titleBar = road.HudElement(kTitleBarMount);
  ASSERT_TRUE(titleBar);
  ASSERT_TRUE(journey.WaitUntil([&] { return titleBar->GetTransform().ChildCount() > 0; }));
  journey.Settle(1.0);
  engine::Transform* buildings = city->Object().GetTransform().Find("map/land/buildings");
  ASSERT_TRUE(buildings);
  Ref<ui::UICamera> camera = ui::UICamera::FindCameraForLayer(titleBar->Layer());
  ASSERT_TRUE(camera && camera->cachedCamera());
  std::vector<world_map::ScreenBox> barBoxes;
  std::vector<world_map::ScreenBox> drawn;
  world_map::AddDrawnBoxes(*titleBar, *camera->cachedCamera(), {}, barBoxes);
  for (int i = 0; i < buildings->ChildCount(); ++i) {
    engine::Transform& building = buildings->GetChild(i);
    for (const char* part : {"picture", "plot", "guarded_plot", "portrait", "name", "owner"}) {
      engine::Transform* shown = building.Find(part);
      if (shown) world_map::AddDrawnBoxes(shown->Object(), *camera->cachedCamera(), {}, drawn);
    }
  }
  ASSERT_FALSE(barBoxes.empty());
  ASSERT_FALSE(drawn.empty());
  // Nor does it lie over the HUD's own buttons and their names.
  Ref<main::VTMainUI> hud = road.Hud();
  ASSERT_TRUE(hud);
  world_map::AddDrawnBoxes(hud->Object(), *camera->cachedCamera(), {&titleBar->GetTransform()},
                           drawn);
  for (const world_map::ScreenBox& part : barBoxes) {
    for (const world_map::ScreenBox& under : drawn) {
      EXPECT_FALSE(part.min.x < under.max.x && under.min.x < part.max.x &&
                   part.min.y < under.max.y && under.min.y < part.max.y)
          << "the title bar's " << part.min.x << "," << part.min.y << " to " << part.max.x << ","
          << part.max.y << " covers " << under.min.x << "," << under.min.y << " to " << under.max.x
          << "," << under.max.y;
    }
  }

  journey.Tap(kCloseButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return scenes->TopSceneId() == world_map::VTConquerView::kSceneId; }, 20.0))
      << "top screen " << scenes->TopSceneId();
  EXPECT_TRUE(journey.WaitUntil([&] { return bar->ActiveInHierarchy(); }));
}

// Luoyang, the player's city that another lord holds (as the world map draws it), opens its own
// satrap page, which shows the city as its occupier holds it; its "Enter the city" still opens
// Luoyang's own dungeon city, which the scripted peer answers, and leaving it comes back to the
// world map.
TEST(DungeonCityJourney, OccupiedLuoyangsSatrapPageEntersItsOwnDungeonCityAndLeadsBackToTheMap) {
  using Satrap = world_map::SatrapNewView;
  constexpr int kLuoyang = 2;
  constexpr int8_t kOccupied = 3;
  testing::HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(road.City(kLuoyang)); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return road.City(kLuoyang)->stateOccupy == kOccupied; }))
      << "the map draws Luoyang held by another";
  road.TapCity(kLuoyang);
  if (!journey.WaitUntilScreen(Satrap::kSceneId, 3.0)) {
    // The first tap glides the city into view; the player taps it again where it rests.
    journey.Settle(2.0);
    road.TapCity(kLuoyang);
    ASSERT_TRUE(journey.WaitUntilScreen(Satrap::kSceneId, 10.0));
  }
  // The page knows its city once the city's record is in, and shows it as the map did: held by
  // its occupier, whose panel names the city.
  Ref<Satrap> page;
  ASSERT_TRUE(journey.WaitUntil([&] {
    page = resources::SceneMgr::Instance()->Get<Satrap>(Satrap::kSceneId);
    return page && page->DungeonId() == kLuoyang;
  }));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return core::VTRefDataBaseExtension::GetVisible(*page->RefData(), Satrap::OccupiedPanel, true);
  }));
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*page->RefData(), Satrap::OwnPanel, true));
  Ref<world_map::SatrapAggressorItem> occupant =
      page->RefData()->GetEngineElement<world_map::SatrapAggressorItem>(Satrap::OccupantPanel);
  ASSERT_TRUE(occupant);
  const std::string* cityName = ui::VTRefDataExtension::GetText(
      *occupant->RefData(), world_map::SatrapAggressorItem::CityName);
  ASSERT_TRUE(cityName);
  EXPECT_EQ(*cityName, "Luoyang");
  const std::string* occupier = ui::VTRefDataExtension::GetText(
      *occupant->RefData(), world_map::SatrapAggressorItem::NameLabel);
  ASSERT_TRUE(occupier);
  EXPECT_EQ(*occupier, "Guan Yu");
  EXPECT_TRUE(road.GamePeerSaw(87, R"({"ReqType": 2, "Dungeon_id": 2})"));

  // The page's gate, found by what it says.
  auto scenes = resources::SceneMgr::Instance();
  Ref<engine::SceneObject> enter;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<resources::IVTSceneViewer> top = scenes->TopScene();
    Ref<engine::SceneObject> root = top ? top->GetSceneObject() : nullptr;
    if (!root) return false;
    for (const auto& button : root->GetComponentsInChildren<ui::VTUIEventTrigger>(false)) {
      for (const auto& label : button->Object().GetComponentsInChildren<ui::UILabel>(false)) {
        if (label && label->text() == "Enter the city")
          enter = Ref<engine::SceneObject>(&button->Object());
      }
    }
    return bool(enter);
  }));
  journey.TapObject(enter);
  ASSERT_TRUE(journey.WaitUntilScreen(kSingleCityScene, 20.0));
  Ref<DungeonCityView> city = scenes->Get<DungeonCityView>(kSingleCityScene);
  ASSERT_TRUE(city);
  ASSERT_TRUE(journey.WaitUntil([&] { return city->LoadedDungeonId() == kLuoyang; }, 20.0))
      << "the city loaded " << city->LoadedDungeonId();
  EXPECT_TRUE(road.GamePeerSaw(kDungeonRequest, R"({"ReqType": 1, "Dungeon_id": 2})"));

  // The single city shows the HUD's visit card in place of the day's activities.
  Ref<engine::SceneObject> activities = road.HudElement(main::VTMainUI::CardGivesWay);
  ASSERT_TRUE(activities);
  EXPECT_TRUE(journey.WaitUntil([&] { return !activities->ActiveSelf(); }));

  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return scenes->TopSceneId() == world_map::VTConquerView::kSceneId; }, 20.0))
      << "top screen " << scenes->TopSceneId();
  EXPECT_TRUE(journey.WaitUntil([&] { return activities->ActiveSelf(); }))
      << "the day's activities stayed away from the map";
}

}  // namespace
}  // namespace vt::dungeon_city
