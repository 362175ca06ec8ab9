#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "actors/actors_install.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/buildings/dungeon_city_building_view.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "net/response_cache_mgr.h"
#include "protocol/activity/bonfire.h"
#include "protocol/config/const_dict.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "resources/loader/icon_services.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::dungeon_city {
namespace {

using messages::PlayerAttribute;
using messages::VTQ_DungeonAllResponse;
using messages::VTQ_DungeonBuildResponse;
using messages::VTQ_DungeonRequest;
using Building = DungeonCityBuildingItem;
using Record = Ptr<VTQ_DungeonBuildResponse>;

// MakeRecord, Cities and the view's SetDungeonId share this id, so a pushed record belongs to the
// dungeon on show.
constexpr int32_t kDungeon = 3;
// The second owner beside kPlayer. His buildings stand in city 2 wherever a test uses him.
constexpr int32_t kAlly = 2002;

// Meant for brace initialisation: {2} is build id 2 as a level 0 farm, which the tests treat as an
// empty plot, while {1, Building::MainCity, 1} fills all three fields.
struct Plot {
  // Either a number within the city or a full place number: in city 2, build id 1 is found at
  // 20001 and 10005 at 20005.
  int32_t buildId;
  int32_t type = Building::Farm;
  int32_t level = 0;
};

// Fills what is needed to place and name a building. Countdown, output, guard and buffs stay
// unset, so a test adds just those it is about before pushing the record.
Record MakeRecord(int32_t owner, Plot plot) {
  auto record = MakePtr<VTQ_DungeonBuildResponse>();
  // The record's id and user id are both the owner's, so two records of one owner are told apart
  // by build id, not by id.
  record->SetId(owner);
  record->SetUser_id(owner);
  record->SetUser_name(protocol::String(owner == kAlly ? "Cao Ren" : "Liu Xuan"));
  record->SetDungeon_id(kDungeon);
  record->SetBuild_id(plot.buildId);
  record->SetBuild_type(plot.type);
  record->SetLevel(plot.level);
  record->SetState(0);
  return record;
}

// The multi-city map with building places 10001 to 10003 and 20001 to 20005, and the six trade
// roads between the cities that the buildings' owners hold.
data::VTMap Layout() {
  data::VTMap map;
  map.SetId(1);
  auto paths = Map<int32_t, Ptr<data::VTMapPath>>::Make();
  // Each pair of cities has a road in both directions under different ids: 9104 runs from 1 to 2
  // and 9100 from 2 to 1.
  for (auto [id, from, to] : {std::tuple{9104, 1, 2},
                              {9105, 1, 3},
                              {9100, 2, 1},
                              {9102, 2, 3},
                              {9120, 3, 2},
                              {9122, 3, 1}}) {
    auto path = MakePtr<data::VTMapPath>();
    path->SetId(id);
    auto points = List<Ptr<data::VTVector>>::Make();
    for (int city : {from, to}) {
      auto point = MakePtr<data::VTVector>();
      // A road's two points lie at a hundred times the city number, so 9104 goes from x 100 to x
      // 200.
      point->SetX(static_cast<int16_t>(city * 100));
      point->SetY(0);
      points.Add(point);
    }
    path->SetPositions(points);
    paths.Set(id, path);
  }
  map.SetPaths(paths);
  auto places = List<Ptr<data::VTMapItem>>::Make();
  // A record whose number has no place here gets no building, which the test with build id 7 in
  // city 2 relies on.
  for (int32_t id : {10001, 10002, 10003, 20001, 20005}) {
    auto place = MakePtr<data::VTMapItem>();
    place->SetId(id);
    // The last digit gives x and the city digit gives y: 20005 lands at x 5 * 100 = 500 and, by
    // integer division, y 2 * 50 = 100.
    place->SetX(static_cast<int16_t>(id % 10 * 100));
    place->SetY(static_cast<int16_t>(id / 10000 * 50));
    places.Add(place);
  }
  // Index 1 is place 10002. Scale counts in thousandths, so 500 is checked later as a local scale
  // of 0.5.
  places[1]->SetScale(500);
  map.SetBuildings(places);
  auto grill = MakePtr<data::VTMapItem>();
  grill->SetId(40001);
  grill->SetPrefabId(6804024);
  // The bonfire test finds the grill by this function id: a reply for 115 reaches it, one for 999
  // does not.
  grill->SetFunctionId(115);
  auto camp = MakePtr<data::VTMapItem>();
  camp->SetId(40002);
  camp->SetPrefabId(6804022);
  // The id with which the barbarian test fetches the camp through GetFuncItem.
  camp->SetFunctionId(113);
  map.SetFuntions(List<Ptr<data::VTMapItem>>{grill, camp});
  return map;
}

// The packed parts, except that the land's tiles wait until `Release`, as a bundle still on its
// way does.
class LateTiles final : public core::IResourceLoader {
 public:
  // The id is compared with each request's id, so the class can delay any one resource. The growth
  // test passes the growth display instead of a land tile.
  LateTiles(Ptr<vt::testing::PackedComponents> inner, int tile)
      : inner_(std::move(inner)), tile_(tile) {}
  // Keeps a matching request with its callback and answers nothing yet, while other ids go
  // straight to the inner loader. The caller therefore sees a load in progress, not a failed one.
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    if (holding_ && request.id == tile_) {
      held_.push_back({request, std::move(onLoaded)});
      return;
    }
    inner_->Load(request, std::move(onLoaded));
  }
  void Release() {
    // Cleared before the replay, so a load of the same id started from within a callback passes
    // through instead of being held again.
    holding_ = false;
    // The list is moved out before it is walked, so nothing that happens in a callback can change
    // the vector under the loop.
    auto now = std::move(held_);
    held_.clear();
    // Replays in the order of arrival, so two waiting loads finish in the order in which they were
    // asked for.
    for (auto& [request, onLoaded] : now) inner_->Load(request, std::move(onLoaded));
  }

 private:
  Ptr<vt::testing::PackedComponents> inner_;
  int tile_;
  bool holding_ = true;
  // Holds each request beside its callback, because the replay in Release needs both long after
  // Load has returned.
  std::vector<std::pair<Request, Callback<void(core::PoolUnitResult)>>> held_;
};

