// The multi-city map's figure, in the screen fixture on the packed multi-city template:
//   dungeon_city_frame_share: the 99th percentile of the main thread's frame time, drawing
//     aside, while the full three-city map (the three cities' buildings as the scripted alliance
//     has them) runs its three caravans with their marks and is dragged from side to side, as a
//     share of 1/35 s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>
#include <vector>

#include "actors/actors_install.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/dungeon_city.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/trade_caravan.h"
#include "protocol/message_ids.h"
#include "support/bench_clock.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace {

using vt::dungeon_city::DungeonCityView;
using Steady = std::chrono::steady_clock;

constexpr int32_t kDungeon = 3;
// Position matters here: the city with key k in FrameShare belongs to kMembers[k - 1], and the
// same ids select the rows of kBuildings in BuildingsOf.
constexpr int32_t kMembers[] = {1001, 1002, 1003};
// 700 frames make four legs of kDragTurn frames, two out and two back, so the drag steps add up to
// zero over the run.
constexpr int kFrames = 700;
// One leg lasts 175 frames, and at kDragStep units a frame it asks for 175 * 6 = 1050 units of
// travel.
constexpr int kDragTurn = 175;
constexpr float kDragStep = 6.0f;
// Serves twice: as the time handed to StepFrames for each frame and as the divisor that turns the
// percentile into a share.
constexpr double kFrameBudget = 1.0 / 35.0;
// With 700 samples about seven frames may be slower than the reported figure, so a few lone spikes
// do not decide it.
constexpr double kPercentile = 0.99;
// The city places and the bends of the roads between them, as the shipped map has them.
constexpr int kCity[][2] = {{0, 0}, {-880, -45}, {0, -215}, {470, -140}};

// The buildings of the scripted alliance's three cities: the seat, fields, mine and market, with
// their levels, owners and running outputs.
struct Building {
  int32_t owner;
  const char* name;
  int32_t icon;
  // Numbered from 1 within each owner's city, so it repeats across owners; only owner and build
  // together single out a row.
  int32_t build;
  int32_t type;
  int32_t image;
  int32_t level;
  // Zero means no output is running, and BuildingsOf then leaves both the period and the remaining
  // time unset.
  int32_t period;
  int32_t outputLeft;
};
// The number of rows is also the threshold FrameShare checks: fewer building items on the map than
// rows here ends the run with -1. A new row therefore needs a place to stand in Layout, which sets
// nine places for these nine rows.
constexpr Building kBuildings[] = {
    {1001, "Liu Xuan", 190006, 1, 0, 6804101, 1, 0, 0},
    {1001, "Liu Xuan", 190006, 2, 1, 6804102, 0, 0, 0},
    {1001, "Liu Xuan", 190012, 3, 2, 6804103, 0, 0, 0},
    {1002, "Cao Ren", 190007, 1, 0, 6804101, 3, 0, 0},
    {1002, "Cao Ren", 190007, 2, 1, 6804102, 2, 3600, 1200},
    {1002, "Cao Ren", 190007, 3, 3, 6804104, 1, 0, 0},
    {1003, "Sun Ce", 190010, 1, 0, 6804101, 2, 0, 0},
    {1003, "Sun Ce", 190010, 2, 2, 6804103, 1, 3600, 600},
    {1003, "Sun Ce", 190010, 3, 1, 6804102, 0, 0, 0},
};

