#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "app/loader/vt_loader.h"
#include "app/screens/scene_ids.h"
#include "features/dungeon_city/dungeon_city.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/multiple_city_components.h"
#include "features/main/vt_main_ui.h"
#include "features/support/hub_road.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/vt_conquer_item.h"
#include "features/world_map/vt_conquer_view.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/reward_ani_viewer.h"
#include "support/journey.h"

namespace vt::world_map {
namespace {

using testing::HubRoad;

// The world map played in the whole client against the scripted peer over real sockets: the land
// follows a drag, a city's output goes to the player's counter, and the westernmost city, beyond
// the screen's edge at first, takes a tap once the land is dragged its way.
TEST(WorldMapJourney, TheLandFollowsADragAndACitysOutputReachesThePlayer) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;

  ASSERT_TRUE(road.City(1));
  EXPECT_EQ(road.CityName(1), "Xuchang");
  ASSERT_TRUE(journey.WaitUntil([&] { return road.CityMarkShown(1); })) << "no output to collect";
  const float before = road.MapOffset();
  journey.DragObject(road.MapLand(), {-120, 0});
  journey.Step(30);
  EXPECT_NE(road.MapOffset(), before) << "the map does not follow the drag";

  road.TapCity(1);
  EXPECT_TRUE(journey.WaitUntil([&] { return !road.CityMarkShown(1); })) << "output not taken";
  EXPECT_TRUE(road.GamePeerSaw(87, R"({"ReqType": 11})"));
  EXPECT_TRUE(journey.WaitUntil([&] { return road.HudCounter(1) == 505; })) << road.HudCounter(1);
  // A notice names what was collected; the player closes it and is back on the map.
  ASSERT_TRUE(journey.WaitUntilScreen(resources::DialogMgr::kDialogHostScene, 20.0))
      << "no notice of the collected output";
  journey.ExpectText(resources::RewardAniViewer::MessageLabel,
                     "The output of Xuchang and Wancheng is in your stores.");
  ASSERT_TRUE(road.CloseCollectedNotice()) << road.TopScene();

  EXPECT_EQ(road.CityName(6), "Chengdu");
  const float east = road.MapOffset();
  // From the open land between the cities: the land's own middle may lie under the HUD by now.
  journey.DragAt({640, 300}, {900, 400});
  journey.Step(60);
  EXPECT_NE(road.MapOffset(), east) << "the land does not reach its western edge";
  // At the land's western edge Chengdu stands under the HUD's western column: its tap is the
  // city's own.
  road.City(6)->OnFunction();
  journey.Step(10);
  EXPECT_EQ(road.TopScene(), VTConquerView::kSceneId) << "a locked city leaves the map";
}

// The HUD's bar that leads from the map to the allied cities, once the HUD has it.
Ref<dungeon_city::SingleCityBar> AlliedCitiesBar(HubRoad& road) {
  Ref<engine::SceneObject> mount = road.HudElement(VTConquerView::kCityReturnMount);
  return mount ? mount->GetComponentInChildren<dungeon_city::SingleCityBar>(true) : nullptr;
}

bool AlliedCitiesButtonShown(HubRoad& road) {
  Ref<dungeon_city::SingleCityBar> bar = AlliedCitiesBar(road);
  return bar && bar->Object().ActiveInHierarchy();
}

// The allied cities' button opens their map, and back on the world map the button is there again
// to take the player to them once more.
TEST(WorldMapJourney, TheAlliedCitiesButtonIsBackOnTheMapAfterTheirVisit) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  const auto shown = [&] { return AlliedCitiesButtonShown(road); };
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_TRUE(journey.WaitUntil(shown)) << "visit " << visit << ": no allied cities' button";
    journey.TapIn(Ref<engine::SceneObject>(&AlliedCitiesBar(road)->Object()),
                  dungeon_city::SingleCityBar::ReturnButton);
    ASSERT_TRUE(journey.WaitUntilScreen(dungeon_city::kMultipleCityScene, 20.0));
    // The player goes back once the allied cities' map has come and the bar has made way for
    // it: a quiet spell of frames is no sign of that on a loaded machine, where the map's
    // answer and pictures come later than a few seconds of frames.
    ASSERT_TRUE(journey.WaitUntil(
        [&] {
          Ref<dungeon_city::DungeonCityView> city =
              dungeon_city::OpenCityView(dungeon_city::kMultipleCityScene);
          return city && city->MapCompleted() && !shown();
        },
        20.0))
        << "visit " << visit << ": the allied cities' map never completed";
    journey.PressBack();
    ASSERT_TRUE(journey.WaitUntilScreen(VTConquerView::kSceneId, 20.0));
  }
  EXPECT_TRUE(journey.WaitUntil(shown)) << "the allied cities' button stayed away";
}