// Fixture for the open multi-city view. Tests feed it with Cities or One, move time with Seconds
// or StepFrames, and read back through Sent and Shown.
class CityBuildingsTest : public vt::testing::FeatureTest {
 protected:
  CityBuildingsTest() {
    // Component types are registered in the constructor, which GoogleTest runs before SetUp, so
    // they are known when the view's template is built.
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    Install(Scene().Registry());
  }
  void SetUp() override {
    // The packed loader must be in place before the template is opened below, and the Map1 table
    // before the first cities arrive.
    vt::testing::PackedComponents::Install(packed);
    tables->Put("Map1", Layout());
    // The response cache is a singleton shared by the tests of one process, so it is reset to
    // start each test from the same state.
    net::ResponseCacheMgr::Instance()->OnSingletonReset();
    // The threshold for a free finish: a countdown of 3 still counts as CDTime, while 2 is already
    // CDTimeFree.
    SetAttribute(PlayerAttribute::build_clear_cd, 3);
    SetStringDict(Building::kTypeNames, {{0, "Main city"}, {1, "Farm"}});
    // With the names above, a main city of level 1 reads "Main city Lv. 1".
    SetText(Building::kTypeLevelText, "{0} Lv. {1}");
    view = RefCast<DungeonCityView>(
        OpenTemplate(DungeonCityView::kMultipleScene,
                     vt::testing::PackedTemplate(DungeonCityView::kMultipleScene)));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use view
    // without checking it again.
    ASSERT_TRUE(view);
    view->SetDungeonId(kDungeon);
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  // The cities of `cities` (city key -> owner and buildings) as the server sends them.
  void Cities(const std::map<int32_t, std::pair<int32_t, std::vector<Record>>>& cities) {
    auto answer = MakePtr<VTQ_DungeonAllResponse>();
    // One uses the same response type. The two messages differ in which field is filled, the map
    // of cities or a single building.
    answer->SetRespType(3);
    auto map = Map<int32_t, Ptr<messages::VTQ_DungeonResponse>>::Make();
    for (auto& [key, city] : cities) {
      auto entry = MakePtr<messages::VTQ_DungeonResponse>();
      // The map key tells the city, while the dungeon id is the same for each entry.
      entry->SetDungeon_id(kDungeon);
      entry->SetImage(1);
      entry->SetUser_id(city.first);
      auto list = List<Record>::Make();
      for (const Record& record : city.second) list.Add(record);
      entry->SetBuildList(list);
      map.Set(key, entry);
    }
    // The map is the complete state: a city left out of it counts as gone, and its owner's
    // buildings are hidden.
    answer->SetDungeonMapResponse(map);
    Push(messages::ResponseId::DungeonAll, answer);
    Step();
  }
  // Updates a single building and leaves the others standing. The owner in the record picks the
  // city, so build id 1 of the ally reaches 20001 while the same id of the player reaches 10001.
  void One(const Record& record) {
    auto answer = MakePtr<VTQ_DungeonAllResponse>();
    answer->SetRespType(3);
    answer->SetDungeonBuildResponse(record);
    Push(messages::ResponseId::DungeonAll, answer);
    Step();
  }
  // Dungeon requests since the start of the test, oldest first, so back() is the latest one.
  std::vector<Ptr<VTQ_DungeonRequest>> Sent() {
    return Requests<VTQ_DungeonRequest>(messages::RequestId::Dungeon);
  }
  // Counts over the whole test and not since the last call, so a result of 1 after several seconds
  // also proves that nothing was sent twice.
  int SentOf(int kind) {
    std::vector<int> kinds = SentKinds();
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
  }
  std::vector<int> SentKinds() {
    std::vector<int> kinds;
    for (const auto& request : Sent()) kinds.push_back(request->ReqType());
    return kinds;
  }
  bool Shown(const Ref<Building>& item, int id) {
    return core::VTRefDataBaseExtension::GetVisible(*item->RefData(), id, true);
  }
  // Ticks the updater one second at a time with a Step after each tick, so countdowns pass through
  // each value instead of jumping. Seconds(3) on a countdown of 2 gives 1, then 0, then one tick
  // beyond the end.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) {
      app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f);
      Step();
    }
  }

  // Held by a shared pointer, because LateTiles also keeps it as the loader it forwards to.
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  // Turns false once the view is destroyed, which the test that leaves the map checks.
  Ref<DungeonCityView> view;
  // Owner for the bound event handlers. It lives as long as the fixture, while the locals those
  // handlers write to do not, so tests unregister them before they end.
  struct TalkLog : Trackable {};
  TalkLog talkLog;
};

// Four records from two owners, one of them without a place, go through four pushes: first
// placement, redraw, departure of the ally and his return. Comparing the item references shows
// whether a building was kept or made anew.
TEST_F(CityBuildingsTest, BuildingsStandAtTheirPlacesAndOwnersWhoLeaveAreHiddenNotLost) {
  Record mine = MakeRecord(kPlayer, {1, Building::MainCity, 1});
  Record plot = MakeRecord(kPlayer, {2});
  Record ally = MakeRecord(kAlly, {10005});
  Record nowhere = MakeRecord(kAlly, {7});
  Cities({{1, {kPlayer, {mine, plot}}}, {2, {kAlly, {ally, nowhere}}}});
  // Buildings is keyed by owner, so this counts the two lords and not their buildings.
  ASSERT_EQ(view->Buildings().Count(), 2);
  Ref<Building> main = view->GetBuilding(10001);
  Ref<Building> far = view->GetBuilding(20005);
  ASSERT_TRUE(main && far);
  // The data pointer itself is compared, so the item must hold the very record that was pushed.
  EXPECT_EQ(far->VTThriftData(), ally) << "10005 of the second city stands at 20005";
  EXPECT_EQ(far->GetTransform().LocalPosition().x, 500);
  EXPECT_EQ(view->GetBuilding(10002)->GetTransform().LocalScale().x, 0.5f);
  EXPECT_EQ(view->Buildings().Get(kAlly).Count(), 1) << "no place, no building";
  // Both sides are addresses, so the view must point to the main city's own scene object and not
  // to another of its name.
  EXPECT_EQ(view->MainCityObject().Get(), &main->Object());
  EXPECT_TRUE(main->Object().ActiveInHierarchy());
  EXPECT_EQ(ui::VTRefDataExtension::GetText(*main->RefData(), Building::NameLabel)
                ? *ui::VTRefDataExtension::GetText(*main->RefData(), Building::NameLabel)
                : "",
            "Main city Lv. 1");

  // The same records again only redraw; the ally gone hides his buildings, his return shows them.
  Cities({{1, {kPlayer, {mine, plot}}}, {2, {kAlly, {ally}}}});
  // The same reference means that the second push reused the item instead of building a new one at
  // the place.
  EXPECT_EQ(view->GetBuilding(20005), far);
  EXPECT_TRUE(DungeonCityCtrl::Instance()->GetPathByUserId(kAlly)) << "the ally trades";
  // City 2 is missing from this push, which is how an owner's departure looks to the view.
  Cities({{1, {kPlayer, {mine, plot}}}});
  // The old reference still works here: the object is inactive but not destroyed, though its owner
  // is gone from Buildings.
  EXPECT_FALSE(far->Object().ActiveSelf());
  EXPECT_FALSE(view->Buildings().ContainsKey(kAlly));
  EXPECT_FALSE(DungeonCityCtrl::Instance()->GetPathByUserId(kAlly))
      << "his trade roads leave with his buildings";
  EXPECT_TRUE(DungeonCityCtrl::Instance()->GetPathByUserId(kPlayer));
  Cities({{1, {kPlayer, {mine, plot}}}, {2, {kAlly, {ally}}}});
  // The hidden item comes back under its old reference, so references taken before the departure
  // stay good.
  EXPECT_EQ(view->GetBuilding(20005), far);
  EXPECT_TRUE(far->Object().ActiveSelf());
}

// The own main city is placed as soon as its record comes, while the land may still be loading:
// once the whole map is there, the map stands with the main city in its middle, away from the
// HUD's columns at its edges, rather than at the edge of the buildings alone.
TEST_F(CityBuildingsTest, TheMapCentresOnTheOwnMainCityOnceItsLandHasLoaded) {
  constexpr int kTile = 6804001;
  data::VTMap layout = Layout();
  auto tiles = List<Ptr<data::VTMapItem>>::Make();
  // The spacing equals the width of 1100, so the three tiles join without a gap and the main city
  // at -820 lies well inside the land.
  for (int16_t x : {int16_t{-1650}, int16_t{-550}, int16_t{550}}) {
    auto tile = MakePtr<data::VTMapItem>();
    tile->SetId(kTile);
    tile->SetX(x);
    tile->SetWidth(1100);
    tile->SetHeight(720);
    tiles.Add(tile);
  }
  layout.SetBackgrounds(tiles);
  // Index 0 is place 10001, where the main city of build id 1 will stand.
  layout.Buildings()[0]->SetX(-820);
  // Replaces the layout stored in SetUp. The view is already open by now, so the test counts on
  // the layout being read when the cities arrive.
  tables->Put("Map1", layout);
  auto late = MakePtr<LateTiles>(packed, kTile);
  // Registered before the push, so the land's tile requests meet the holding loader instead of the
  // packed one.
  core::VTServices::Instance()->Register<core::IResourceLoader>(late);

  Cities(
      {{1,
        {kPlayer, {MakeRecord(kPlayer, {1, Building::MainCity, 1}), MakeRecord(kPlayer, {3})}}}});
  Ref<Building> main = view->GetBuilding(10001);
  ASSERT_TRUE(main);
  // The main city is already known while the tiles are still held, so the centring has to wait for
  // the land and not for the building.
  ASSERT_EQ(view->MainCityObject().Get(), &main->Object());
  late->Release();
  StepFrames(2);
  Ref<ui::UIPanel> panel =
      view->RefData()->GetEngineElement<ui::UIPanel>(DungeonCityView::MapPanel);
  ASSERT_TRUE(panel);
  // Moving the panel by +820 brings the city at -820 to 0, the middle. The tolerance is one unit.
  EXPECT_NEAR(panel->GetTransform().LocalPosition().x, 820, 1)
      << "the main city at -820 stands in the middle of the map's panel";
}

