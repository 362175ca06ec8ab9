#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/toolkit/core/pral_math.h"

// The allies' caravans as a player sees them on entering the allied cities: the server reports
// them on the road and each horse sets out from its owner's city along an open road.
namespace vt::dungeon_city {
namespace {

using testing::HubRoad;

constexpr int kWancheng = 3;
constexpr int16_t kCaravanRequest = 177;

// The allied cities' map, opened from Wancheng on the world map; null where it did not come.
Ref<DungeonCityView> EnterWancheng(HubRoad& road) {
  if (!road.EnterTheCity(kWancheng, DungeonCityView::kMultipleScene)) return nullptr;
  return resources::SceneMgr::Instance()->Get<DungeonCityView>(DungeonCityView::kMultipleScene);
}

TEST(DungeonCityJourney, TheAlliesCaravansRunBetweenTheirCities) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  Ref<DungeonCityView> city = EnterWancheng(road);
  ASSERT_TRUE(city) << road.TopScene();
  ASSERT_TRUE(journey.WaitUntil([&] { return city->CreatedHorses().Count() == 3; }, 20.0));
  EXPECT_TRUE(road.GamePeerSaw(kCaravanRequest, R"({"ReqType": 4, "Dungeon_id": 3})"));

  DungeonCityView::HorseRun run = city->CreatedHorses().Get(1001);
  ASSERT_TRUE(run && run->Prefab);
  EXPECT_EQ(run->StartCity, 1);
  const glm::dvec3 from = run->Prefab->GetTransform().LocalPosition();
  journey.Step(60);
  const glm::dvec3 to = run->Prefab->GetTransform().LocalPosition();
  EXPECT_GT(glm::distance(from, to), 10.0) << "the caravan stood still";
  // The own goods wait: the mark travels above the horse.
  ASSERT_TRUE(run->Tanhao);
  EXPECT_TRUE(run->Tanhao->ActiveInHierarchy());
  EXPECT_GT(run->Tanhao->GetTransform().Position().y, run->Prefab->GetTransform().Position().y);
}

// As the caravans run past the city's gates, the marks of goods waiting stand clear of the gates'
// plates ("To Xiangyang: open"), which they would otherwise hide.
TEST(DungeonCityJourney, ACaravansMarkStandsClearOfTheGatesPlates) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  Ref<DungeonCityView> city = EnterWancheng(road);
  ASSERT_TRUE(city) << road.TopScene();
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return city->CreatedHorses().Count() == 3 && !city->Levels().empty(); }, 20.0));
  auto box = [](engine::SceneObject& part) {
    return ui::PralMath::CalculateAbsoluteWidgetBounds(&part.GetTransform());
  };
  auto overlap = [](const ui::Bounds& a, const ui::Bounds& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y &&
           b.min().y < a.max().y;
  };
  int looked = 0;
  for (int frame = 0; frame < 1800; frame += 3) {
    journey.Step(3);
    for (const auto& [owner, run] : city->CreatedHorses()) {
      if (!run || !run->Tanhao || !run->Tanhao->ActiveInHierarchy()) continue;
      const ui::Bounds mark = box(*run->Tanhao);
      for (const Ref<DungeonCityLevelItem>& level : city->Levels()) {
        Ref<core::IVTRefData> table = level ? level->RefData() : nullptr;
        if (!table || !table->Exist(DungeonCityLevelItem::StateLabel)) continue;
        ++looked;
        ASSERT_FALSE(overlap(
            mark, box(*table->GetEngineElementSceneObject(DungeonCityLevelItem::StateLabel))))
            << "the mark of " << owner << "'s caravan over a gate's plate at frame " << frame;
      }
    }
  }
  EXPECT_GT(looked, 0);
}

}  // namespace
}  // namespace vt::dungeon_city
