// The multi-city map's figure, in the screen fixture on the packed multi-city template:
//   dungeon_city_frame_share: the 99th percentile of the main thread's frame time, drawing
//     aside, while the full three-city map runs its three caravans with their marks and is
//     dragged from side to side, as a share of 1/35 s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>
#include <vector>

#include "actors/actors_install.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/trade_caravan.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace {

using vt::dungeon_city::DungeonCityView;
using Steady = std::chrono::steady_clock;

constexpr int32_t kDungeon = 3;
constexpr int32_t kMembers[] = {1001, 1002, 1003};
constexpr int kFrames = 700;
constexpr int kDragTurn = 175;
constexpr float kDragStep = 6.0f;
constexpr double kFrameBudget = 1.0 / 35.0;
constexpr double kPercentile = 0.99;
// The city places and the bends of the roads between them, as the shipped map has them.
constexpr int kCity[][2] = {{0, 0}, {-470, -140}, {0, -215}, {470, -140}};

vt::data::VTMap Layout() {
  vt::data::VTMap map;
  map.SetId(1);
  auto tiles = vt::List<vt::Ptr<vt::data::VTMapItem>>::Make();
  for (int x : {-550, 550}) {
    auto tile = vt::MakePtr<vt::data::VTMapItem>();
    tile->SetId(6804001);
    tile->SetX(static_cast<int16_t>(x));
    tile->SetWidth(1100);
    tile->SetHeight(720);
    tiles.Add(tile);
  }
  map.SetBackgrounds(tiles);
  auto paths = vt::Map<int32_t, vt::Ptr<vt::data::VTMapPath>>::Make();
  for (auto [id, from, to] : {std::tuple{9104, 1, 2},
                              {9105, 1, 3},
                              {9100, 2, 1},
                              {9102, 2, 3},
                              {9120, 3, 2},
                              {9122, 3, 1}}) {
    auto path = vt::MakePtr<vt::data::VTMapPath>();
    path->SetId(id);
    auto points = vt::List<vt::Ptr<vt::data::VTVector>>::Make();
    const int bendY = (from + to == 4) ? -150 : -215;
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

class CityFrames : public vt::testing::FeatureTest {
 public:
  void TestBody() override {}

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
    for (int key = 1; key <= 3; ++key) {
      auto city = vt::MakePtr<vt::messages::VTQ_DungeonResponse>();
      city->SetDungeon_id(kDungeon);
      city->SetImage(1);
      city->SetUser_id(kMembers[key - 1]);
      auto build = vt::MakePtr<vt::messages::VTQ_DungeonBuildResponse>();
      build->SetUser_id(kMembers[key - 1]);
      city->SetBuildList(vt::List<vt::Ptr<vt::messages::VTQ_DungeonBuildResponse>>{build});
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
    StepFrames(10);
    if (view->CreatedHorses().Count() != 3) {
      std::fprintf(stderr, "dungeon city: the caravans did not start\n");
      return -1;
    }
    auto map = view->RefData()->GetEngineElement<vt::ui::UIScrollView>(DungeonCityView::MapPanel);
    const DungeonCityView::HorseRun run = view->CreatedHorses().Get(kMembers[0]);
    const glm::dvec3 from =
        run && run->Prefab ? run->Prefab->GetTransform().Position() : glm::dvec3(0);
    vt::engine::Transform* land =
        view->RefData()->GetEngineElementTransform(DungeonCityView::MapPanel);
    const glm::dvec3 landFrom = land ? land->Position() : glm::dvec3(0);
    double dragged = 0;
    std::vector<double> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
      const float way = (frame / kDragTurn) % 2 == 0 ? -1.0f : 1.0f;
      const Steady::time_point began = Steady::now();
      if (map) map->MoveRelative({way * kDragStep, 0, 0});
      StepFrames(1, kFrameBudget);
      frames.push_back(std::chrono::duration<double>(Steady::now() - began).count());
      if (land && frame == kDragTurn - 1) dragged = glm::distance(landFrom, land->Position());
    }
    const int running = view->CreatedHorses().Count();
    const glm::dvec3 to =
        run && run->Prefab ? run->Prefab->GetTransform().Position() : glm::dvec3(0);
    std::fprintf(stderr, "dungeon city: a caravan ran %.2f, the map was dragged %.2f\n",
                 glm::distance(from, to), dragged);
    vt::testing::PackedComponents::Uninstall();
    std::sort(frames.begin(), frames.end());
    const double p99 =
        frames[static_cast<size_t>(kPercentile * static_cast<double>(frames.size() - 1))];
    std::fprintf(stderr, "dungeon city: %d caravans, dragged %s, p99 frame %.2f ms\n", running,
                 map ? "yes" : "no", p99 * 1000.0);
    return p99 / kFrameBudget;
  }

  vt::Ptr<vt::testing::PackedComponents> packed =
      vt::MakePtr<vt::testing::PackedComponents>(Scene());
};

}  // namespace

int main() {
  double share = -1;
  {
    CityFrames bench;
    share = bench.FrameShare();
  }
  std::printf("dungeon_city_frame_share %.3f\n", share);
  return 0;
}