// Filters kBuildings by owner and keeps the table's order; an id with no rows gives an empty list,
// not null.
vt::List<vt::Ptr<vt::messages::VTQ_DungeonBuildResponse>> BuildingsOf(int32_t owner) {
  auto list = vt::List<vt::Ptr<vt::messages::VTQ_DungeonBuildResponse>>::Make();
  for (const Building& b : kBuildings) {
    if (b.owner != owner) continue;
    auto build = vt::MakePtr<vt::messages::VTQ_DungeonBuildResponse>();
    build->SetId(owner);
    build->SetDungeon_id(kDungeon);
    build->SetBuild_id(b.build);
    build->SetBuild_type(b.type);
    build->SetImage(b.image);
    build->SetLevel(b.level);
    build->SetUser_id(owner);
    build->SetUser_name(b.name);
    build->SetUser_icon(b.icon);
    build->SetState(0);
    build->SetRequiredLevel(1);
    // True for a single row of the table, build 1 of the first member.
    build->SetLeader(owner == kMembers[0] && b.build == 1);
    if (b.period > 0) {
      build->SetOutput_period(b.period);
      build->SetOutput_cd_time(b.outputLeft);
    }
    list.Add(build);
  }
  return list;
}

// Builds the map record that FrameShare stores as "Map1" before it opens the screen, made of
// backgrounds, building places, camps and roads.
vt::data::VTMap Layout() {
  vt::data::VTMap map;
  map.SetId(1);
  auto tiles = vt::List<vt::Ptr<vt::data::VTMapItem>>::Make();
  // The tiles lie 1100 apart, exactly their width, so they meet without a gap or an overlap.
  for (int x : {-550, 550}) {
    auto tile = vt::MakePtr<vt::data::VTMapItem>();
    tile->SetId(6804001);
    tile->SetX(static_cast<int16_t>(x));
    tile->SetWidth(1100);
    tile->SetHeight(720);
    tiles.Add(tile);
  }
  map.SetBackgrounds(tiles);
  // The three cities' building places and the camps among them, where the shipped map has them:
  // the allies' bonfire, the barbarians' camp and the bandits' camp.
  auto places = vt::List<vt::Ptr<vt::data::VTMapItem>>::Make();
  // Only the first row spells out std::tuple: the list's element type is deduced from it and the
  // bare braces convert to that type. Whichever row stands first must keep the spelling.
  for (auto [id, x, y] : {std::tuple{10001, -820, 150},
                          {10002, -560, -40},
                          {10003, -950, -110},
                          {20001, 0, -190},
                          {20002, -70, 235},
                          {20003, 200, 235},
                          {30001, 820, 150},
                          {30002, 620, -150},
                          {30003, 930, -170}}) {
    auto place = vt::MakePtr<vt::data::VTMapItem>();
    place->SetId(id);
    place->SetX(static_cast<int16_t>(x));
    place->SetY(static_cast<int16_t>(y));
    places.Add(place);
  }
  map.SetBuildings(places);
  auto camps = vt::List<vt::Ptr<vt::data::VTMapItem>>::Make();
  for (auto [id, x, y, prefab, function] : {std::tuple{40001, 560, 40, 6804024, 115},
                                            {40002, 380, 230, 6804022, 113},
                                            {40003, -544, 100, 6804023, 114}}) {
    auto camp = vt::MakePtr<vt::data::VTMapItem>();
    camp->SetId(id);
    camp->SetX(static_cast<int16_t>(x));
    camp->SetY(static_cast<int16_t>(y));
    camp->SetPrefabId(prefab);
    camp->SetFunctionId(function);
    camps.Add(camp);
  }
  map.SetFuntions(camps);
  auto paths = vt::Map<int32_t, vt::Ptr<vt::data::VTMapPath>>::Make();
  // Each road is entered once per direction under its own id. The from and to values index kCity
  // directly, whose row 0 is a filler that lets the cities count from 1.
  for (auto [id, from, to] : {std::tuple{9104, 1, 2},
                              {9105, 1, 3},
                              {9100, 2, 1},
                              {9102, 2, 3},
                              {9120, 3, 2},
                              {9122, 3, 1}}) {
    auto path = vt::MakePtr<vt::data::VTMapPath>();
    path->SetId(id);
    auto points = vt::List<vt::Ptr<vt::data::VTVector>>::Make();
    // The sum is 4 only for the roads between cities 1 and 3, in either direction; the other pairs
    // add up to 3 or 5 and bend at -215.
    const int bendY = (from + to == 4) ? -150 : -215;
    // Start, bend, end, with the bend halfway along x. Road 9104 from city 1 to 2 runs (-880,
    // -45), (-440, -215), (0, -215); road 9105 from 1 to 3 bends at (-205, -150).
    for (auto [x, y] : {std::pair{kCity[from][0], kCity[from][1]},
                        std::pair{(kCity[from][0] + kCity[to][0]) / 2, bendY},
                        std::pair{kCity[to][0], kCity[to][1]}}) {
      auto point = vt::MakePtr<vt::data::VTVector>();
      point->SetX(x);
      point->SetY(y);
      points.Add(point);
    }
    path->SetPositions(points);
    paths.Set(id, path);
  }
  map.SetPaths(paths);
  return map;
}