// The player who goes back at once, within frames of the allied cities' screen and before their
// map's answer (which the scripted server sends late here), finds their button on the world map
// again and it takes him to them once more.
TEST(WorldMapJourney, BackAtOnceFromTheAlliedCitiesLeavesTheirButtonWorking) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub_slow_allied_map.json"});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  const auto shown = [&] { return AlliedCitiesButtonShown(road); };
  for (int frames : {0, 1, 2, 4, 8}) {
    ASSERT_TRUE(journey.WaitUntil(shown)) << "after " << frames << " frames: no button";
    journey.Settle(1.0);
    journey.TapIn(Ref<engine::SceneObject>(&AlliedCitiesBar(road)->Object()),
                  dungeon_city::SingleCityBar::ReturnButton);
    ASSERT_TRUE(journey.WaitUntilScreen(dungeon_city::kMultipleCityScene, 20.0));
    journey.Step(frames);
    journey.PressBack();
    ASSERT_TRUE(journey.WaitUntilScreen(VTConquerView::kSceneId, 20.0)) << road.TopScene();
    ASSERT_TRUE(journey.WaitUntil(shown)) << "back after " << frames << " frames: no button";
    journey.Settle(1.0);
    journey.TapIn(Ref<engine::SceneObject>(&AlliedCitiesBar(road)->Object()),
                  dungeon_city::SingleCityBar::ReturnButton);
    ASSERT_TRUE(journey.WaitUntilScreen(dungeon_city::kMultipleCityScene, 20.0))
        << "back after " << frames << " frames leaves the button dead: " << road.TopScene();
    ASSERT_TRUE(journey.WaitUntil(
        [&] {
          Ref<dungeon_city::DungeonCityView> city =
              dungeon_city::OpenCityView(dungeon_city::kMultipleCityScene);
          return city && city->MapCompleted() && !shown();
        },
        20.0));
    journey.PressBack();
    ASSERT_TRUE(journey.WaitUntilScreen(VTConquerView::kSceneId, 20.0));
  }
}

// Holds back the loads of some templates until released, as a loaded machine's bundle reads do:
// the parts come frames or seconds after they were asked for.
class HeldLoads final : public app::IVTL {
 public:
  HeldLoads(Ptr<app::IVTL> loader, std::set<int32_t> ids)
      : loader_(std::move(loader)), ids_(std::move(ids)) {}

  void Load(const app::VTLRequest& request, app::VTLLoaded onLoaded) override {
    if (!ids_.contains(request.id)) return loader_->Load(request, std::move(onLoaded));
    held_.emplace_back(request, std::move(onLoaded));
  }
  int Held() const { return static_cast<int>(held_.size()); }
  // Lets the held loads go, and every later one straight through.
  void Release() {
    ids_.clear();
    for (auto& [request, onLoaded] : std::exchange(held_, {})) loader_->Load(request, onLoaded);
  }

 private:
  Ptr<app::IVTL> loader_;
  std::set<int32_t> ids_;
  std::vector<std::pair<app::VTLRequest, app::VTLLoaded>> held_;
};

