#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/config/map_layout.h"
#include "protocol/dungeon/dungeon_building.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::dungeon_city {

// Keeps the trade paths between the three cities of a multi-city dungeon: for every allied member
// the map paths that leave the member's city, each open once the path back exists too. The
// caravans on the map choose their legs through its queries. It also plays the boss's words when
// a dungeon is passed and then queues the general's dialog.
class DungeonCityCtrl final : public core::VTSingleton<DungeonCityCtrl> {
 public:
  static constexpr const char* kManagerName = "DungeonCityCtrl";
  static constexpr int32_t kBossTalkComponent = 79995;
  static constexpr int32_t kOwnGeneralDialog = 79994;
  static constexpr int32_t kOtherGeneralDialog = 79996;
  static constexpr int kBossTalkPriority = 50;
  static constexpr int32_t kNoUser = -1;
  static constexpr int32_t kNoCity = -1;

  // The two cities a map path joins.
  class CityMapping {
   public:
    int32_t StartCityIndex() const { return startCityIndex; }
    void SetStartCityIndex(int32_t value) { startCityIndex = value; }
    int32_t EndCityIndex() const { return endCityIndex; }
    void SetEndCityIndex(int32_t value) { endCityIndex = value; }

   private:
    int32_t startCityIndex = 0;
    int32_t endCityIndex = 0;
  };

  // One path that leaves a member's city, with the points a caravan runs along.
  class TradePath {
   public:
    int32_t UserId() const { return userId; }
    void SetUserId(int32_t value) { userId = value; }
    int32_t CityIndex() const { return cityIndex; }
    void SetCityIndex(int32_t value) { cityIndex = value; }
    int32_t PathId() const { return pathId; }
    void SetPathId(int32_t value) { pathId = value; }
    const Ptr<data::VTMapPath>& MapPath() const { return mapPath; }
    void SetMapPath(Ptr<data::VTMapPath> value) { mapPath = std::move(value); }
    bool IsThrough() const { return isThrough; }
    void SetIsThrough(bool value) { isThrough = value; }
    const Ptr<DungeonCityCtrl::CityMapping>& CityMapping() const { return cityMapping; }
    void SetCityMapping(Ptr<DungeonCityCtrl::CityMapping> value) { cityMapping = std::move(value); }

   private:
    int32_t userId = 0;
    int32_t cityIndex = 0;
    int32_t pathId = 0;
    Ptr<data::VTMapPath> mapPath;
    bool isThrough = false;
    Ptr<DungeonCityCtrl::CityMapping> cityMapping;
  };
  using PathList = List<Ptr<TradePath>>;
  using Buildings = Map<int32_t, List<Ptr<messages::VTQ_DungeonBuildResponse>>>;

  DungeonCityCtrl();

  void Start();
  void Destroy();

  // `buildings`: city index -> the buildings of the member holding that city.
  void AddTradePathData(const Ptr<data::VTMap>& newMapData, const Buildings& buildings);
  void UpdateTradeState();
  // A member at random; `kNoUser` when nobody trades.
  int32_t RandomUser() const;
  static Ptr<TradePath> RandomPath(const PathList& mapPaths);
  // The path of `mapPaths` that runs the leg `start` -> `end` backwards, from `end` to `start`.
  Ptr<TradePath> SpecifyPath(const PathList& mapPaths, int32_t start, int32_t end) const;
  // The member's own list (not a copy); null when the member has none.
  PathList GetPathByUserId(int32_t userId) const;
  int32_t GetCityIndexByUserId(int32_t userId) const;
  int32_t GetUserIdByCityIndex(int32_t cityIndex) const;
  bool IsSatisfyTradeCondition() const { return tradePaths.Count() > 1; }
  void RemoveTradePathData(int32_t uid);
  void ClearTradePath() { tradePaths.Clear(); }
  Ptr<app::OutEventParam> DungeonPassEvent(const Ptr<app::InputEventParam>& param);

  // The members in the order they came.
  const Map<int32_t, PathList>& TradePaths() const { return tradePaths; }

 private:
  Map<int32_t, List<int32_t>> indexMapping = Map<int32_t, List<int32_t>>::Make();
  Map<int32_t, Ptr<CityMapping>> pathToCiytIndex = Map<int32_t, Ptr<CityMapping>>::Make();
  Map<int32_t, PathList> tradePaths = Map<int32_t, PathList>::Make();
};

}  // namespace vt::dungeon_city