// Borrows the test fixture for its scene, replies and frame stepping, but main constructs it
// directly and no test runner is involved.
class CityFrames : public vt::testing::FeatureTest {
 public:
  // Googletest's base class declares this pure virtual, so it must be defined before the fixture
  // can be constructed; the work is in FrameShare.
  void TestBody() override {}

  // Returns the 99th percentile frame time divided by the budget, so 20 ms gives 0.02 * 35 = 0.7
  // and anything above 1 misses 35 frames a second. Returns -1 when the view does not open, too
  // few buildings stand or the caravans are not exactly three.
  double FrameShare() {
    vt::actors::ActorsInstall::InstallComponents(Scene().Registry());
    vt::dungeon_city::Install(Scene().Registry());
    vt::testing::PackedComponents::Install(packed);
    tables->Put("Map1", Layout());
    auto view = vt::RefCast<DungeonCityView>(
        OpenTemplate(DungeonCityView::kMultipleScene,
                     vt::testing::PackedTemplate(DungeonCityView::kMultipleScene),
                     Row(DungeonCityView::kMultipleScene, {})));
    if (!view) return -1;
    view->SetDungeonId(kDungeon);
    auto cities = vt::Map<int32_t, vt::Ptr<vt::messages::VTQ_DungeonResponse>>::Make();
    auto caravans = vt::List<vt::Ptr<vt::messages::VTQ_TradeCaravanResponse>>::Make();
    // Keys count from 1 like the rows of kCity, hence the key - 1 into kMembers. Each pass adds
    // one city and one caravan for the same member.
    for (int key = 1; key <= 3; ++key) {
      auto city = vt::MakePtr<vt::messages::VTQ_DungeonResponse>();
      city->SetDungeon_id(kDungeon);
      city->SetImage(1);
      city->SetUser_id(kMembers[key - 1]);
      city->SetDungeon_name("Wancheng");
      city->SetMax_forces(8000);
      city->SetBuildList(BuildingsOf(kMembers[key - 1]));
      cities.Set(key, city);
      auto member = vt::MakePtr<vt::messages::VTQ_DungeonAllyUserResponse>();
      member->SetUser_id(kMembers[key - 1]);
      auto entry = vt::MakePtr<vt::messages::VTQ_TradeCaravanResponse>();
      entry->SetDungeon_id(kDungeon);
      entry->SetAllyPlayer(member);
      entry->SetCarriageState(1);
      caravans.Add(entry);
    }
    auto all = vt::MakePtr<vt::messages::VTQ_DungeonAllResponse>();
    all->SetRespType(3);
    all->SetDungeonMapResponse(cities);
    Push(vt::messages::ResponseId::DungeonAll, all);
    auto onTheWay = vt::MakePtr<vt::messages::VTQ_TradeCaravanListResponse>();
    onTheWay->SetRespType(4);
    onTheWay->SetTradeCaravanResponseList(caravans);
    Push(vt::messages::ResponseId::TradeCaravanList, onTheWay);
    // Both replies are given ten frames to take effect before anything is counted, and these
    // frames stay out of the measurement.
    StepFrames(10);
    const int buildings = static_cast<int>(
        view->Object()
            .GetComponentsInChildren<vt::dungeon_city::DungeonCityBuildingItem>(false)
            .size());
    const int camps = static_cast<int>(
        view->Object()
            .GetComponentsInChildren<vt::dungeon_city::DungeonCityFunctionItem>(false)
            .size());
    std::fprintf(stderr, "dungeon city: %d buildings and %d camps placed\n", buildings, camps);
    // Guards the figure against an underfilled map, which would be cheaper to run. The camps are
    // only reported and do not stop the run.
    if (buildings < static_cast<int>(std::size(kBuildings))) {
      std::fprintf(stderr, "dungeon city: %d of the %zu buildings stand\n", buildings,
                   std::size(kBuildings));
      return -1;
    }
    if (view->CreatedHorses().Count() != 3) {
      std::fprintf(stderr, "dungeon city: the caravans did not start\n");
      return -1;
    }
    auto map = view->RefData()->GetEngineElement<vt::ui::UIScrollView>(DungeonCityView::MapPanel);
    // Caravans are looked up by their owner's user id, not by city key. The handle is kept so that
    // the same caravan's position can be compared after the loop.
    const DungeonCityView::HorseRun run = view->CreatedHorses().Get(kMembers[0]);
    const glm::dvec3 from =
        run && run->Prefab ? run->Prefab->GetTransform().Position() : glm::dvec3(0);
    // The transform of the same panel the scroll view sits on, read only to report how far the
    // drag moved it.
    vt::engine::Transform* land =
        view->RefData()->GetEngineElementTransform(DungeonCityView::MapPanel);
    const glm::dvec3 landFrom = land ? land->Position() : glm::dvec3(0);
    double dragged = 0;
    std::vector<double> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
      // Integer division numbers the legs: frames 0 to 174 give -1, 175 to 349 give +1, and then
      // the pair repeats.
      const float way = (frame / kDragTurn) % 2 == 0 ? -1.0f : 1.0f;
      const Steady::time_point began = Steady::now();
      // Inside the timed span, so the cost of moving the map counts towards the frame. Without a
      // scroll view the frames are still timed and the last report says "dragged no".
      if (map) map->MoveRelative({way * kDragStep, 0, 0});
      StepFrames(1, kFrameBudget);
      frames.push_back(std::chrono::duration<double>(Steady::now() - began).count());
      // Taken at the end of the first leg, when the map is furthest from its start; after all four
      // legs the distance would come out near zero. It runs after the frame's time is stored.
      if (land && frame == kDragTurn - 1) dragged = glm::distance(landFrom, land->Position());
    }
    // Counted again after the loop, so the report gives the caravans left at the end, not the
    // three checked at the start.
    const int running = view->CreatedHorses().Count();
    const glm::dvec3 to =
        run && run->Prefab ? run->Prefab->GetTransform().Position() : glm::dvec3(0);
    std::fprintf(stderr, "dungeon city: a caravan ran %.2f, the map was dragged %.2f\n",
                 glm::distance(from, to), dragged);
    vt::testing::PackedComponents::Uninstall();
    const double p99 = vt::testing::Quantile(frames, kPercentile);
    std::fprintf(stderr, "dungeon city: %d caravans, %d buildings, dragged %s, p99 frame %.2f ms\n",
                 running, buildings, map ? "yes" : "no", p99 * 1000.0);
    return p99 / kFrameBudget;
  }

  // The fixture base is constructed before this member, so Scene() can already be called in the
  // initialiser.
  vt::Ptr<vt::testing::PackedComponents> packed =
      vt::MakePtr<vt::testing::PackedComponents>(Scene());
};

}  // namespace

int main() {
  double share = -1;
  {
    // The inner scope destroys the fixture before the figure is printed.
    CityFrames bench;
    share = bench.FrameShare();
  }
  // The figure goes to stdout while FrameShare's notes go to stderr, so the two can be read apart.
  std::printf("dungeon_city_frame_share %.3f\n", share);
  // The exit code is 0 whatever the share, so a run that could not measure shows only as -1.000 in
  // the printed line.
  return 0;
}
