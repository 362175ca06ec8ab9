#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/events/event_param.h"
#include "app/events/game_event_manager.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/trade/dungeon_city_ctrl.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"

namespace vt::dungeon_city {
namespace {

using Ctrl = DungeonCityCtrl;
constexpr int32_t kPathIds[] = {9100, 9102, 9104, 9105, 9120, 9122};

// The multi-city map's paths, but those left out.
Ptr<data::VTMap> TradeMap(const std::set<int32_t>& missing = {}) {
  auto map = MakePtr<data::VTMap>();
  map->SetId(1);
  auto paths = Map<int32_t, Ptr<data::VTMapPath>>::Make();
  for (int32_t id : kPathIds) {
    if (missing.contains(id)) continue;
    auto path = MakePtr<data::VTMapPath>();
    path->SetId(id);
    paths.Set(id, path);
  }
  map->SetPaths(paths);
  return map;
}

// City key -> the member holding it (with one building), for each held city.
Ctrl::Buildings Held(std::initializer_list<std::pair<int32_t, int32_t>> cities) {
  auto buildings = Ctrl::Buildings::Make();
  for (auto [city, member] : cities) {
    auto build = MakePtr<messages::VTQ_DungeonBuildResponse>();
    build->SetUser_id(member);
    buildings.Set(city, List<Ptr<messages::VTQ_DungeonBuildResponse>>{build});
  }
  return buildings;
}

std::set<int32_t> OpenPaths(const Ctrl& ctrl) {
  std::set<int32_t> open;
  for (const auto& [member, paths] : ctrl.TradePaths()) {
    for (const Ptr<Ctrl::TradePath>& path : paths) {
      if (path->IsThrough()) open.insert(path->PathId());
    }
  }
  return open;
}

std::vector<int32_t> PathIds(const Ctrl::PathList& paths) {
  std::vector<int32_t> ids;
  for (const Ptr<Ctrl::TradePath>& path : paths) ids.push_back(path->PathId());
  return ids;
}

// The controller runs in the client's services: its log lines and events are real.
class TradePathTest : public vt::testing::FeatureTest {};

TEST_F(TradePathTest, APathOpensOnlyWhenThePathBackIsHeldToo) {
  Ctrl ctrl;
  ctrl.AddTradePathData(TradeMap(), Held({{1, 501}}));
  EXPECT_FALSE(ctrl.IsSatisfyTradeCondition());
  EXPECT_TRUE(OpenPaths(ctrl).empty());
  EXPECT_EQ(PathIds(ctrl.GetPathByUserId(501)), (std::vector<int32_t>{9104, 9105}));

  ctrl.AddTradePathData(TradeMap(), Held({{2, 502}}));
  EXPECT_TRUE(ctrl.IsSatisfyTradeCondition());
  EXPECT_EQ(OpenPaths(ctrl), (std::set<int32_t>{9104, 9100}));

  // All three held: every path is open; the same cities again add nothing twice.
  ctrl.AddTradePathData(TradeMap(), Held({{1, 501}, {2, 502}, {3, 503}}));
  ctrl.AddTradePathData(TradeMap(), Held({{1, 501}, {2, 502}, {3, 503}}));
  EXPECT_EQ(OpenPaths(ctrl), (std::set<int32_t>(std::begin(kPathIds), std::end(kPathIds))));
  EXPECT_EQ(PathIds(ctrl.GetPathByUserId(503)), (std::vector<int32_t>{9120, 9122}));

  // The member of city 3 leaving closes the paths into city 3 and keeps those between 1 and 2.
  ctrl.RemoveTradePathData(503);
  EXPECT_EQ(OpenPaths(ctrl), (std::set<int32_t>{9104, 9100}));
  EXPECT_FALSE(ctrl.GetPathByUserId(503));
  ctrl.RemoveTradePathData(777);
  EXPECT_EQ(OpenPaths(ctrl), (std::set<int32_t>{9104, 9100}));
}

TEST_F(TradePathTest, SpecifyPathGivesThePathBackAlongTheLeg) {
  Ctrl ctrl;
  ctrl.AddTradePathData(TradeMap(), Held({{1, 501}, {2, 502}}));
  // The leg 1 -> 2 runs back along city 2's path to city 1.
  Ptr<Ctrl::TradePath> back = ctrl.SpecifyPath(ctrl.GetPathByUserId(502), 1, 2);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->PathId(), 9100);
  EXPECT_EQ(back->UserId(), 502);
  EXPECT_EQ(back->CityMapping()->StartCityIndex(), 2);
  EXPECT_EQ(back->CityMapping()->EndCityIndex(), 1);
  EXPECT_FALSE(ctrl.SpecifyPath(ctrl.GetPathByUserId(501), 1, 2));
  EXPECT_FALSE(ctrl.SpecifyPath(nullptr, 1, 2));
}

TEST_F(TradePathTest, LookUpsAndDrawsOfNobodyGiveNone) {
  Ctrl ctrl;
  EXPECT_EQ(ctrl.RandomUser(), Ctrl::kNoUser);
  EXPECT_FALSE(Ctrl::RandomPath(Ctrl::PathList::Make()));
  EXPECT_FALSE(Ctrl::RandomPath(nullptr));
  ctrl.AddTradePathData(TradeMap(), Held({{1, 501}, {3, 503}}));
  EXPECT_EQ(ctrl.GetUserIdByCityIndex(3), 503);
  EXPECT_EQ(ctrl.GetUserIdByCityIndex(2), Ctrl::kNoUser);
  EXPECT_EQ(ctrl.GetCityIndexByUserId(503), 3);
  EXPECT_EQ(ctrl.GetCityIndexByUserId(502), Ctrl::kNoCity);
  for (int i = 0; i < 20; ++i) {
    const int32_t drawn = ctrl.RandomUser();
    EXPECT_TRUE(drawn == 501 || drawn == 503) << drawn;
    Ptr<Ctrl::TradePath> path = Ctrl::RandomPath(ctrl.GetPathByUserId(501));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->UserId(), 501);
  }
  ctrl.ClearTradePath();
  EXPECT_TRUE(ctrl.TradePaths().Empty());
}

