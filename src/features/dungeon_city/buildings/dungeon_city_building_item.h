#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "engine/input/collider.h"
#include "features/dungeon_city/buildings/dungeon_city_building_parts.h"
#include "features/dungeon_city/dungeon_city.h"
#include "protocol/dungeon/dungeon_building.h"
#include "state/player_mgr.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::dungeon_city {

class DungeonCityBuildUpgradItem;

// What a building item shows: nothing, a countdown (free to clear or not), output ready, or a
// building that barbarians destroyed or are attacking.
enum class BuildingState : int32_t {
  Null = 0,
  Broke = 10,
  CDTimeFree = 20,
  CDTime = 21,
  Collect = 30,
  BufferBad = 40,
  BufferGood = 41,
  BeAttacked = 100
};

// One building of a multi-city map, bound to its record: an empty plot (perhaps guarded by a
// dungeon general), a building under construction with its countdown, a built one with its level,
// owner and output, a destroyed one, or one under barbarian attack. It turns taps into the right
// request or window, counts its output time each second and plays its construction, unlock and
// growth animations.
class DungeonCityBuildingItem : public DungeonCityMapItem<messages::VTQ_DungeonBuildResponse>,
                                public state::IPlayerUpdateListener {
 public:
  enum Element {
    Frame = 1,
    Portrait = 2,
    NameLabel = 3,
    Countdown = 4,
    ItemCell = 5,
    Menu = 7,
    MenuGrid = 8,
    FirstMenuEntry = 10,
    DisasterMark = 13,
    CountdownStartAnim = 20,
    FinishAnim = 21,
    SpareNode = 22,
    OtherSpareNode = 23,
    UnlockAnim = 24,
    GuardedImage = 25,
    BuildingImage = 26,
    EmptyImage = 27,
    OwnerName = 28,
    LeaderName = 29,
    DangerGrid = 30,
    FirstDanger = 31,
    BarbarianMark = 34,
    DestroyedMark = 35,
    BarbarianAward = 36,
    EventMark = 37,
    Anchor = 40,
    RequiredLevel = 41,
    WaitingMark = 42,
    NeedsLevelMark = 43,
    ReadyMark = 44,
    EmptyMainCity = 100,
    PrivilegeMark = 200,
    MainPrivilegeMark = 202,
    TreeEffectHolder = 9999
  };
  enum BuildType { MainCity = 0, Farm = 1, Mine = 2, Market = 3, Barracks = 4, PeachTree = 13 };
  enum RecordState : int8_t { Ready = 0, NeedsLevel = 3, Waiting = 4, Destroyed = 10, Quiet = 100 };
  enum MenuEvent {
    InfoEvent = 1,
    UpgradeEvent = 2,
    ClearEvent = 3,
    OpenEvent = 5,
    BuildEvent = 6,
    MailEvent = 7,
    PlayerEvent = 8
  };
  enum Key { BarbarianKey = 34, DestroyedKey = 35, BarbarianAwardKey = 36 };
  static constexpr int kMenuEntries = 3;
  static constexpr int kGuardFrame = 9110090;
  static constexpr int kOwnerFrame = 9110070;
  static constexpr int kTreeFlag = 31010130;
  static constexpr int kTypeNames = 20301;
  static constexpr int kTypeLevelText = 20302;
  static constexpr int kEmptyPlotSprites = 20313;
  static constexpr int kBrokenSprites = 20323;
  static constexpr int kRequiredLevelText = 20412;
  static constexpr int kBarbarianDisplay = 6801006;
  static constexpr int kGrowthDisplay = 6801003;
  static constexpr int kTreeEffect = 110004;
  static constexpr int kBareTreeEffect = 110005;
  static constexpr int kGuardTalkEvent = 68040001;
  static constexpr int kGuideBuilding = 20;
  static constexpr int kGuideBuilt = 21;
  static constexpr int kStoryBuilding = 5;
  static constexpr int kBarbarianStoryText = 6215;
  static constexpr int kBarbarianAllyText = 6216;

  int32_t outputCDTime = 0;
  int32_t outputPeriod = 0;
  BuildingState state = BuildingState::Null;
  int32_t level = -1;
  int32_t dungeonGeneralId = -1;
  int32_t userIcon = -1;
  int32_t buildType = -1;
  bool IsSelf = false;
  Ref<engine::SceneObject> bararianEffect;
  int32_t bararianInstanceId = 0;
  int32_t treeEffectId = 0;
  Ref<DungeonCityBuildUpgradItem> upItem;

  void ResetData();
  void OnFunction();
  void OnBarbarianKey(int code);
  void OnActiveMenu();
  void HideMenu();
  void OnHandleMenu(int eventType);
  void OnOpen();
  void OnUpgrade(bool isGold);
  void OnClearCDTime(bool cost);
  void OnCollect();
  bool IsCanCollect() const;
  void ClearCollectCDTime();
  void UpdateInformation();
  void UpdateBuildingState();
  void SetEnable(bool enabled);
  void OnUpdate();
  void ShowFlag(const Ptr<messages::VTQ_BuildFunctionResponse>& bfr);
  void AddExp(const Ptr<messages::VTQ_BuildFunctionResponse>& buildResp);
  void UpdatePlayerAttribute(const std::any& val, state::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;
  void DisplayBararianWarfare(bool isDisplay);
  void DisplayBuildingDestroy(bool isDestroy);
  void DisplayBararianAward(bool isDisplay);
  void DisplayBuildingName(bool isDisplay);
  void ShowBuildingBreakImg();
  void BararianProcess(int32_t instanceId);
  void UpdateBararianStateData(int32_t fightState, int32_t hp, int32_t maxHp);
  void SetBuildingState(BuildingState buildingState) { state = buildingState; }
  bool HasDisaster() const;
  // The view's building image and the type name with its level, for the building view.
  std::string TypeName() const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;
  void _OnFunction(int keyEvent) override;

 private:
  // The box a player taps: the child over the building's picture.
  Ref<engine::BoxCollider> TapCollider();
  void updateZeroLevelState();
  void OnUnlockFinish();
  void BuildFinish(Callback<void()> callBack);
  void OnBuildFinished();
  void OnDestroyDisaster();
  void DrawDisaster();
  void SetNames(const std::string& name);
  void OpenBuildingView(int32_t sceneId);
  void ShowTreeEffect(int32_t shakeNum);
  void UpgradCallback(int32_t imgId);
  void CollectCallBack();
  void OnGrowthLoaded(Ptr<messages::VTQ_BuildFunctionResponse> reply,
                      Ref<engine::SceneObject> object);
  void ReportGuide(int8_t type, int32_t advance);
  int32_t BuildId() const;
  Ref<DCBCDItem> CountdownItem() const;
  // The peach tree's requests: its growth state, and its ripe fruit.
  void AskTreeState();
  void CollectTreeOutput();
  bool CountdownRuns() const;
  bool registeredAttributes = false;
  // The growth replies that came while the growth display was still on its way.
  bool growthLoading = false;
  std::vector<Ptr<messages::VTQ_BuildFunctionResponse>> pendingGrowth;
};

}  // namespace vt::dungeon_city
