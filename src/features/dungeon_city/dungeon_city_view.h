#pragma once

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/routines/routine.h"
#include "features/dungeon_city/dungeon_city.h"
#include "features/dungeon_city/trade/dungeon_city_ctrl.h"
#include "protocol/config/map_layout.h"
#include "protocol/dungeon/dungeon_building.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/dungeon/dungeon_map.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/core/clear_place.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::actors {
class VTFAIRole;
}  // namespace vt::actors

namespace vt::ui {
class BubbleUICtrl;
class CountdownUICtrl;
}  // namespace vt::ui

namespace vt::engine {
class Animator;
class ComponentRegistry;
class SceneObject;
class Value;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_DungeonAllyUserResponse;
class VTQ_TradeCaravanResponse;
}  // namespace vt::messages

namespace vt::ui {
class nTween;
class UIPanel;
}  // namespace vt::ui

namespace vt::dungeon_city {

class DungeonCityBuildingItem;
class DungeonCityDungeonItem;
class DungeonCityLevelItem;
class MultipleCityTitleBar;
class MultipleCityActionsBar;
class SingleCityBar;

// The dungeon city: one class for both modes, chosen by its template. In single-dungeon mode
// (68040) the player fights through one dungeon's generals on a tiled map, takes the maps' award
// boxes and watches the avatar walk from general to general; in multi-city mode (68010) up to
// three allied players' cities share one map. Its operations live in one source per role: entry
// and life cycle here, the map, the progress and the multi-city records beside it.
class DungeonCityView : public ui::VTSceneViewer<messages::VTQ_DungeonAllResponse>,
                        public resources::IDialogMonitor,
                        public state::IPlayerUpdateListener {
 public:
  // Puts `part` at `home` (a place in the world), moved the least that brings it clear of
  // `obstacles` (in `space`'s units).
  static void PlaceClear(engine::Transform& part, const glm::dvec3& home, engine::Transform& space,
                         const std::vector<ui::PlaceBox>& obstacles);
  // The run clip ended while the avatar still walks: it runs on, with the same callback.
  static void OnEndMoveMotion(const Ref<actors::VTFAIRole>& role,
                              const std::vector<std::any>& arguments);
  static constexpr int kSingleScene = kSingleCityScene;
  static constexpr int kMultipleScene = kMultipleCityScene;
  enum Element {
    MapContent = 1,
    MapPanel = 3,
    AvatarRoot = 5,
    BoundsScrollView = 6,
    BoundsContent = 7,
    TileRoot = 50,
    SingleModeFlag = 100
  };
  // FreeActionsKey is the button of the city's free actions left, on the second bar.
  enum Key {
    NextCityKey = 101,
    PrevCityKey = 102,
    CityInfoKey = 103,
    FirstGotoKey = 104,
    SecondGotoKey = 106,
    ThirdGotoKey = 107,
    FreeActionsKey = 108
  };
  enum Answer : int8_t { SingleCity = 1, SingleFight = 2, SingleQuiet = 6, MultiFight = 15 };
  enum ReqType : int8_t {
    MultiCityReq = 0,
    SingleCityReq = 1,
    FightReq = 2,
    SweepOfferReq = 4,
    TakeAwardReq = 6,
    GoToDungeonReq = 17,
    FreeActionsReq = 21
  };
  // The HUD's elements that take the view's bars.
  static constexpr int kHudTitleBarHolder = 4000;
  static constexpr int kHudCityBarHolder = 4001;
  static constexpr int kTitleBarComponent = 6801001;
  static constexpr int kActionsBarComponent = 6801002;
  static constexpr int kReturnBarComponent = 6801005;
  static constexpr int kCityNames = 20401;
  static constexpr int kGotoTexts[] = {9001, 9002, 9003};
  static constexpr int kRevealCountConst = 20321;
  static constexpr float kCityShownDelay = 0.3f;
  static constexpr float kFallbackDelay = 0.5f;
  static constexpr float kProgressDelay = 0.5f;
  static constexpr float kFunctionPoll = 0.5f;
  static constexpr float kFocusAnimDelay = 0.5f;
  static constexpr float kMultiRequestGap = 5.0f;
  // The map is laid out in interface units: the avatar covers this many of them per unit of speed.
  static constexpr float kWalkScale = 10;
  static constexpr const char* MapVerNameTemplate = "Map{0}";
  static constexpr const char* kDungeonIdMethod = "SetDungeonId";

  // Shared by every instance for the whole run.
  static inline std::vector<int32_t> __loadedSingleDungeonId;
  static inline int32_t LatestSingleDungeonId = 0;
  static inline int32_t LatestMultiDungeonId = 0;
  static inline std::chrono::steady_clock::time_point LatestMultiDungeonRequestTime{};
  static inline bool anyMultiRequest = false;

  // Entry and state (the first role).
  int32_t DungeonId() const { return dungeonId; }
  void SetDungeonId(int32_t value);
  // The same, called by name by the screens that open the view.
  void SetDungeonIdByName(const engine::Value& value);
  const std::string& DungeonName() const { return dungeonName; }
  int32_t MainCityLevel() const { return mainCityLevel; }
  void SetMainCityLevel(int32_t value) { mainCityLevel = value; }
  int32_t LoadedDungeonId() const { return loadedDungeonId; }
  bool isSingleDungeon();
  void SetIsGetLastAward(bool value);
  bool IsGetLastAward() const { return _isGetLastAward; }
  void LoadSingleCityComponent();
  void LoadMultipleCityComponent(int32_t id);
  void HideReturnBar();
  void RestoreReturnBar();
  void OnFunction(int keyCode);
  void SecondTick();
  void OnFocus(Ref<engine::SceneObject> target, Callback<void()> onFinish, float duration) override;
  bool IsShowMainUI() const override;
  // The end-of-dungeon chain: the award dialog of the last map queued.
  void OnAppendDialog(const Ptr<resources::VTDialogItem>& item) override;

  // The map (its own source).
  void loadDungeonMap(int32_t mapId);
  void LoadTiles(const List<Ptr<data::VTMapItem>>& list);
  void onLoadedTile();
  void onLoadedMapItem();
  void onLoadedMap();
  void FillServerData(const List<Ptr<messages::VTQ_DungeonPathResponse>>& paths);
  Ptr<data::VTMapItem> GetLevelData(int32_t position) const;
  Ref<DungeonCityLevelItem> GetLevelItem(int32_t position) const;
  Ref<DungeonCityFunctionItem> GetFuncItemByType(int32_t type) const;
  void updateDungeons(const List<Ptr<messages::VTQ_DungeonMapResponse>>& maps);
  void updateDungeons(const messages::VTQ_DungeonMapResponse& map);
  bool updateDungeonGeneral(const Ptr<messages::VTQ_DungeonGeneralResponse>& general);
  void createDungeonGeneral(int32_t index, bool isLast, bool isPassAll,
                            const Ptr<messages::VTQ_DungeonGeneralResponse>& general,
                            const Ptr<messages::VTQ_DungeonMapResponse>& map,
                            Callback<void()> onLoaded);
  void createDungeonMapEvent(int32_t index,
                             const Ptr<messages::VTQ_DungeonGeneralEliteResponse>& elite,
                             const Ptr<messages::VTQ_DungeonMapResponse>& map,
                             Callback<void()> onLoaded);
  Ref<DungeonCityDungeonItem> getDungeonGeneral(int32_t index) const;
  void OnLoadedDungeonGenerals();
  void updateDungeonProgress(Ref<DungeonCityDungeonItem> item, int32_t index, bool isPassAll);
  void UpdateBounds(Ref<DungeonCityDungeonItem> item);
  // A single dungeon is entered with its map scrolled back to its start.
  void ResetMapPanel();
  void MoveTo(Ref<engine::SceneObject> target, bool isSpring, Callback<void()> onFinish,
              bool restrictWithinBounds, float strength);
  void movePlayer(Ref<DungeonCityDungeonItem> item, int32_t index);
  void setPlayerPosition(DungeonCityDungeonItem& item, int32_t index);
  void OnEndMovePlayer();
  void UpdatePlayerAttribute(const std::any& value, state::PlayerAttribute attribute,
                             state::AttributeValueType valueType) override;
  void HideMenus();
  static glm::vec3 ToVector3(const data::VTVector& point);
  static std::vector<glm::vec3> ToVector3(const List<Ptr<data::VTVector>>& points);
  void ClearTiles();
  void ClearGuides();
  void ClearAnims();
  void ClearLevels();
  void ClearFuncs();
  void ClearDungeons();

  // Progress and awards (their own source).
  void CheckDungeonProgress(bool isInst);
  bool IsCanGetAward(const DungeonCityDungeonItem& item) const;
  bool HasAwardTip() const;
  void CheckAwardState();
  void OpenNextAwardTip() { CheckAwardState(); }
  bool DeferToLoading(int32_t index, std::function<void(DungeonCityDungeonItem&)> refresh);
  // Where a new piece of the map at `index` is loaded, the index then marked as loading; null
  // when there is no new piece to load: the piece there already is refreshed at once, one on its
  // way is refreshed when it comes, and a map without its content waits for nothing.
  engine::Transform* NewPieceMount(int32_t index,
                                   const std::function<void(DungeonCityDungeonItem&)>& refresh,
                                   const Callback<void()>& onLoaded);
  void TakeDeferred(int32_t index, const Ref<engine::SceneObject>& object);
  void createDungeonAward(int32_t index, int32_t prefabId,
                          const List<Ptr<messages::VTQ_ResourceResponse>>& awards,
                          const Ptr<messages::VTQ_DungeonMapResponse>& mapResp, bool isLast,
                          Callback<void()> onLoaded);

  // The multi-city records (their own source).
  void SetResponse(const Map<int32_t, Ptr<messages::VTQ_DungeonResponse>>& cities);
  void SetResponse(const messages::VTQ_DungeonResponse& own, int32_t tag, bool updateBuilding);
  void SetResponse(const Ptr<messages::VTQ_DungeonBuildResponse>& build);
  void SetResponse(const messages::VTQ_DungeonResponse& dungeonResponse);
  void updateDungeonLeader();
  void setDungeonAllyTipVisible(int32_t funcType, bool visible);
  void UpdateFreeNum();
  void CityGoto();
  void PostprocessingRequest();
  void TheFirstTimeAlignment();

  // The buildings (their own source).
  enum BuildingElement { BuildingLayer = 2, BuildingTemplate = 10 };
  using BuildingLists = Map<int32_t, List<Ptr<messages::VTQ_DungeonBuildResponse>>>;
  void UpdateBuilding(const BuildingLists& dict);
  void CreateBuilding(const Ptr<messages::VTQ_DungeonBuildResponse>& resp, int32_t uid);
  Ref<DungeonCityBuildingItem> GetBuilding(int32_t dungeonId, int32_t buildId,
                                           int32_t buildType) const;
  Ref<DungeonCityBuildingItem> GetBuilding(int32_t buildPosId) const;
  Ref<DungeonCityBuildingItem> GetBuilding(int32_t userId, int32_t buildType) const;
  Ptr<data::VTMapItem> GetBuildingData(int32_t buildingId) const;
  Ref<DungeonCityFunctionItem> GetFuncItem(int32_t functionId) const;
  void ClearBuildings();
  void CheckSelfBuildingProgress();
  void ClearCollectCDTime();
  Ptr<app::OutEventParam> DungeonCityViewBuildData(const Ptr<app::InputEventParam>& param);
  void MoveToMainCity(bool isSpring);
  // The position of building `buildId` of city `cityKey` on a multi-city map.
  static int32_t BuildingPosition(int32_t cityKey, int32_t buildId);
  const Map<int32_t, List<Ref<DungeonCityBuildingItem>>>& Buildings() const { return buildingDict; }
  Ref<engine::SceneObject> MainCityObject() const { return mainCityObj; }

  static constexpr const char* kBakingTimer = "TickTime";
  Ptr<app::OutEventParam> BarbarianInitData(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> UpdateBararianProgressOur(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> VisibleBararianInvadeTime(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> CollectedDefendBarbarinAward(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> ExterminateBanditInit(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> UpdateBarbecueState(const Ptr<app::InputEventParam>& param);
  void VisibleBararianTime(int32_t time);
  void ShowBarbarianDefenFightTip();
  void ClearBarbarinData();
  void FireDieOut();
  void LoadCountdownUICtrl(Callback<void(Ref<ui::CountdownUICtrl>)> onCallBack);
  void LoadBubbleUICtrl(Callback<void(Ref<ui::BubbleUICtrl>)> onCallBack);
  void TickTime();
  void BarbecueClear();
  void UpdateHookGame();
  void RegisterAllyEvents();
  void UnregisterAllyEvents();
  int32_t BakedingTime() const { return bakedingTime; }
  Ref<DungeonCityFunctionItem> Grill() const { return grill; }

  // The trade caravans (their own source). One caravan on the map: its owner, the member whose
  // path the current leg follows, the leg's cities and the horse with its mark and tip.
  class RunTimeHorsePath {
   public:
    int32_t BindUserId = 0;
    int32_t UserId = 0;
    int32_t StartCity = 0;
    int32_t EndCity = 0;
    bool WaitDelete = false;
    Ref<engine::SceneObject> Prefab;
    Ref<engine::Animator> Ani;
    Ref<engine::SceneObject> Tanhao;
    Ref<engine::SceneObject> FirstTimeTip;
    // The horse's path mover, which hands the run back when a leg ends.
    Ref<ui::nTween> Mover;

    int32_t Guid() const { return mGuid; }
    void SetGuid(int32_t value);
    void DestroySelf(float delay, Callback<void(Ref<ui::UIPanel>)> bubbleDestroy);

   private:
    int32_t mGuid = 0;
  };
  using HorseRun = Ptr<RunTimeHorsePath>;
  static constexpr int kHorseTemplate = 30;
  static constexpr int kHorseRoot = AvatarRoot;
  static constexpr float hourseIconOffset = 0.2f;
  static constexpr const char* kEndMoveHorseMethod = "OnEndMoveHorse";
  void AllyTradeState(const List<Ptr<messages::VTQ_TradeCaravanResponse>>& list);
  void CurrentTradeData(const messages::VTQ_TradeCaravanResponse& record);
  void TradeCollection(bool isShow);
  void StartCityTrade(int32_t uId);
  Ptr<DungeonCityCtrl::TradePath> GetTrade(int32_t uId) const;
  void SpecifyTrade(const HorseRun& runHorse);
  void OnEndMoveHorse(const engine::Value& nt);
  Ptr<app::OutEventParam> JoinAlly(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> LeaveAlly(const Ptr<app::InputEventParam>& param);
  void AllyUserLeaveHorseProess(const List<Ptr<messages::VTQ_DungeonAllyUserResponse>>& list);
  void DestroyHorse(int32_t uid);
  void ClearTrades();
  const Map<int32_t, List<HorseRun>>& Horses() const { return horses; }
  const Map<int32_t, HorseRun>& CreatedHorses() const { return createHorseDit; }
  // Seconds until the own goods can be collected; -1 when no countdown runs.
  int32_t CaravanCountdown() const { return tickTime; }

  // What tests and the peer's pictures read.
  const std::vector<Ref<DungeonCityDungeonItem>>& Dungeons() const { return dungeons; }
  const std::vector<Ref<DungeonCityLevelItem>>& Levels() const { return levels; }
  const std::vector<Ref<DungeonCityFunctionItem>>& Funcs() const { return funcs; }
  int32_t PendingMapItems() const { return allLoadSize; }
  int32_t PendingDungeonItems() const { return _needLoadDungeonGeneralSize; }
  bool MapCompleted() const { return mapCompletions > 0; }
  int32_t MapCompletions() const { return mapCompletions; }
  // The answers the view has applied (an answer kept while covered counts once it is applied).
  int32_t AnswersApplied() const { return answersApplied; }
  Ref<engine::SceneObject> Player() const { return player; }
  bool Walking() const { return walking; }
  bool IsRevertFromFight() const { return isRevertFromFight; }
  int32_t GotoLevelId() const { return gotoLevelId; }

  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void HandleGotoExtraEvent(int extraId) override;
  void HandleGotoMsg(const std::string& msg) override;
  // A button of the map is scrolled into sight before it is pressed.
  void HandleGotoFunction(int functionId) override;
  bool FocusAndPress(int functionId);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnEable() override;
  void _OnDestroy() override;
  void _OnInit() override;
  void _OnCachePop() override;
  void _OnCachePush() override;
  void _OnRevert() override;
  void _OnForceground(bool topViewerIsfullScreen) override;
  void OnCallLoaded() override;
  void _playAudio() override;
  // A random track of the view's configured list, 0 when it lists none.
  int32_t GetBackgroundAudioId() const;

 private:
  Ptr<app::OutEventParam> OnCityToggle(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnFirstAlly(const Ptr<app::InputEventParam>& param);
  void RaiseCityShown();
  void MoveToNeighbour(int32_t id);
  void RunGotoText(int key);
  void FocusFollow(Ref<engine::SceneObject> target, Callback<void()> onFinish, float duration);
  void RunMoveFinish();
  void FadeLoadingOut();
  void PlaceLoaded(engine::SceneObject& object, const data::VTMapItem& entry);
  void OnLoadedFunction(Ptr<data::VTMapItem> entry, Ref<engine::SceneObject> object);
  void OnLoadedDecoration(bool guide, Ref<engine::SceneObject> object);
  void OnLoadedLevel(Ptr<data::VTMapItem> entry, Ptr<messages::VTQ_DungeonPathResponse> path,
                     Ref<engine::SceneObject> object);
  void OnLoadedDungeonItem(int32_t index, bool isLast, bool isPassAll,
                           Ptr<messages::VTQ_DungeonGeneralResponse> general,
                           Ptr<messages::VTQ_DungeonMapResponse> map,
                           Ptr<messages::VTQ_DungeonGeneralEliteResponse> elite,
                           Callback<void()> onLoaded, Ref<engine::SceneObject> object);
  void StepWalk(float deltaTime);
  // Turns the avatar to face the way `towardX` points along the map.
  void TurnAvatar(float towardX);
  Ptr<data::VTMapItem> DungeonSlot(int32_t index) const;
  int32_t OwnCityKey() const;

  // Fields by role; defaults as the view is made.
  int32_t backgroundAudioId = 0;
  std::string dungeonName;
  Ref<engine::SceneObject> mainCityObj;
  int32_t mainCityLevel = 0;
  bool needCheckDungeonProgress = false;
  bool isZoomIn = false;
  bool addCloudLoading = false;
  int32_t dungeonId = 0;
  int32_t loadedDungeonId = 0;
  Ref<MultipleCityTitleBar> _titleBar;
  Ref<MultipleCityActionsBar> _actionsBar;
  Ref<SingleCityBar> _returnBar;
  // The world map's return bar this map hid while it shows.
  Ref<SingleCityBar> _hiddenReturnBar;
  bool isRevertFromFight = false;
  int32_t gotoLevelId = 0;
  std::vector<Ref<engine::SceneObject>> tiles;
  std::vector<Ref<DungeonCityLevelItem>> levels;
  std::vector<Ref<engine::SceneObject>> guides;
  std::vector<Ref<engine::SceneObject>> anims;
  std::vector<Ref<DungeonCityFunctionItem>> funcs;
  int32_t allLoadSize = 0;
  int32_t allTileSize = 0;
  Ptr<data::VTMap> newMapData;
  std::vector<Ref<DungeonCityDungeonItem>> dungeons;
  // Dungeon items whose piece is still loading, by index, and what a later answer asked of them:
  // a second answer in the meantime refreshes the arriving item instead of loading another.
  std::set<int32_t> loadingDungeons;
  std::map<int32_t, std::function<void(DungeonCityDungeonItem&)>> dungeonRefresh;
  Map<int32_t, List<Ref<DungeonCityDungeonItem>>> dungeonMapItems =
      Map<int32_t, List<Ref<DungeonCityDungeonItem>>>::Make();
  int32_t _needLoadDungeonGeneralSize = 0;
  Ref<engine::SceneObject> player;
  bool isLoadingPlayer = false;
  float playerMoveSpeed = 16;
  int32_t latestPathId = 0;
  std::vector<Callback<void()>> _moveFinish;
  int32_t tickTime = -1;
  bool isCollection = false;
  bool _isGetLastAward = false;
  int32_t mapCompletions = 0;
  int32_t answersApplied = 0;
  // The avatar's walk: the path's points and how far along it has come.
  std::vector<glm::vec3> walkPoints;
  float walkDistance = 0;
  bool walking = false;
  Ptr<SerialDisposable> walkTicker = MakePtr<SerialDisposable>();
  bool inCache = false;
  DisposablePtr followFocus;
  // The buildings on show by owner, and every building item made, by position.
  Map<int32_t, List<Ref<DungeonCityBuildingItem>>> buildingDict =
      Map<int32_t, List<Ref<DungeonCityBuildingItem>>>::Make();
  std::map<int32_t, Ref<DungeonCityBuildingItem>> cacheBuildings;
  // The bonfire's panels, kept once loaded, and its baking time.
  Ref<ui::BubbleUICtrl> bubbleUICtrl;
  Ref<ui::CountdownUICtrl> countdownUICtrl;
  int32_t bakedingTime = 0;
  Ref<DungeonCityFunctionItem> grill;
  engine::RoutineHandle hookGame;
  // The caravans: by the member of their current leg, by owner, and the marks' panels. The members
  // holding a city with buildings are the owners of `buildingDict`.
  Map<int32_t, List<HorseRun>> horses = Map<int32_t, List<HorseRun>>::Make();
  Map<int32_t, HorseRun> createHorseDit = Map<int32_t, HorseRun>::Make();
  std::vector<Ref<ui::UIPanel>> bubbles;
  std::vector<int32_t> removeIds;
  bool isTheFirstTime = false;
  DisposablePtr horseMarks;
  void RemoveBubble(Ref<ui::UIPanel> panel);
  void StartHorseMarks();
  void PlaceHorseMarks();
  // What a caravan's mark or an output cell must not cover, in `space`'s units: each building's
  // picture and name plates (a cell's own building's too, which it would hide), each function
  // item (the bandits' camp) whole and what the screen draws over the map.
  std::vector<ui::PlaceBox> MapObstacles(engine::Transform& space) const;
  // The places the buildings' output cells were given by their template, by cell.
  std::map<const engine::Transform*, glm::dvec3> cellHomes_;
  void RunHorse(const HorseRun& run, const DungeonCityCtrl::TradePath& trade);
  void ForgetRun(const HorseRun& run);
};

}  // namespace vt::dungeon_city