TEST_F(TradePathTest, AMapWithoutOneOfThePathsStillTradesAlongTheOthers) {
  Ctrl ctrl;
  {
    vt::testing::ExpectLoggedError missing("Map 1 has no trade path 9100");
    ctrl.AddTradePathData(TradeMap({9100}), Held({{1, 501}, {2, 502}}));
  }
  EXPECT_EQ(PathIds(ctrl.GetPathByUserId(502)), (std::vector<int32_t>{9102}));
  // 9104 would need 9100 back: nothing between 1 and 2 opens, but the record did apply.
  EXPECT_TRUE(OpenPaths(ctrl).empty());
  EXPECT_TRUE(ctrl.IsSatisfyTradeCondition());
  // No map yet: nothing is added.
  Ctrl empty;
  empty.AddTradePathData(nullptr, Held({{1, 501}}));
  EXPECT_TRUE(empty.TradePaths().Empty());
}

TEST_F(TradePathTest, APassWithoutAnItemOrGeneralShowsNothing) {
  auto ctrl = Ctrl::Instance();
  ctrl->Start();
  auto events = app::GameEventManager::Instance();
  EXPECT_EQ(events->HandlerCount(DungeonCityBuildingItem::kGuardTalkEvent), 1);
  // Neither call reaches a load: no item to speak at, no general to speak.
  events->Dispatch(DungeonCityBuildingItem::kGuardTalkEvent, app::MakeInput(7, std::string("Hm.")));
  events->Dispatch(DungeonCityBuildingItem::kGuardTalkEvent,
                   app::MakeInput(0, std::string("Hm."), Ref<engine::Transform>()));
  ctrl->AddTradePathData(TradeMap(), Held({{1, 501}}));
  ctrl->Destroy();
  EXPECT_EQ(events->HandlerCount(DungeonCityBuildingItem::kGuardTalkEvent), 0);
  EXPECT_TRUE(ctrl->TradePaths().Empty());
}

}  // namespace
}  // namespace vt::dungeon_city