// Follows one plot through its life: empty, under construction, free to finish, reported, built,
// ready to collect and collected. Each stage starts from the state the previous one left, so the
// steps can't be reordered.
TEST_F(CityBuildingsTest, AConstructionCountsDownBecomesFreeAndReportsItsEndOnce) {
  Record plot = MakeRecord(kPlayer, {2});
  Cities({{1, {kPlayer, {plot}}}});
  Ref<Building> item = view->GetBuilding(10002);
  ASSERT_TRUE(item);
  EXPECT_TRUE(Shown(item, Building::EmptyImage));
  EXPECT_FALSE(Shown(item, Building::BuildingImage));

  Record building = MakeRecord(kPlayer, {2});
  // Equal to the clear threshold from SetUp, so the first state tested lies exactly on the
  // boundary.
  building->SetCd_time(3);
  building->SetMax_cd_time(3);
  One(building);
  EXPECT_TRUE(Shown(item, Building::Countdown));
  EXPECT_EQ(item->state, BuildingState::CDTime) << "at the threshold it is not free yet";
  item->OnFunction();
  EXPECT_EQ(SentKinds().back(), 8) << "a tap during the countdown clears it";
  Seconds(1);
  // One second takes the countdown from 3 to 2, below the threshold of 3.
  EXPECT_EQ(item->state, BuildingState::CDTimeFree);
  // The remaining 2 run out after two ticks. The third tick goes past the end and would show a
  // second report if the item did not stop.
  Seconds(3);
  EXPECT_EQ(SentOf(12), 1);
  EXPECT_TRUE(Shown(item, Building::Countdown)) << "shown until the next record";

  // Built: the output counts each second, a tap collects and the player's own count restarts.
  Record built = MakeRecord(kPlayer, {2, Building::Farm, 1});
  built->SetCd_time(0);
  // Output counts upwards: from 0 with a period of 2 it is ready after two seconds, when the state
  // becomes Collect.
  built->SetOutput_period(2);
  built->SetOutput_cd_time(0);
  One(built);
  EXPECT_FALSE(Shown(item, Building::Countdown));
  Seconds(2);
  EXPECT_EQ(item->state, BuildingState::Collect);
  item->OnFunction();
  EXPECT_EQ(SentKinds().back(), 9);
  // The collect request carries 0 in place of the tapped plot's id of 2, so it does not single out
  // one building.
  EXPECT_EQ(Sent().back()->Build_id(), 0);
  // The count restarts with the tap itself. No answer has been pushed in between.
  EXPECT_EQ(item->outputCDTime, 0);
  EXPECT_EQ(item->state, BuildingState::Null);
}

// The scripted city answers a cleared countdown, and a plot built with gold, with the finished
// building, as the server does.
TEST_F(CityBuildingsTest, TheScenarioFinishesAClearedOrGoldenConstruction) {
  Cities({{1, {kPlayer, {MakeRecord(kPlayer, {2})}}}});
  Ref<Building> item = view->GetBuilding(10002);
  ASSERT_TRUE(item);
  // Lives until the end of the test, so errors logged during the scripted answers do not fail it.
  vt::testing::AllowLoggedErrors portraits;
  UseScenario("multiple_city_view.json");
  // Each round pushes a level 0 record with a countdown first, which takes the plot finished by
  // the round before back to construction.
  for (int kind : {8, 14}) {
    Record building = MakeRecord(kPlayer, {2});
    // Above the free threshold of 3, so the tap is one on a running countdown and sends kind 8.
    building->SetCd_time(5);
    building->SetMax_cd_time(5);
    One(building);
    if (kind == 8) item->OnFunction();
    if (kind == 14) item->OnUpgrade(true);
    // Asserted before the answer is produced, because the scripted reply belongs to this request.
    ASSERT_EQ(SentKinds().back(), kind);
    AnswerSent();
    StepFrames(2);
    EXPECT_EQ(item->VTThriftData()->Level(), 1) << kind;
    EXPECT_FALSE(Shown(item, Building::Countdown)) << kind;
  }
}

// The multi-city view left while a construction and a caravan count down: neither ends later.
TEST_F(CityBuildingsTest, LeavingMidCountdownReportsNothingLater) {
  Record building = MakeRecord(kPlayer, {2});
  building->SetCd_time(3);
  building->SetMax_cd_time(3);
  Cities({{1, {kPlayer, {building}}}});
  Ref<Building> item = view->GetBuilding(10002);
  ASSERT_TRUE(item);
  ASSERT_EQ(item->state, BuildingState::CDTime);
  Seconds(1);
  // Counts requests of each type, not just dungeon ones, so a late report of another feature would
  // show as well.
  const std::size_t sent = SentRequests().size();
  Screens().Remove(DungeonCityView::kMultipleScene, true, true);
  StepFrames(2);
  // The view has to be really gone, or the quiet afterwards would prove nothing about leaving.
  ASSERT_FALSE(view);
  // Two seconds were left on the countdown, so six would carry it well past its end.
  Seconds(6);
  // Another 60 frames of 0.1 give about six seconds of frame time, for timers that run on frames
  // instead of the second updater.
  StepFrames(60, 0.1);
  EXPECT_EQ(SentRequests().size(), sent);
}

// The ally's construction ends on the player's screen without a report from him, and the player's
// collecting resets his own count while the ally's stays.
TEST_F(CityBuildingsTest, OnlyTheOwnerReportsTheEndAndCollectingLeavesTheAlliesCounting) {
  Record ally = MakeRecord(kAlly, {1, Building::Farm, 1});
  ally->SetCd_time(1);
  ally->SetMax_cd_time(5);
  Record own = MakeRecord(kPlayer, {1, Building::Farm, 1});
  // Period and count are both 1, so the player's farm is ready to collect from the start.
  own->SetOutput_period(1);
  own->SetOutput_cd_time(1);
  Cities({{1, {kPlayer, {own}}}, {2, {kAlly, {ally}}}});
  // Two ticks take the ally's countdown of 1 past its end, where an own building would have sent
  // kind 12.
  Seconds(2);
  EXPECT_EQ(SentOf(12), 0);
  Ref<Building> theirs = view->GetBuilding(20001);
  // The ally's count is set by hand to a full one, so a reset by mistake would be seen as a change
  // from 1 to 0.
  theirs->outputPeriod = 1;
  theirs->outputCDTime = 1;
  view->GetBuilding(10001)->OnFunction();
  EXPECT_EQ(SentKinds().back(), 9);
  EXPECT_EQ(theirs->outputCDTime, 1);
}

// A building item is kept for its place across maps: the farm that stands on a peach tree's
// place on the next map collects as a farm does, its countdown starting again.
TEST_F(CityBuildingsTest, AKeptBuildingTakesTheTypeOfTheBuildingOnTheNextMap) {
  Cities({{1, {kPlayer, {MakeRecord(kPlayer, {1, Building::PeachTree, 2})}}}});
  Ref<Building> tree = view->GetBuilding(10001);
  ASSERT_TRUE(tree);
  // Takes the buildings off the map but keeps the items by place, so the next push for 10001 finds
  // the old one.
  view->ClearBuildings();
  Cities({{1, {kPlayer, {MakeRecord(kPlayer, {1, Building::Farm, 1})}}}});
  Ref<Building> farm = view->GetBuilding(10001);
  ASSERT_EQ(farm, tree) << "the same item, kept for its place";
  // A full count is set so that the reset has something to clear. The item started as a peach
  // tree, so the 0 afterwards shows that it now follows the farm's record.
  farm->outputPeriod = 1;
  farm->outputCDTime = 1;
  farm->ClearCollectCDTime();
  EXPECT_EQ(farm->outputCDTime, 0);
}

