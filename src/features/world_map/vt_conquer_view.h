#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "features/world_map/vt_conquer_item.h"
#include "protocol/dungeon/world_map.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::world_map {

// The world map (scene 68020), the hub of the game: the chain of cities the player conquers one
// after another, coloured by progress, with the occupation and output the server reports for
// each. The map is dragged about; a tap on a city opens what belongs to it or collects its output.
class VTConquerView : public ui::VTSceneViewerNoneResponse,
                      public state::IPlayerUpdateListener,
                      public ui::IWorldMapView {
 public:
  static constexpr int kSceneId = 68020;
  enum Element { MapPanel = 3, FirstCity = 100 };
  enum Scene {
    UnlockScene = 68008,
    MultipleCityScene = 68010,
    SatrapScene = 68027,
    DungeonCityScene = 68040,
  };
  enum Request : int8_t { SingleCity = 2, Collect = 11, Refresh = 20 };
  // Raised by the satrap cities when their data or a garrison changes.
  enum Event { MapTypeEvent = 1001, SatrapsChangedEvent = 6820111, GarrisonChangedEvent = 6820126 };
  static constexpr float kDefaultRefreshSeconds = 120.0f;

  void OnFunction(VTConquerItem& item);
  void OnGoToDungeon(int32_t dungeonId) override;
  // The item of city `id` (the current city for an id below 0), or null.
  Ref<VTConquerItem> GetConquerItem(int32_t id);
  void UpdateDungeonMap(int32_t dungeonId);
  void UpdateDungeonWorld();
  void LoadNoOccupiedData(VTConquerItem& item);
  void LoadOccupiedData(VTConquerItem& item, const messages::WorldMapResponse& city);
  // Scrolls the map so that `target` comes to the middle of the map's view.
  void MoveTo(engine::SceneObject& target);
  int32_t CurrentDungeonId() const { return currentDungeonId; }
  int CityCount();

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;
  void _OnForceground(bool topViewerIsfullScreen) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  using Cities = List<Ptr<messages::WorldMapResponse>>;
  void ForEachCity(const Ptr<app::InputEventParam>& param,
                   const std::function<void(VTConquerItem&, const messages::WorldMapResponse&)>& f);
  Ptr<app::OutEventParam> OnCities(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnCollected(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnOutput(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnOccupation(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnSatrapsChanged(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnGarrisonChanged(const Ptr<app::InputEventParam>& param);
  void Announce();
  void Hint(const std::string& text);

  int32_t currentDungeonId = -1;
  int32_t realDungeonId = 0;
  int32_t nextDungeonId = 0;
  bool started_ = false;
};

}  // namespace vt::world_map
