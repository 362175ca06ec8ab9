#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/screens/scene_ids.h"
#include "base/callback.h"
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
class Texture;
class Transform;
class Value;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_DungeonPathResponse;
}

namespace vt::ui {
class UIPanel;
struct Bounds;
}  // namespace vt::ui

namespace vt::world_map {

// The world map (scene 68020), the hub of the game: the chain of cities the player conquers one
// after another, coloured by progress, with the occupation and output the server reports for
// each. The map is dragged about; a tap on a city opens what belongs to it or collects its output.
class VTConquerView : public ui::VTSceneViewerNoneResponse,
                      public state::IPlayerUpdateListener,
                      public ui::IWorldMapView {
 public:
  static constexpr int kSceneId = app::SceneIds::kWorldMap;
  enum Element {
    SeaPanel = 2,
    MapPanel = 3,
    FightTag = 4,
    ExpelledTag = 5,
    InvadeButton = 20,
    FirstCity = 100
  };
  // How far above the middle of the map's view a city is brought to while no HUD is drawn over
  // the map (a float of the template's values, 0 when absent); with the HUD, a city comes to the
  // middle of the open ground that the HUD's panels and the screen's buttons leave free.
  enum Value { FocusRiseValue = 6 };
  enum Request : int8_t { SingleCity = 2, Collect = 11, Refresh = 20 };
  enum Key { InvadeKey = 20 };
  // The dungeon city's views take the city to enter by this named method; the HUD's city-return
  // component is found by its type name and takes its city by `Init`.
  static constexpr const char* kDungeonIdMethod = "SetDungeonId";
  static constexpr const char* kCityReturnType = "SingleCityBar";
  static constexpr const char* kCityReturnInit = "Init";
  static constexpr int kCityReturnComponent = 6801005;
  static constexpr int kCityReturnMount = 4001;
  static constexpr int kSmokeParticle = 110173;
  static constexpr int kFrameSprite = 9110070;
  static constexpr int kRobbedFrameSprite = 9110090;
  static constexpr float kDefaultRefreshSeconds = 120.0f;
  static constexpr float kMoveSpeed = 6.0f;
  static constexpr float kFirstMoveSpeed = 12.0f;
  static constexpr float kSpringDelay = 0.2f;
  static constexpr float kZoomSeconds = 0.5f;
  // The ground kept free around a tapped city inside the open ground, in the map's units.
  static constexpr float kOpenGroundMargin = 8.0f;
  // The steps, in the map's units, in which an aim looks for a place that shows the cities clear.
  static constexpr float kClearStep = 8.0f;

  void OnFunction(VTConquerItem& item);
  void _OnFunction(int keyEvent) override;
  void OnGoToDungeon(int32_t dungeonId) override;
  void GoToDungeonByName(const engine::Value& dungeonId);
  // The item of city `id` (the current city for an id below 0), or null.
  Ref<VTConquerItem> GetConquerItem(int32_t id);
  // The picture of city `id`, for the satrap screens; null without one.
  Ptr<engine::Texture> GetConquerItemTexture(int32_t id);
  // Moves the fight tag under `anchor` and starts it.
  void RepositionFightTag(engine::Transform* anchor);
  // Scrolls the map so that `target` (its drawn parts, the city's name among them) comes to the
  // middle of the map's open ground; `onFinish` (and any earlier callback still waiting) runs
  // when the move ends.
  void MoveTo(engine::SceneObject& target, bool isSpring, Callback<void()> onFinish,
              float speed = kMoveSpeed);
  void UpdateDungeonMap(int32_t dungeonId);
  void UpdateDungeonWorld();
  void updateDungeonProgress();
  void LoadNoOccupiedData(VTConquerItem& item);
  void LoadOccupiedData(VTConquerItem& item, const messages::WorldMapResponse& city);
  void LoadSingleCityComponent(int32_t dungeonId);
  // The capture road of the dungeon city, which reopens the map and hands over here.
  void CaptureDungeonLevel(const Ptr<messages::VTQ_DungeonPathResponse>& level);
  void CaptureSingleConquer(int32_t id);
  // Opens a dungeon city view and hands it the city once it has loaded.
  static void OpenDungeonCity(int scene, int32_t dungeonId);
  int32_t CurrentDungeonId() const { return currentDungeonId; }
  int CityCount();
  const Ref<engine::SceneObject>& CityReturnComponent() const { return _cityReturnBar; }

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;
  void _OnForceground(bool topViewerIsfullScreen) override;
  void _OnCachePush() override;
  void _OnCachePopPre() override;
  void _OnCachePop() override;
  // The land's atlas, which only the map and the invasion map show: its picture is held while
  // either is up and let go, the rasteriser's copy with it, while neither is.
  static constexpr std::string_view kLandAtlas = "world_map_land";

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;
  void HandleGotoExtraEvent(int extraId) override;

 private:
  using Cities = List<Ptr<messages::WorldMapResponse>>;
  using Handler = Ptr<app::OutEventParam> (VTConquerView::*)(const Ptr<app::InputEventParam>&);
  void ForEachCity(const Ptr<app::InputEventParam>& param,
                   const std::function<void(VTConquerItem&, const messages::WorldMapResponse&)>& f);
  Ptr<app::OutEventParam> OnCities(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnCollected(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnOutput(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnOccupation(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnExpelled(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnSatrapsChanged(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnGarrisonChanged(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnZoom(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnMainUIVisible(const Ptr<app::InputEventParam>& param);
  void Announce();
  void RunMoveFinish();
  void Arrived();
  // The open ground in the map panel's space, lower left and upper right corners: the largest
  // part of the screen that nothing drawn over the map covers (the HUD's panels, the screen's
  // own buttons). None while no HUD is drawn, when the map's view is all there is. `clear`,
  // when given, is told whether `city` (a box in the same space) lies on the screen clear of
  // everything drawn over the map. `drawnOver`, when given, receives the boxes of what is drawn
  // over the map, the screen's own box first, all in the same space; it is filled with or
  // without a HUD, whenever the map's camera draws.
  using MapBox = std::pair<glm::vec2, glm::vec2>;
  std::optional<MapBox> OpenGround(engine::Transform& map, const MapBox* city = nullptr,
                                   bool* clear = nullptr, std::vector<MapBox>* drawnOver = nullptr);
  // Glides the map the least way that brings the tapped city with its name into the open
  // ground, as the map's hot area would; a city that no panel covers stays where it is.
  void GlideIntoOpenGround(VTConquerItem& item);
  // Lets the map's land go under the HUD as far as the HUD covers the view on each side (`open`,
  // the open ground, as `OpenGround` gives it), so that a drag or a glide can bring any city
  // into the open ground; the land's edge then lies under a panel. Without a HUD the land's
  // edges stop at the view's.
  void ReachUnderHud(engine::SceneObject& map,
                     const std::optional<std::pair<glm::vec2, glm::vec2>>& open);
  // Before a drag: the HUD may have folded or changed since the last reach was taken.
  void OnDragStarted();
  // `overHud` tells whether the goal was taken over a HUD's open ground.
  glm::vec3 FocusGoal(engine::Transform& at, ui::UIPanel& panel, engine::SceneObject& target,
                      bool& overHud);
  void KeepNextCityInSight(engine::Transform& at, engine::SceneObject& target,
                           const ui::Bounds& drawn, const MapBox& open, glm::vec3& goal);
  // Moves the goal the least that shows `target` and every other city on the screen whole and
  // clear of what is drawn over the map (`drawnOver`, as `OpenGround` gives it), or leaves the
  // other cities wholly off the screen.
  void KeepCitiesClear(engine::Transform& at, engine::SceneObject& target,
                       const std::vector<MapBox>& drawnOver, glm::vec3& goal);
  static Ref<engine::SceneObject> FindCityReturn(engine::Transform& mount);
  void InitCityReturn(int32_t dungeonId);

  int32_t currentDungeonId = -1;
  int32_t realDungeonId = 0;
  int32_t nextDungeonId = 0;
  Ref<engine::SceneObject> _cityReturnBar;
  bool _isLoading = false;
  std::vector<Callback<void()>> _moveFinish;
  bool started_ = false;
  // Where the map's last aim at a city took it while no HUD was drawn, until a HUD shows or a tap
  // glides the map.
  std::optional<glm::vec3> aimedAt_;
  // Whether the map holds its land's picture (not while it waits in the cache).
  bool holdsLand_ = false;
  void HoldLand(bool hold);
};

}  // namespace vt::world_map