// The same tap has three outcomes here: a menu on the ally's main city, a request once that city
// carries a buff, and the construction window on the player's own empty plot.
TEST_F(CityBuildingsTest, TheMenuAndTheTapsFollowTheOwnerAndTheDisaster) {
  Record theirs = MakeRecord(kAlly, {1, Building::MainCity, 2});
  Record plot = MakeRecord(kPlayer, {3});
  Cities({{1, {kPlayer, {plot}}}, {2, {kAlly, {theirs}}}});
  Ref<Building> main = view->GetBuilding(20001);
  main->OnFunction();
  EXPECT_TRUE(Shown(main, Building::Menu));
  auto entry = [&](int i) {
    // Menu entries have consecutive part ids, so entry(1) is FirstMenuEntry + 1.
    return main->RefData()->GetEngineElement<DCBMenuItem>(Building::FirstMenuEntry + i);
  };
  EXPECT_EQ(entry(0)->EventType(), Building::PlayerEvent);
  EXPECT_EQ(entry(1)->EventType(), Building::MailEvent);
  // Another lord's main city fills two entries. The third has to be hidden and not just left
  // blank.
  EXPECT_FALSE(Shown(main, Building::FirstMenuEntry + 2));

  auto buff = MakePtr<messages::VTQ_DungeonBuildBuffResponse>();
  buff->SetBuff_id(1);
  Record struck = MakeRecord(kAlly, {1, Building::MainCity, 2});
  // The buff list is what changes the effect of the tap. Owner, type and level are the same as in
  // the first record.
  struck->SetBuffList(List<Ptr<messages::VTQ_DungeonBuildBuffResponse>>{buff});
  One(struck);
  main->OnFunction();
  // Checked as fatal first, since back() on an empty vector is undefined.
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back()->ReqType(), 25);
  EXPECT_EQ(Sent().back()->User_id(), kAlly);

  // The player's own empty plot opens its construction window.
  int opened = 0;
  // Counts openings of the upgrade scene through the callback, so the test needs no real window.
  Openable(DungeonCityBuildingView::kUpgradeScene, [&] { ++opened; });
  view->GetBuilding(10003)->OnFunction();
  EXPECT_EQ(opened, 1);
}

// One building's menu at a time: opening another closes the first, and a guarded plot keeps its
// guard's face through it.
TEST_F(CityBuildingsTest, OneMenuAtATimeAndTheGuardsStay) {
  Record guarded = MakeRecord(kPlayer, {3});
  // The general's id alone makes the portrait appear on the plot. The record is otherwise an empty
  // one.
  guarded->SetDungeon_general_id(301);
  Cities({{1, {kPlayer, {MakeRecord(kPlayer, {1, Building::MainCity, 2}), guarded}}},
          {2, {kAlly, {MakeRecord(kAlly, {1, Building::MainCity, 2})}}}});
  Ref<Building> theirs = view->GetBuilding(20001);
  Ref<Building> plot = view->GetBuilding(10003);
  ASSERT_TRUE(theirs && plot);
  EXPECT_TRUE(Shown(plot, Building::Portrait));
  theirs->OnActiveMenu();
  EXPECT_TRUE(Shown(theirs, Building::Menu));
  EXPECT_TRUE(Shown(plot, Building::Portrait)) << "the guard stays while another menu opens";
  plot->OnActiveMenu();
  EXPECT_TRUE(Shown(plot, Building::Menu));
  EXPECT_FALSE(Shown(theirs, Building::Menu)) << "the first menu closed";
  theirs->OnActiveMenu();
  // The exclusion works both ways, and closing the plot's menu must not take the guard's portrait
  // with it.
  EXPECT_FALSE(Shown(plot, Building::Menu));
  EXPECT_TRUE(Shown(plot, Building::Portrait));
}

// A destroyed record switches the item to its ruin and freezes its output, and an ordinary record
// brings the name back and clears the state.
TEST_F(CityBuildingsTest, ADestroyedBuildingShowsOnlyItsRuinAndStopsCounting) {
  Record own = MakeRecord(kPlayer, {1, Building::Farm, 2});
  own->SetOutput_period(5);
  // With a period of 5, two seconds would have raised this to 2 if the output were still counting.
  own->SetOutput_cd_time(0);
  own->SetState(Building::Destroyed);
  Cities({{1, {kPlayer, {own}}}});
  Ref<Building> item = view->GetBuilding(10001);
  // BeAttacked stands for a ruin as well as for a barbarian attack, so the state alone does not
  // tell which. The marks do.
  EXPECT_EQ(item->state, BuildingState::BeAttacked);
  EXPECT_TRUE(Shown(item, Building::DestroyedMark));
  EXPECT_FALSE(Shown(item, Building::NameLabel));
  Seconds(2);
  EXPECT_EQ(item->outputCDTime, 0);
  Record rebuilt = MakeRecord(kPlayer, {1, Building::Farm, 2});
  One(rebuilt);
  EXPECT_EQ(item->state, BuildingState::Null);
  EXPECT_TRUE(Shown(item, Building::NameLabel));
}

// An attack marks the building and stores its instance id, then a result ends it in one of two
// ways. The camp got no message of its own and has to remain inactive throughout the first part.
TEST_F(CityBuildingsTest, BarbariansTakeOrSpareABuildingAndACampWithoutNewsStaysHidden) {
  Record own = MakeRecord(kPlayer, {1, Building::Farm, 2});
  Cities({{1, {kPlayer, {own}}}});
  Ref<Building> item = view->GetBuilding(10001);
  auto info = MakePtr<messages::VTQ_ClanFightBarbariansInfo>();
  info->SetState(1);
  info->SetNpc_num(5);
  info->SetNpc_max_num(10);
  info->SetInstanceId(77);
  auto attack = MakePtr<messages::VTQ_ClanFightBarbariansResponse>();
  attack->SetRespType(0);
  attack->SetDefensiveInfo(info);
  // Barbarian messages name the building by its full place number.
  attack->SetDungeon_build_id(10001);
  Push(messages::ResponseId::ClanFightBarbarians, attack);
  Step();
  EXPECT_EQ(item->state, BuildingState::BeAttacked);
  EXPECT_EQ(item->bararianInstanceId, 77);
  EXPECT_TRUE(Shown(item, Building::BarbarianMark));
  // The grill and the camp of the layout both have an item, whether or not they are shown.
  ASSERT_EQ(view->Funcs().size(), 2u);
  EXPECT_FALSE(view->GetFuncItem(113)->Object().ActiveSelf()) << "no news of the camp";

  // Result state sent, then what is expected of the ruin mark, the award mark and the item's
  // state.
  struct Case {
    int8_t state;
    bool destroyed;
    bool award;
    BuildingState after;
  };
  // State 3 leaves a ruin without an award, and state 4 leaves an award and a building free of the
  // attack.
  for (const Case& c : {Case{3, true, false, BuildingState::BeAttacked},
                        Case{4, false, true, BuildingState::Null}}) {
    // Puts the item back under attack and clears both marks, so the second case does not inherit
    // the ruin of the first.
    item->BararianProcess(77);
    item->DisplayBuildingDestroy(false);
    item->DisplayBararianAward(false);
    auto fight = MakePtr<messages::VTQ_ClanFightBarbariansResponse>();
    fight->SetRespType(20);
    auto progress = MakePtr<messages::VTQ_ClanFightBarbariansInfo>();
    progress->SetState(c.state);
    fight->SetDefensiveInfo(progress);
    fight->SetDungeon_build_id(10001);
    Push(messages::ResponseId::ClanFightBarbarians, fight);
    Step();
    EXPECT_EQ(Shown(item, Building::DestroyedMark), c.destroyed);
    EXPECT_EQ(Shown(item, Building::BarbarianAward), c.award);
    EXPECT_FALSE(Shown(item, Building::BarbarianMark));
    EXPECT_EQ(item->state, c.after);
  }
}

// A push that brings the camp destroyed together with a defence result raises the camp's news,
// then the next-invasion tip, then the defence, which hides the tip again.
TEST_F(CityBuildingsTest, ACampDestroyedWithADefenceRaisesCampTipAndDefenceInThatOrder) {
  std::vector<int> raised;
  auto events = app::GameEventManager::Instance();
  // Serves twice, as the events to listen to and as the exact order expected of them.
  const std::vector<int> watched{app::GameEventConst::UPDATE_BARARIAN_PROGRESS,
                                 app::GameEventConst::VISIBLE_BARARIAN_INVADE_TIME,
                                 app::GameEventConst::UPDATE_BARARIAN_PROGRESS_OUR};
  for (int id : watched) {
    // The id is captured by value, because the loop variable is gone when the event fires, while
    // raised is shared by reference.
    events->Register(id, Bind(&talkLog, [&raised, id](const Ptr<app::InputEventParam>&) {
                       raised.push_back(id);
                       return Ptr<app::OutEventParam>();
                     }));
  }
  auto camp = MakePtr<messages::VTQ_ClanFightBarbariansInfo>();
  camp->SetState(3);
  auto defence = MakePtr<messages::VTQ_ClanFightBarbariansInfo>();
  defence->SetState(4);
  auto fight = MakePtr<messages::VTQ_ClanFightBarbariansResponse>();
  fight->SetRespType(20);
  fight->SetAttackInfo(camp);
  fight->SetDefensiveInfo(defence);
  fight->SetCountdown(30);
  fight->SetDungeon_build_id(3);
  Push(messages::ResponseId::ClanFightBarbarians, fight);
  // No Step comes between: the events have been raised by the time Push returns. Comparing the
  // whole vector checks order, repeats and omissions at once.
  EXPECT_EQ(raised, watched);

  // A camp still standing starts no tip.
  raised.clear();
  camp->SetState(2);
  fight->SetDefensiveInfo(nullptr);
  Push(messages::ResponseId::ClanFightBarbarians, fight);
  EXPECT_EQ(raised, std::vector<int>{app::GameEventConst::UPDATE_BARARIAN_PROGRESS});
  // The handlers refer to the local vector, so they are removed before it goes out of scope.
  for (int id : watched) events->UnAllRegister(id);
}

