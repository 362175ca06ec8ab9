#include <gtest/gtest.h>

#include "features/dungeon_city/dungeon_city_view.h"
#include "features/pve/idle/idle_embattle_view.h"
#include "features/pve/idle/idle_hunting_ctrl.h"
#include "features/pve/idle/idle_main_view.h"
#include "features/pve/idle/idle_plan_view.h"
#include "features/pve/idle/idle_town.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

// Idle hunting as a new player plays it: the allied cities' hunting tile, the own town, an empty
// team slot, five generals placed, the plan's hours and food, and once confirmed the card's time
// counts down, the monster's hit points fall and its time left runs down with the hunt.
namespace vt::pve {
namespace {

using testing::HubRoad;

constexpr int kWancheng = 3;
constexpr int16_t kHuntingRequest = 183;
// The town's tap area, the team slot's and the formation's and plan's keys.
constexpr int kTownTapArea = 60;
constexpr int kSlotTapArea = 11;
constexpr int kCardTapArea = 21;
constexpr int kPlanButton = 13;
constexpr int kMoreButton = 20;
constexpr int kConfirmButton = 3;

TEST(IdleHuntingJourney, AnEmptySlotOfTheOwnTownTakesFiveGeneralsAndHuntsForTheHoursPlanned) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheCity(kWancheng, dungeon_city::DungeonCityView::kMultipleScene))
      << road.TopScene();
  auto scenes = resources::SceneMgr::Instance();
  auto city =
      scenes->Get<dungeon_city::DungeonCityView>(dungeon_city::DungeonCityView::kMultipleScene);
  ASSERT_TRUE(city);
  Ref<IdleEnterView> tile;
  ASSERT_TRUE(journey.WaitUntil([&] {
    tile = city->Object().GetComponentInChildren<IdleEnterView>(true);
    return tile && city->MapCompleted();
  }));
  EXPECT_TRUE(road.GamePeerSaw(kHuntingRequest, R"({"ReqType": 0, "Dungeon_id": 3})"));
  // The own city's building stands first.
  Ref<IdleTown> own;
  ASSERT_TRUE(journey.WaitUntil([&] {
    own = tile->RefData()->GetEngineElement<IdleTown>(IdleEnterView::FirstTown);
    return own && own->VTThriftData() && own->IsSelf();
  }));
  // The tile lies under the HUD's quest panel until the map is dragged.
  journey.DragAt({660, 410}, {-300, 0});
  journey.Step(30);
  journey.TapIn(Ref<engine::SceneObject>(&own->Object()), kTownTapArea);
  ASSERT_TRUE(journey.WaitUntilScreen(IdleMainView::kSceneId));
  auto building = scenes->Get<IdleMainView>(IdleMainView::kSceneId);
  ASSERT_TRUE(building);
  ASSERT_TRUE(journey.WaitUntil([&] { return !building->Players().empty(); }));
  Ref<IdlePlayer> card = building->Players()[0];
  ASSERT_TRUE(card && card->IsSelf());
  journey.Step(20);
  Ref<engine::SceneObject> slot =
      card->RefData()->GetEngineElementSceneObject(IdlePlayer::FirstSlot);
  ASSERT_TRUE(slot);
  journey.TapIn(slot, kSlotTapArea);

  // Five generals on the first team, then the plan.
  ASSERT_TRUE(journey.WaitUntilScreen(IdleEmbattleView::kSceneId));
  auto formation = scenes->Get<IdleEmbattleView>(IdleEmbattleView::kSceneId);
  ASSERT_TRUE(formation);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return formation->CurrentMenu() && formation->GeneralCells().size() >= 5; }));
  journey.Step(20);
  int placed = 0;
  for (const Ref<ui::VTGeneralIconItem>& cell : formation->GeneralCells()) {
    if (!cell || !cell->Object().ActiveInHierarchy() || placed == 5) continue;
    journey.TapIn(Ref<engine::SceneObject>(&cell->Object()), kCardTapArea);
    journey.Step(5);
    ++placed;
  }
  ASSERT_EQ(formation->CurrentMenu()->Generals().Count(), 5);
  journey.Tap(kPlanButton);
  ASSERT_TRUE(journey.WaitUntilScreen(IdlePlanView::kSceneId));
  auto plan = scenes->Get<IdlePlanView>(IdlePlanView::kSceneId);
  ASSERT_TRUE(plan);
  EXPECT_TRUE(road.GamePeerSaw(kHuntingRequest, R"({"ReqType": 2, "Hunting_id": 1})"));
  journey.Step(20);
  EXPECT_EQ(plan->Time(), 8);
  journey.ExpectText(IdlePlanView::CostLabel, "960");
  journey.Tap(kMoreButton);
  journey.ExpectText(IdlePlanView::HoursLabel, "9 hours");
  journey.ExpectText(IdlePlanView::CostLabel, "1080");
  journey.Tap(kConfirmButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kHuntingRequest,
                            R"({"ReqType": 1, "Dungeon_id": 3, "Build_id": 1, "Time": 9})");
  }));

  // Back on the building: the player's time runs down and the monster weakens.
  ASSERT_TRUE(journey.WaitUntil([&] { return scenes->TopSceneId() == IdleMainView::kSceneId; }));
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto player = card->VTThriftData();
    return player && player->Time() > 0;
  }));
  const int32_t time = card->VTThriftData()->Time();
  auto monster = building->RefData()->GetEngineElement<IdleMonster>(IdleMainView::MonsterView);
  ASSERT_TRUE(monster);
  const int64_t hp = monster->hp;
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return card->VTThriftData()->Time() < time && monster->hp < hp; }, 10.0));
  // The monster's time left is the hunt's, and it runs down with it.
  const Ref<engine::SceneObject> beast(&monster->Object());
  std::string left;
  ASSERT_TRUE(journey.WaitUntil([&] {
    left = journey.TextIn(beast, IdleMonster::TimeLabel);
    return left.starts_with("08:");
  })) << left;
  EXPECT_TRUE(journey.WaitUntil([&] {
    const std::string now = journey.TextIn(beast, IdleMonster::TimeLabel);
    return now.starts_with("08:") && now < left;
  })) << left;
}

}  // namespace
}  // namespace vt::pve