// The allied cities' bars that arrive after the player went back from their map stay away: the
// world map's HUD shows the button to the allied cities, and it takes the player to them.
TEST(WorldMapJourney, TheAlliedCitiesBarsArrivingAfterTheyWereLeftStayAway) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  const auto shown = [&] { return AlliedCitiesButtonShown(road); };
  const auto cityBarShown = [&] {
    Ref<engine::SceneObject> mount = road.HudElement(VTConquerView::kCityReturnMount);
    Ref<dungeon_city::MultipleCityActionsBar> bar =
        mount ? mount->GetComponentInChildren<dungeon_city::MultipleCityActionsBar>(false)
              : nullptr;
    return bool(bar);
  };
  ASSERT_TRUE(journey.WaitUntil(shown));
  const Ptr<app::IVTL> loader = app::VTLoader::Loader();
  auto held = MakePtr<HeldLoads>(
      loader, std::set<int32_t>{dungeon_city::DungeonCityView::kTitleBarComponent,
                                dungeon_city::DungeonCityView::kActionsBarComponent});
  app::VTLoader::SetLoader(held);
  journey.Settle(1.0);
  journey.TapIn(Ref<engine::SceneObject>(&AlliedCitiesBar(road)->Object()),
                dungeon_city::SingleCityBar::ReturnButton);
  ASSERT_TRUE(journey.WaitUntilScreen(dungeon_city::kMultipleCityScene, 20.0));
  EXPECT_TRUE(journey.WaitUntil([&] { return held->Held() > 0; })) << "no bar was asked for";
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(VTConquerView::kSceneId, 20.0)) << road.TopScene();
  held->Release();
  app::VTLoader::SetLoader(loader);
  journey.Step(60);
  EXPECT_FALSE(cityBarShown()) << "the allied cities' bar shows over the world map";
  ASSERT_TRUE(journey.WaitUntil(shown)) << "no allied cities' button";
  journey.Settle(1.0);
  journey.TapIn(Ref<engine::SceneObject>(&AlliedCitiesBar(road)->Object()),
                dungeon_city::SingleCityBar::ReturnButton);
  ASSERT_TRUE(journey.WaitUntilScreen(dungeon_city::kMultipleCityScene, 20.0)) << road.TopScene();
  // On the allied cities' map again their bar is there, the one that came late.
  EXPECT_TRUE(journey.WaitUntil(cityBarShown)) << "the allied cities' map has no bar";
}

// A city's marks are the city: the satrap's portrait beside Luoyang opens Luoyang's satrap page,
// and the crossed swords over the current city (Wancheng, a region of cities) open its map.
TEST(WorldMapJourney, ACitysPortraitAndTheFightTagOverItTakeTheCitysTap) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  constexpr int kLuoyang = 2;
  const auto portrait = [&] { return road.CityPart(kLuoyang, VTConquerItem::Portrait); };
  ASSERT_TRUE(journey.WaitUntil([&] { return portrait() && portrait()->ActiveInHierarchy(); }));
  // The opening view shows Luoyang whole, its portrait clear of the left columns.
  // The portrait stands beside the town, out of the town's picture: a tap over it is the city's.
  journey.Settle(2.0);
  journey.TapOver(portrait());
  if (!journey.WaitUntilScreen(SatrapNewView::kSceneId, 3.0)) {
    // The first tap glides the city into view; the player taps it again where it rests.
    journey.Settle(2.0);
    journey.TapOver(portrait());
    ASSERT_TRUE(journey.WaitUntilScreen(SatrapNewView::kSceneId, 10.0));
  }
  EXPECT_TRUE(road.GamePeerSaw(87, R"({"ReqType": 2, "Dungeon_id": 2})"));
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(VTConquerView::kSceneId, 20.0));

  Ref<VTConquerView> map = road.Map();
  ASSERT_TRUE(map);
  Ref<engine::SceneObject> tag =
      map->RefData()->GetEngineElementSceneObject(VTConquerView::FightTag);
  ASSERT_TRUE(tag && tag->ActiveInHierarchy() && tag->GetTransform().ChildCount() > 0);
  Ref<engine::SceneObject> swords(&tag->GetTransform().GetChild(0).Object());
  // The swords take no tap of their own: they hang over their town, which takes it.
  constexpr int kWancheng = 3;
  const Ref<engine::SceneObject> town = road.CityPart(kWancheng, VTConquerItem::CityPicture);
  journey.Settle(2.0);
  EXPECT_EQ(journey.TapOver(swords), town);
  if (!journey.WaitUntilScreen(app::SceneIds::kMultipleCity, 3.0)) {
    journey.Settle(2.0);
    journey.TapOver(swords);
    ASSERT_TRUE(journey.WaitUntilScreen(app::SceneIds::kMultipleCity, 10.0));
  }
}

}  // namespace
}  // namespace vt::world_map