// The general guarding a plot speaks once the plot is freed: the talk stands at the building, so
// the event carries the building's transform, as the dungeon items' does.
TEST_F(CityBuildingsTest, AFreedPlotsGuardSpeaksAtItsBuilding) {
  std::vector<Ptr<app::InputEventParam>> talks;
  app::GameEventManager::Instance()->Register(
      Building::kGuardTalkEvent, Bind(&talkLog, [&](const Ptr<app::InputEventParam>& p) {
        talks.push_back(p);
        return Ptr<app::OutEventParam>();
      }));
  // The guard's portrait, as the client's preload caches it.
  resources::InstallIconServices();
  std::vector<Ref<ui::UIAtlas>> portraits;
  // The portrait is stored under each atlas id, so it is found whichever atlas the loader asks
  // for.
  for (int32_t atlas : app::VTGeneralIconLoader::AtlasIds) {
    portraits.push_back(Scene().CreateObject("portrait")->AddComponent<ui::UIAtlas>());
    app::VTGeneralIconLoader::SaveUIAtlas(atlas, 1002,
                                          Ref<engine::Component>(portraits.back().Get()));
  }
  Record guarded = MakeRecord(kPlayer, {3});
  guarded->SetDungeon_general_id(301);
  // Matches the icon under which the portraits were saved above.
  guarded->SetUser_icon(1002);
  Cities({{1, {kPlayer, {guarded}}}});
  Ref<Building> item = view->GetBuilding(10003);
  ASSERT_TRUE(item);
  EXPECT_TRUE(talks.empty());

  Record freed = MakeRecord(kPlayer, {3});
  // The freed record has no general. The visit flag and the talk text make the change from guarded
  // to free a spoken one.
  freed->SetVisit(true);
  freed->SetGeneralTalk("The plot is yours.");
  One(freed);
  // Leaves frames for the talk to be raised. The count of one afterwards also rules out a repeat.
  StepFrames(60);
  ASSERT_EQ(talks.size(), 1u);
  // The freed record sets no icon, so the 1002 must come from the guarded record that came before
  // it.
  EXPECT_EQ(talks[0]->GetParam<int32_t>(0), 1002);
  EXPECT_EQ(talks[0]->GetParam<std::string>(1), "The plot is yours.");
  // Compares the address of the transform, so one at an equal position would not do.
  EXPECT_EQ(talks[0]->GetParam<Ref<engine::Transform>>(2).Get(), &item->GetTransform());
  // The handler writes to the local talks, and the loader's cache holds the portraits made here,
  // so both are let go before the test ends.
  app::GameEventManager::Instance()->UnAllRegister(Building::kGuardTalkEvent);
  app::VTGeneralIconLoader::Release();
}

// The tree's growth shows over it on the map: the bar fills for the level gained, then the name
// takes the new level and the display goes a second later.
TEST_F(CityBuildingsTest, TheTreesGrowthShowsOverItAndGoesOnceItsBarIsFull) {
  SetStringDict(Building::kTypeNames, {{13, "Peach tree"}});
  Cities({{1, {kPlayer, {MakeRecord(kPlayer, {1, Building::PeachTree, 2})}}}});
  Ref<Building> tree = view->GetBuilding(10001);
  ASSERT_TRUE(tree);
  auto growth = MakePtr<messages::VTQ_BuildFunctionResponse>();
  growth->SetRespType(1);
  growth->SetBuild_type(Building::PeachTree);
  growth->SetLevel(3);
  growth->SetNot_peach_exp(0);
  growth->SetPeach_exp(10);
  growth->SetMax_peach_exp(120);
  tree->AddExp(growth);
  Step();
  ASSERT_TRUE(tree->upItem) << "the growth display is over the tree";
  // A second reference to the object, needed because upItem is cleared as soon as the bar is full
  // while the object lives on for a while.
  Ref<engine::SceneObject> display(&tree->upItem->Object());
  // The record takes the new level at once and does not wait for the bar.
  EXPECT_EQ(tree->VTThriftData()->Level(), 3);
  StepFrames(30);
  EXPECT_FALSE(tree->upItem);
  EXPECT_TRUE(display) << "it lingers a second";
  // 70 frames at 60 a second are about 1.2 seconds, just over the second for which the display
  // lingers.
  StepFrames(70);
  EXPECT_FALSE(display);
  const std::string* name = ui::VTRefDataExtension::GetText(*tree->RefData(), Building::NameLabel);
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, "Peach tree Lv. 3");
}

// The tree's output cell, once it shows, stands clear of the tree itself and of its neighbour's
// picture and name plate.
TEST_F(CityBuildingsTest, TheTreesOutputCellStandsClearOfTheBuildingsAndTheirPlates) {
  SetStringDict(Building::kTypeNames, {{13, "Peach tree"}, {1, "Farm"}});
  // {2, 1, 1} is build id 2, type 1 and level 1, the neighbouring farm at 10002.
  Cities({{1,
           {kPlayer,
            {MakeRecord(kPlayer, {1, Building::PeachTree, 2}), MakeRecord(kPlayer, {2, 1, 1})}}}});
  Ref<Building> tree = view->GetBuilding(10001);
  ASSERT_TRUE(tree && view->GetBuilding(10002));
  auto flag = MakePtr<messages::VTQ_BuildFunctionResponse>();
  flag->SetBuild_type(Building::PeachTree);
  flag->SetNot_peach_exp(5);
  tree->ShowFlag(flag);
  StepFrames(3);
  engine::Transform* cell = tree->RefData()->GetEngineElementTransform(Building::ItemCell);
  ASSERT_TRUE(cell && cell->Object().ActiveInHierarchy());
  // The parent of the building serves as common space, so boxes of parts under different buildings
  // can be compared directly.
  engine::Transform* land = tree->GetTransform().Parent();
  auto box = [land](engine::Transform* part, bool whole) {
    return ui::PralMath::CalculateRelativeWidgetBounds(land, part, false, whole);
  };
  const ui::Bounds at = box(cell, true);
  int checked = 0;
  for (int32_t place : {10001, 10002}) {
    Ref<core::IVTRefData> parts = view->GetBuilding(place)->RefData();
    for (int part : {Building::BuildingImage, Building::NameLabel}) {
      engine::Transform* other = parts->GetEngineElementTransform(part);
      // Inactive parts cannot be covered and are skipped. The count at the end makes sure that
      // this does not empty the test.
      if (!other || !other->Object().ActiveInHierarchy()) continue;
      ++checked;
      const ui::Bounds b = box(other, false);
      // Two boxes overlap when they cross on both axes. The comparisons are strict, so boxes that
      // just touch pass.
      EXPECT_FALSE(at.min().x < b.max().x && b.min().x < at.max().x && at.min().y < b.max().y &&
                   b.min().y < at.max().y)
          << "the cell over part " << part << " of " << place;
    }
  }
  // Two buildings with a picture and a name plate each give 2 * 2 = 4 comparisons.
  EXPECT_EQ(checked, 4);
}

// Two growth replies while the growth display is still on its way share the one display: none
// is left standing over the tree, and the tree ends at the last reply's level.
TEST_F(CityBuildingsTest, GrowthRepliesBeforeTheDisplayArrivesShareIt) {
  SetStringDict(Building::kTypeNames, {{13, "Peach tree"}});
  Cities({{1, {kPlayer, {MakeRecord(kPlayer, {1, Building::PeachTree, 2})}}}});
  Ref<Building> tree = view->GetBuilding(10001);
  ASSERT_TRUE(tree);
  // Holds back the growth display, so that both replies arrive while no display exists yet.
  auto late = MakePtr<LateTiles>(packed, Building::kGrowthDisplay);
  core::VTServices::Instance()->Register<core::IResourceLoader>(late);
  auto growth = [](int32_t level) {
    auto reply = MakePtr<messages::VTQ_BuildFunctionResponse>();
    reply->SetRespType(1);
    reply->SetBuild_type(Building::PeachTree);
    reply->SetLevel(level);
    reply->SetPeach_exp(10);
    reply->SetMax_peach_exp(120);
    return reply;
  };
  tree->AddExp(growth(3));
  tree->AddExp(growth(4));
  late->Release();
  Step();
  // The displays hang under the anchor. Counting its children finds a stray one that upItem no
  // longer points to.
  engine::Transform* anchor = tree->RefData()->GetEngineElementTransform(Building::Anchor);
  ASSERT_TRUE(anchor);
  int displays = 0;
  for (int i = 0; i < anchor->ChildCount(); ++i)
    displays += anchor->GetChild(i).Object().GetComponent<DungeonCityBuildUpgradItem>() ? 1 : 0;
  EXPECT_EQ(displays, 1);
  // The last reply decides: the tree goes from 2 through 3 to 4.
  EXPECT_EQ(tree->VTThriftData()->Level(), 4);
  StepFrames(120);
  EXPECT_FALSE(tree->upItem);
  displays = 0;
  for (int i = 0; i < anchor->ChildCount(); ++i)
    displays += anchor->GetChild(i).Object().GetComponent<DungeonCityBuildUpgradItem>() ? 1 : 0;
  EXPECT_EQ(displays, 0) << "the display goes once its bars have filled";
  // Puts the packed loader back in place of the delaying one.
  core::VTServices::Instance()->Register<core::IResourceLoader>(packed);
}

// The request must come from the baking time alone and only while the fire burns, so the test
// covers a reply for an unknown function, a fire that is out and a burning one in turn.
TEST_F(CityBuildingsTest, TheBonfireBurnsDownAndAsksAgainOnceItsBakingIsDone) {
  Cities({{1, {kPlayer, {MakeRecord(kPlayer, {1, Building::MainCity, 1})}}}});
  // The countdown tells whether the fire burns, and baked is the number of seconds until the
  // request is due.
  auto bonfire = [&](int32_t functionId, int32_t icon, int32_t countdown, int32_t baked) {
    auto reply = MakePtr<messages::VTQ_BonfireBarbecueResponse>();
    reply->SetRespType(5);
    reply->SetFuncionId(functionId);
    reply->SetIcon(icon);
    reply->SetCountdown(countdown);
    reply->SetMaxCountdown(60);
    reply->SetBakedCountdown(baked);
    // As the client's dispatch raises a bonfire state.
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::UPDATE_BARBECUE_STATE,
                                                app::MakeInput(reply));
    // These three frames already count towards the baking time that the reply has started.
    StepFrames(3);
  };
  auto asked = [&] {
    return Requests<messages::VTQ_BonfireBarbecueRequest>(messages::RequestId::BonfireBarbecue)
        .size();
  };
  bonfire(999, 0, 30, 2);
  EXPECT_FALSE(view->Grill()) << "no grill of that function";
  bonfire(115, 0, 0, 2);
  ASSERT_TRUE(view->Grill());
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*view->Grill()->RefData(), 5, true));
  EXPECT_EQ(view->BakedingTime(), 2) << "kept, though the fire is out";
  // 200 frames are more than three seconds at 60 a second, so a timer of 2 would have fired if it
  // ran without a fire.
  StepFrames(200);
  EXPECT_EQ(asked(), 0u);

  bonfire(115, 0, 30, 2);
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*view->Grill()->RefData(), 5, true));
  // 110 frames and the three from the helper make 113, just short of the 120 that two seconds
  // take.
  StepFrames(60 * 2 - 10);
  EXPECT_EQ(asked(), 0u);
  // Brings the total to 133 frames, past the two seconds.
  StepFrames(20);
  EXPECT_EQ(asked(), 1u) << "two seconds of baking ask after two seconds";
  StepFrames(120);
  EXPECT_EQ(asked(), 1u) << "the timer stops with its request";
}

TEST(BuildingRatio, AMaximumOfNothingShowsEmpty) {
  // A maximum of 0 gives 0 instead of a division by zero, so a bar without a maximum is drawn
  // empty.
  EXPECT_EQ(Ratio(3, 0), 0.0f);
  EXPECT_EQ(Ratio(1, 4), 0.25f);
  // A number that already belongs to the city is kept, while 10005 asked for in city 2 becomes
  // 20005.
  EXPECT_EQ(DungeonCityView::BuildingPosition(3, 30007), 30007);
  EXPECT_EQ(DungeonCityView::BuildingPosition(2, 10005), 20005);
}

// The construction window of an empty plot: its main button says what a tap on it does, build
// the plot or drive out the general guarding it, in place of the template's "Upgrade".
class BuildingWindowTest : public vt::testing::FeatureTest {
 protected:
  BuildingWindowTest() { Install(Scene().Registry()); }
  void SetUp() override { vt::testing::PackedComponents::Install(packed); }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());

  // Opens a fresh window for each call and closes it before returning, so calls in a row do not
  // stack windows. Problems come back as text, because GoogleTest's ASSERT macros need a function
  // returning void.
  std::string MainButtonText(int32_t level, int32_t guard) {
    auto window = RefCast<DungeonCityBuildingView>(
        OpenTemplate(DungeonCityBuildingView::kUpgradeScene,
                     vt::testing::PackedTemplate(DungeonCityBuildingView::kUpgradeScene)));
    if (!window) return "no window";
    auto record = MakePtr<VTQ_DungeonBuildResponse>();
    record->SetBuild_type(1);
    record->SetLevel(level);
    record->SetDungeon_general_id(guard);
    window->SetIsSelf(true);
    window->SetIsUpgrade(true);
    window->SetVTThriftData(record);
    Step();
    engine::Transform* button =
        window->RefData()->GetEngineElementTransform(DungeonCityBuildingView::MainButton);
    Ref<ui::UILabel> label =
        button ? button->Object().GetComponentInChildren<ui::UILabel>() : nullptr;
    // Copied before OnBack, as the label goes away with its window.
    std::string text = label ? label->text() : "no label";
    window->OnBack();
    Step();
    return text;
  }

  // The player's own peach tree in its info window, and the tree's panel there.
  struct OwnTree {
    Ref<DungeonCityBuildingView> window;
    Ref<TreeBuildingComponent> panel;
  };
  // Returns what it got even if the window or the panel is missing. Callers have to assert both
  // members before using them.
  OwnTree OpenOwnTree() {
    OwnTree tree;
    tree.window = RefCast<DungeonCityBuildingView>(
        OpenTemplate(DungeonCityBuildingView::kInfoScene,
                     vt::testing::PackedTemplate(DungeonCityBuildingView::kInfoScene)));
    if (!tree.window) return tree;
    auto record = MakePtr<VTQ_DungeonBuildResponse>();
    record->SetId(kPlayer);
    record->SetUser_id(kPlayer);
    record->SetDungeon_id(kDungeon);
    record->SetBuild_id(kTreeBuild);
    record->SetBuild_type(Building::PeachTree);
    record->SetLevel(2);
    tree.window->SetVTThriftData(record);
    // The tree's panel is loaded under its mount in this step, so it can't be looked up before.
    Step();
    if (engine::Transform* mount =
            tree.window->RefData()->GetEngineElementTransform(DungeonCityBuildingView::TreeMount)) {
      tree.panel = mount->Object().GetComponentInChildren<TreeBuildingComponent>();
    }
    return tree;
  }
  // The server's word on that tree: `shakes` of three left, its growth at 40 of 100.
  void AnswerTree(int8_t kind, int8_t type, int32_t shakes) {
    // Carries the same dungeon, build id and type as the record of OpenOwnTree, so the answer
    // belongs to the tree on show.
    auto tree = MakePtr<messages::VTQ_BuildFunctionResponse>();
    tree->SetRespType(kind);
    tree->SetType(type);
    tree->SetDungeon_id(kDungeon);
    tree->SetBuild_id(kTreeBuild);
    tree->SetBuild_type(Building::PeachTree);
    tree->SetShakeNum(shakes);
    tree->SetMaxShakeNum(3);
    tree->SetPeach_exp(40);
    tree->SetMax_peach_exp(100);
    Push(messages::ResponseId::BuildFunction, tree);
    Step();
  }
  // Shared by the record and the answers. A different number on one side would address another
  // tree.
  static constexpr int32_t kTreeBuild = 7;
};

// Level and guard decide together: level 0 without a guard builds, level 0 with a guard drives him
// out, and a level above 0 keeps the template's own text.
TEST_F(BuildingWindowTest, AnEmptyPlotsMainButtonBuildsOrDrivesOutItsGuard) {
  SetStringDict(DungeonCityBuildingView::kButtonTexts, {{2, "Build"}, {3, "Drive out the guard"}});
  EXPECT_EQ(MainButtonText(0, 0), "Build");
  EXPECT_EQ(MainButtonText(0, 301), "Drive out the guard");
  EXPECT_EQ(MainButtonText(2, 0), "Upgrade") << "a built one upgrades";
}

// The window names the building it shows, and a plot without output says nothing of one.
TEST_F(BuildingWindowTest, TheWindowNamesItsBuildingAndClaimsNoOutputItLacks) {
  SetStringDict(DungeonCityBuildingView::kTypeNames, {{1, "Farm"}, {2, "Mine"}});
  auto window = RefCast<DungeonCityBuildingView>(
      OpenTemplate(DungeonCityBuildingView::kUpgradeScene,
                   vt::testing::PackedTemplate(DungeonCityBuildingView::kUpgradeScene)));
  ASSERT_TRUE(window);
  auto record = MakePtr<VTQ_DungeonBuildResponse>();
  record->SetBuild_type(2);
  // A guard and no level set: the window still has to show the name of its type.
  record->SetDungeon_general_id(401);
  window->SetIsSelf(true);
  window->SetIsUpgrade(true);
  window->SetVTThriftData(record);
  Step();
  auto text = [&](int id) {
    const std::string* shown = ui::VTRefDataExtension::GetText(*window->RefData(), id);
    // Tells a missing text from an empty one. The output label is expected to be present and
    // empty, so "none" would fail.
    return shown ? *shown : std::string("none");
  };
  EXPECT_EQ(text(DungeonCityBuildingView::TitleLabel), "Mine");
  EXPECT_EQ(text(DungeonCityBuildingView::OutputLabel), "");
  window->OnBack();
  Step();
}

// The information window says what the building does once: the block under the output does not
// print the description again.
TEST_F(BuildingWindowTest, TheInformationWindowShowsTheDescriptionOnce) {
  auto window = RefCast<DungeonCityBuildingView>(
      OpenTemplate(DungeonCityBuildingView::kInfoScene,
                   vt::testing::PackedTemplate(DungeonCityBuildingView::kInfoScene)));
  ASSERT_TRUE(window);
  auto record = MakePtr<VTQ_DungeonBuildResponse>();
  record->SetBuild_type(1);
  record->SetLevel(2);
  record->SetDesc("Fields that feed the city's soldiers.");
  window->SetIsSelf(true);
  window->SetVTThriftData(record);
  Step();
  auto& table = *window->RefData();
  EXPECT_TRUE(
      core::VTRefDataBaseExtension::GetVisible(table, DungeonCityBuildingView::DescLabel, false));
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(
      table, DungeonCityBuildingView::SecondDescLabel, true));
  window->OnBack();
  Step();
}

// Another lord's farm in its information window: the block beside the picture is as tall as what
// it shows, so that no empty band lies between it and the button under it.
TEST_F(BuildingWindowTest, TheInformationWindowLeavesNoBandUnderItsBlock) {
  SetStringDict(DungeonCityBuildingView::kTypeNames, {{1, "Farm"}});
  auto window = RefCast<DungeonCityBuildingView>(
      OpenTemplate(DungeonCityBuildingView::kInfoScene,
                   vt::testing::PackedTemplate(DungeonCityBuildingView::kInfoScene)));
  ASSERT_TRUE(window);
  auto record = MakePtr<VTQ_DungeonBuildResponse>();
  // One more than the player's id makes the farm someone else's, and SetIsSelf is left out to
  // match.
  record->SetId(kPlayer + 1);
  record->SetUser_id(kPlayer + 1);
  record->SetUser_name("Cao Ren");
  record->SetBuild_type(Building::Farm);
  record->SetLevel(2);
  record->SetDesc("Fields that feed the city's soldiers.");
  window->SetVTThriftData(record);
  // Gives the layout a few frames to settle before positions are measured.
  StepFrames(3);
  auto& table = *window->RefData();
  auto bottom = [&](int id) {
    // Corner 0 is a lower corner of the widget and corner 1 the upper one on the same side, which
    // the height further down relies on.
    return table.GetEngineElement<ui::UIWidget>(id)->worldCorners()[0].y;
  };
  // The block ends where the lower of the picture and the owner's portrait ends.
  const float block = std::min(bottom(DungeonCityBuildingView::Picture),
                               bottom(DungeonCityBuildingView::OwnerPortrait));
  Ref<ui::UIWidget> button;
  for (Ref<ui::UILabel> label : window->Object().GetComponentsInChildren<ui::UILabel>()) {
    // The button is found by the words on it, then taken as the parent of that label.
    if (label->text() == "To my city") {
      button = label->GetTransform().Parent()->Object().GetComponent<ui::UIWidget>();
    }
  }
  ASSERT_TRUE(button);
  const std::array<glm::vec3, 4> corners = button->worldCorners();
  const float height = corners[1].y - corners[0].y;
  // The gap between the block's lower edge and the button's upper edge has to be smaller than the
  // button is tall.
  EXPECT_LT(block - corners[1].y, height) << "an empty band lies over the button";
  window->OnBack();
  Step();
}

// The tree panel of a peach tree, held back as a bundle still on its way is: its arrival after the
// window has closed leaves nothing behind and asks nothing.
class HeldTreePanel final : public core::IResourceLoader {
 public:
  explicit HeldTreePanel(engine::Scene& scene) : scene_(scene) {}
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    // Requests for other resources are dropped without an answer, so nothing but the tree's panel
    // can arrive in this test.
    if (request.id == DungeonCityBuildingView::kTreePanel) held_ = std::move(onLoaded);
  }
  // Makes the panel and hands it to the waiting request, if there is one. The returned reference
  // lets the test see whether the receiver kept the object or destroyed it.
  Ref<engine::SceneObject> Arrive() {
    Ref<engine::SceneObject> panel = scene_.CreateObject("tree_panel");
    panel->AddComponent<TreeBuildingComponent>();
    if (held_) held_(core::PoolUnitResult{panel, false});
    // Clears the callback, so one request is answered at most once and the next window needs a
    // load of its own.
    held_ = nullptr;
    return panel;
  }

 private:
  engine::Scene& scene_;
  Callback<void(core::PoolUnitResult)> held_;
};

// The same window is opened twice, once with the panel arriving while it is open and once after it
// has closed. The request count must rise for the first and stay for the second.
TEST_F(BuildingWindowTest, ATreePanelAsksForItsTreeOnlyWhileItsWindowIsOpen) {
  auto held = MakePtr<HeldTreePanel>(Scene());
  // Registered before the first window opens, or the packed loader would deliver the panel at
  // once.
  core::VTServices::Instance()->Register<core::IResourceLoader>(held);
  auto open = [this] {
    auto window = RefCast<DungeonCityBuildingView>(
        OpenTemplate(DungeonCityBuildingView::kInfoScene,
                     vt::testing::PackedTemplate(DungeonCityBuildingView::kInfoScene)));
    auto record = MakePtr<VTQ_DungeonBuildResponse>();
    record->SetId(kPlayer);
    record->SetUser_id(kPlayer);
    record->SetDungeon_id(kDungeon);
    record->SetBuild_id(7);
    record->SetBuild_type(Building::PeachTree);
    record->SetLevel(2);
    if (window) window->SetVTThriftData(record);
    Step();
    return window;
  };
  auto asked = [this] {
    return Requests<messages::VTQ_BuildFunctionRequest>(messages::RequestId::BuildFunction);
  };

  Ref<DungeonCityBuildingView> window = open();
  ASSERT_TRUE(window);
  Ref<engine::SceneObject> panel = held->Arrive();
  Step();
  // The request for the tree is made by the panel, so it is expected after the arrival and not
  // when the window opens.
  ASSERT_EQ(asked().size(), 1u);
  EXPECT_EQ(asked()[0]->ReqType(), 0);
  EXPECT_EQ(asked()[0]->Build_id(), 7);
  EXPECT_TRUE(panel);
  window->OnBack();
  Step();

  window = open();
  ASSERT_TRUE(window);
  window->OnBack();
  Step();
  // The window must be gone before the panel arrives, or the second half would repeat the first.
  EXPECT_FALSE(window);
  Ref<engine::SceneObject> late = held->Arrive();
  Step();
  EXPECT_FALSE(late) << "the late panel is destroyed";
  EXPECT_EQ(asked().size(), 1u);
}

// The own peach tree's window holds the tree's panel: its shakes and growth as the server tells
// them, and a last shake that spends the shakes greys the button and asks for the tree again.
TEST_F(BuildingWindowTest, TheOwnTreesPanelShowsItsShakesAndGrowth) {
  auto [window, panel] = OpenOwnTree();
  ASSERT_TRUE(window);
  ASSERT_TRUE(panel) << "the tree's panel is in the window";
  auto asked = [this] {
    return Requests<messages::VTQ_BuildFunctionRequest>(messages::RequestId::BuildFunction);
  };
  // Opening the window has asked for the tree once. The later counts of 2 and 3 build on this.
  ASSERT_EQ(asked().size(), 1u);
  EXPECT_EQ(asked()[0]->ReqType(), 0);

  SetText(TreeBuildingComponent::kShakesOfMax, "{0}/{1}");
  auto text = [&](int id) {
    const std::string* shown = ui::VTRefDataExtension::GetText(*panel->RefData(), id);
    return shown ? *shown : std::string("none");
  };
  auto button = [&] {
    return panel->RefData()->GetEngineElement<ui::VTUIEventTrigger>(
        TreeBuildingComponent::ShakeButton);
  };
  AnswerTree(TreeBuildingComponent::TreeState, 0, 2);
  EXPECT_EQ(text(TreeBuildingComponent::ShakeLabel), "2/3");
  EXPECT_EQ(text(TreeBuildingComponent::GrowthLabel), "40/100");
  ASSERT_TRUE(button());
  EXPECT_EQ(button()->State(), ui::VTUITriggerState::Normal);

  panel->OnFunction(TreeBuildingComponent::ShakeKey);
  ASSERT_EQ(asked().size(), 2u);
  EXPECT_EQ(asked()[1]->ReqType(), 3);
  // An answer with no shakes left does two things: it disables the button, which stays visible,
  // and it sends a third request, of kind 2.
  AnswerTree(TreeBuildingComponent::Shake, 0, 0);
  EXPECT_EQ(text(TreeBuildingComponent::ShakeLabel), "0/3");
  EXPECT_EQ(button()->State(), ui::VTUITriggerState::ShowButDisable);
  ASSERT_EQ(asked().size(), 3u);
  EXPECT_EQ(asked()[2]->ReqType(), 2);
  window->OnBack();
  Step();
}

// A tree's answer bound as the panel arrives, before its first frame, stays on it: the start
// clears only the template's own figures.
TEST_F(BuildingWindowTest, ATreePanelBoundBeforeItsFirstFrameKeepsItsFigures) {
  SetText(TreeBuildingComponent::kShakesOfMax, "{0}/{1}");
  Ref<engine::SceneObject> host =
      OpenScreen<ui::VTSceneViewerNoneResponse>(68099, nullptr)->GetSceneObject();
  Ref<TreeBuildingComponent> panel;
  app::LoadUnder<TreeBuildingComponent>(
      DungeonCityBuildingView::kTreePanel, host->GetTransform(),
      Unbound<void(Ref<TreeBuildingComponent>)>([&](Ref<TreeBuildingComponent> made) {
        // The record is bound inside the load callback, before a frame has run, so the panel's
        // start comes after its figures.
        panel = made;
        auto tree = MakePtr<messages::VTQ_BuildFunctionResponse>();
        tree->SetRespType(TreeBuildingComponent::TreeState);
        tree->SetShakeNum(2);
        tree->SetMaxShakeNum(3);
        tree->SetPeach_exp(40);
        tree->SetMax_peach_exp(100);
        // The callback receives a reference that may be empty if the load failed. The assertion
        // after the frames then reports it.
        if (made) made->SetVTThriftData(tree);
      }));
  StepFrames(2);
  ASSERT_TRUE(panel);
  for (auto [id, shown] : {std::pair{TreeBuildingComponent::ShakeLabel, "2/3"},
                           std::pair{TreeBuildingComponent::GrowthLabel, "40/100"}}) {
    const std::string* text = ui::VTRefDataExtension::GetText(*panel->RefData(), id);
    EXPECT_EQ(text ? *text : "none", shown) << id;
  }
}

// The tree's glow plays clear of the fruit's cell, which it would hide.
TEST_F(BuildingWindowTest, TheTreePanelsGlowStandsClearOfItsFruit) {
  auto [window, panel] = OpenOwnTree();
  ASSERT_TRUE(window && panel);
  auto tree = MakePtr<messages::VTQ_BuildFunctionResponse>();
  tree->SetRespType(TreeBuildingComponent::TreeState);
  tree->SetBuild_type(Building::PeachTree);
  tree->SetShakeNum(2);
  // A reward is needed, as an empty fruit mount would have no size to compare.
  auto fruitRecord = MakePtr<messages::VTQ_ResourceResponse>();
  fruitRecord->SetType(3);
  fruitRecord->SetNum(5);
  tree->SetResponse(fruitRecord);
  Push(messages::ResponseId::BuildFunction, tree);
  StepFrames(2);
  core::IVTRefData& parts = *panel->RefData();
  engine::Transform* glow = parts.GetEngineElementTransform(TreeBuildingComponent::EffectMount);
  engine::Transform* fruit = parts.GetEngineElementTransform(TreeBuildingComponent::RewardMount);
  ASSERT_TRUE(glow && fruit);
  // Without a loaded glow its box would be empty and the overlap check would pass for nothing. The
  // two width checks below serve the same end.
  ASSERT_GT(glow->ChildCount(), 0) << "the glow is loaded";
  // Both boxes are measured in the panel's own space, so their corners can be compared directly.
  engine::Transform& space = panel->GetTransform();
  const ui::Bounds g = ui::PralMath::CalculateRelativeWidgetBounds(&space, glow, false, true);
  const ui::Bounds f = ui::PralMath::CalculateRelativeWidgetBounds(&space, fruit, false, true);
  ASSERT_GT(g.size().x, 0);
  ASSERT_GT(f.size().x, 0);
  EXPECT_FALSE(g.min().x < f.max().x && f.min().x < g.max().x && g.min().y < f.max().y &&
               f.min().y < g.max().y);
  window->OnBack();
  Step();
}

// A count of shakes without a maximum reads as the shakes left alone, beside the panel's own
// words, with the shipped text, not as some other screen's format that happens to take one value.
TEST_F(BuildingWindowTest, TheShakesAloneReadAsShakesLeft) {
  Map<int32_t, protocol::String> shipped = vt::testing::ShippedTexts();
  // Fails here if the shipped texts lack this id, before At is asked for it.
  ASSERT_TRUE(shipped.ContainsKey(TreeBuildingComponent::kShakesText));
  SetText(TreeBuildingComponent::kShakesText, shipped.At(TreeBuildingComponent::kShakesText).Str());
  auto [window, panel] = OpenOwnTree();
  ASSERT_TRUE(window);
  ASSERT_TRUE(panel);
  // Type 1 selects the count alone. AnswerTree also sends a maximum of 3, so the label has to read
  // "2" and not "2/3".
  AnswerTree(TreeBuildingComponent::TreeState, 1, 2);
  const std::string* shown =
      ui::VTRefDataExtension::GetText(*panel->RefData(), TreeBuildingComponent::ShakeLabel);
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown, "2");
  window->OnBack();
  Step();
}

}  // namespace
}  // namespace vt::dungeon_city
