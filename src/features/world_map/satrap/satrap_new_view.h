/*
 * Declares the view behind the city screen: the numbers it uses for scene elements, click keys and
 * server messages, and the state its methods share. For the choice of a satrap, generals wait in
 * ownGenerals and become cards over several frames. A card click then sets the selection fields,
 * and a confirm turns those into one request. btnFlag carries the mode from the opening of the
 * list to its closing, where it decides which button comes back.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/random.h"
#include "base/ref.h"
#include "features/world_map/satrap/countdown_label.h"
#include "features/world_map/satrap/drive_out_effects.h"
#include "features/world_map/satrap/upgrade_hold.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer_forms.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::state {
class VTGeneralItem;
}

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
}  // namespace vt::ui

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::world_map {

// Held here through Ref and Ptr, so declarations are enough. Code that touches their members has
// to include the headers that define them.
class SatrapNewList;
class SatrapGeneralItem;
class SatrapAggressorItem;
class DefendTroopsItem;
class GarrisonFormation;
class SatrapExpulsionOrInvadeResultPanel;

// The satrap city screen (scene 68027): one of the player's world-map cities with its satrap,
// what it yields, its garrison seats and its upgrade; or the player who occupies it, or the
// robbers who hold it. The player appoints, changes or dismisses the satrap from a list of his
// generals, upgrades the city by a tap or a hold, garrisons it and fights for it from here.
class SatrapNewView final
    : public ui::VTSceneViewerDoubleResponse<messages::VTQ_WorldMapResponse,
                                             messages::VTQ_DungeonAllResponse> {
 public:
  static constexpr int kSceneId = 68027;
  // Numbers of the scene elements in the view's RefData() table. They have to match the numbers
  // the scene gives its elements, so a value changes only together with the scene.
  enum Element {
    ListHost = 2,
    OutputGrid = 4,
    SpecialOutputGrid = 6,
    CountDownLabel = 8,
    UpgradeHint = 9,
    OutputTemplate = 20,
    SeatGrid = 22,
    OccupantPanel = 99,
    SeatTemplate = 100,
    ChangeButton = 102,
    AppointButton = 103,
    ClosedListMark = 104,
    ConfirmButton = 106,
    UpgradeButton = 107,
    // First of three slots in a row: 200, 201 and 202 belong to strategy types 4, 5 and 6. The
    // latter two have no names here, so keep both numbers free.
    FirstStrategySlot = 200,
    SatrapNameArea = 203,
    SelectionFrame = 204,
    EmptySatrap = 205,
    SatrapPicture = 206,
    SatrapName = 301,
    CityName = 302,
    CityLevel = 303,
    CityPicture = 304,
    GeneralDesc = 305,
    ConfirmLabel = 306,
    TalkText = 401,
    RobberPanel = 500,
    TalkBubble = 501,
    ListOpensAnimation = 502,
    ListClosesAnimation = 503,
    RobberBubble = 504,
    RobberOccupant = 510,
    SatrapChangedAnimation = 511,
    GarrisonTipAnimation = 512,
    GarrisonTip = 513,
    ForcesLabel = 514,
    OwnPanel = 600,
    // The satrap's side, shown with the own city's panel only.
    SatrapSide = 601,
    OccupiedPanel = 700,
    GarrisonArea = 800,
    ResultMount = 888,
    CostMount = 999,
    CostCaption = 998,
    DriveEffectMount = 9999,
    CloseButton = 900
  };
  // A separate range from Element although the values overlap: 6 is ConfirmKey here and
  // SpecialOutputGrid there. Don't use one in place of the other.
  enum Key {
    DriveOutKey = 1,
    AppointKey = 2,
    ChangeKey = 3,
    DungeonKey = 4,
    CancelKey = 5,
    ConfirmKey = 6,
    ExpelKey = 7,
    WorldViewKey = 9,
    YieldsKey = 10,
    CloseKey = 900
  };
  enum Reply : int8_t {
    AllCities = 0,
    OneCity = 2,
    Expelled = 3,
    Upgraded = 10,
    SatrapChanged = 15,
    GarrisonSaved = 17
  };
  // Requests 2, 3, 10 and 15 have replies of the same number in Reply, while OwnCitiesRequest, 13,
  // has none there. The type is int8_t, so a new value must not exceed 127.
  enum Request : int8_t {
    CityRequest = 2,
    ExpelRequest = 3,
    UpgradeRequest = 10,
    OwnCitiesRequest = 13,
    AppointRequest = 15
  };
  // Satrap modes of `btnFlag`.
  enum BtnFlag { AppointMode = 1, ChangeMode = 2, Dismissed = 3 };
  static constexpr int32_t kGeneralListComponent = 6802704;
  static constexpr int32_t kResultPanelComponent = 6802701;
  static constexpr int32_t kExpelledEvent = 6820110;
  static constexpr int32_t kGarrisonChangedEvent = 6820126;
  // The goto command that opens this city as a satrap city with its yields; {0} is its id.
  static constexpr int32_t kYieldsGotoText = 680270;
  static constexpr int8_t kRobbersRecord = 19;
  static constexpr int8_t kDriveOutRequest = 18;
  static constexpr int8_t kRobbersRone = 1;

  // The garrison seats the city has (player attribute 25).
  int32_t EmbattleCount() const { return embattleCount; }
  const Ptr<messages::WorldMapResponse>& Response() const { return response; }
  // Shares its name with the enum and hides it inside the class, so the type has to be written as
  // "enum BtnFlag" where it is meant.
  int BtnFlag() const { return btnFlag; }
  // A reference to the live vector, which grows by a batch per frame while the list is being
  // filled. Don't keep iterators into it across frames, as a push_back may invalidate them.
  const std::vector<Ref<SatrapGeneralItem>>& Cards() const { return satrapGeneralItems; }
  const std::vector<Ref<DefendTroopsItem>>& Seats() const { return troopItems; }
  const Ref<SatrapExpulsionOrInvadeResultPanel>& ResultPanel() const {
    return satrapExpulsionOrInvadeResultPanel;
  }
  const List<Ptr<messages::VTQ_GeneralResponse>>& GeneralList() const { return generalList; }
  // Dereferences the pointer without a check, so hold must have been created before the first
  // call.
  UpgradeHold& Hold() { return *hold; }
  // The city shown, 0 until its record has come.
  int32_t DungeonId() const;

  void _OnFunction(int keyEvent) override;
  void OnClickBuyStrategy(int keyEvent);
  void OnClickUpgrade();
  void OnReleaseUpgrade();
  void StopState();
  void ProcessLogic(bool isFull);
  void OnAddTroop(Ref<DefendTroopsItem> seat);
  // Called by the cards, which receive it through the Host that PlaceNextCards builds. A call with
  // isSelect false also records which general counts as the sitting satrap.
  void OnClickCard(Ptr<state::VTGeneralItem> general, bool isSelect, engine::Transform* parent);
  void ShowDesc(const std::string& text);
  void GeneralTalk(int16_t eventId, int32_t flagId);
  void GeneralRobberTalk(int16_t eventId, int32_t flagId);
  void DelayTalk();
  void TalkHidden();
  void TalkRobberHidden();
  void SetCountDownTime(int32_t seconds);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnInit2() override;
  void _OnEable() override;
  void _OnDisable() override;
  void _OnDestroy() override;
  void _OnCachePop() override;
  void _OnRevert() override;
  void AskFoughtCity();

 private:
  void Clear();
  void InitView();
  void RenderCity(const Ptr<messages::VTQ_WorldMapResponse>& reply);
  void RenderOwnCity();
  void ShowExpulsionResult(const Ptr<messages::VTQ_WorldMapResponse>& reply);
  void RenderUpgrade(const Ptr<messages::VTQ_WorldMapResponse>& reply);
  void RenderSatrapChanged(const Ptr<messages::VTQ_WorldMapResponse>& reply);
  void RenderGarrisonSaved(const Ptr<messages::VTQ_WorldMapResponse>& reply);
  void ShowCityCommon();
  void ShowSatrapPicture(int32_t icon);
  // First step of filling the list. It leads to OnListLoaded once the component is there, and from
  // that to PlaceNextCards, which calls itself again by timer until the generals are used up.
  void InitSelfGeneral();
  void OnListLoaded(Ref<SatrapNewList> list);
  void PlaceNextCards();
  void OnAppoint();
  void OnChange();
  void OpenList();
  // Closes the list without sending anything and gives back the button that opened it. OnConfirm
  // closes the list by its own route, at the end of the closing animation.
  void CloseListStep();
  void OnConfirm();
  // The flag is a BtnFlag value, or 0, and counts only when there is no general with a record to
  // show. A null general with flag 0 leaves the picture as it is.
  void LocalChange(const Ptr<state::VTGeneralItem>& general, int flag);
  void ResetSelectState();
  void BuildCost();
  void OnCostChecked(bool owned);
  void GetOutputResourceList(const List<Ptr<messages::VTQ_ResourceResponse>>& list);
  void GetSpecialOutputResourceList();
  void BindOutputCell(ui::ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& record,
                      bool special);
  void RollChangedCounts(std::vector<Ref<ui::ItemCellView>>& cells,
                         const List<Ptr<messages::VTQ_ResourceResponse>>& list);
  void UpdateDefendTroops(const List<Ptr<messages::VTQ_GeneralResponse>>& list);
  void PlayAnimationOrShowTip(int key, bool show);
  void RebuildGeneralList(const Ptr<messages::WorldMapResponse>& city);
  void ShowGarrisonArea();
  // Strategy types 4 to 6 have one slot each, from element 200 on.
  static constexpr int8_t kFirstStrategyType = 4;
  static constexpr int8_t kLastStrategyType = 6;
  // Type 4 gives 200 + 4 - 4 = 200 and type 6 gives 202. The type must lie between
  // kFirstStrategyType and kLastStrategyType: 7 would give 203, which is SatrapNameArea.
  static int StrategySlot(int8_t type) { return FirstStrategySlot + type - kFirstStrategyType; }
  void OnBuyStrategy(int8_t type);
  void OnSelectStrategy(Ptr<messages::Strategy> strategy, int8_t type);
  List<int32_t> GetStrategyList() const;
  void OnFrame(float deltaTime);
  Ptr<app::OutEventParam> OnDriveOut(const Ptr<app::InputEventParam>& param);
  void Talk(int16_t eventId, int32_t flagId, int bubble, const char* hideMethod);

  Ptr<messages::WorldMapResponse> response;
  Ptr<messages::VTQ_DungeonResponse> dungeonResponse;
  std::vector<Ref<ui::ItemCellView>> outputItems;
  std::vector<Ref<ui::ItemCellView>> specialOutputItems;
  Map<int32_t, int8_t> driveSuccess = Map<int32_t, int8_t>::Make();
  DriveOutEffects driveAnimations;
  bool IsExpulsion = false;
  bool loadingResult = false;
  Ref<SatrapExpulsionOrInvadeResultPanel> satrapExpulsionOrInvadeResultPanel;
  int32_t currentDungeonId = 0;
  Map<int8_t, Ptr<messages::Strategy>> strategys = Map<int8_t, Ptr<messages::Strategy>>::Make();
  bool isBorrowGeneral = false;
  bool _isWorldViewUpgrader = false;
  // Starts at the largest int32_t, so until the real count is stored no seat number can exceed it.
  int32_t embattleCount = 2147483647;
  List<Ptr<messages::VTQ_GeneralResponse>> generalList =
      List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  std::vector<Ref<DefendTroopsItem>> troopItems;
  Ref<ui::ConsumablePrefabControl> control;
  bool loadingCost = false;
  std::vector<Ref<SatrapGeneralItem>> satrapGeneralItems;
  Ref<SatrapNewList> generalListView;
  // True from the start of the load until its callback, which clears it even when no list was
  // delivered.
  bool loadingList = false;
  // Number of generals with a record, taken before any card is placed. The list is complete when
  // satrapGeneralItems reaches this size.
  int allGeneralCount = 0;
  // Generals that still wait for a card, highest potential first. It is a queue that runs empty,
  // not a lasting list of the player's generals.
  std::vector<Ptr<state::VTGeneralItem>> ownGenerals;
  // The general last reported by a card click, or null after a reset. OnConfirm takes the id to
  // send from it.
  Ptr<state::VTGeneralItem> currentSelect;
  // The general reported with isSelect false. Selecting the same one afterwards means dismissal,
  // not appointment.
  Ptr<state::VTGeneralItem> initGeneralItem;
  bool isCurrentSatrap = false;
  // A BtnFlag value, or 0 as long as the list has not been opened. It outlives the closing of the
  // list, because the closing animation's callback still reads it.
  int btnFlag = 0;
  // An action that waits for the last card. PlaceNextCards runs it once and clears it.
  std::function<void()> onFunction;
  Ptr<GarrisonFormation> garrison;
  Random talkRandom;
  std::unique_ptr<UpgradeHold> hold;
  std::unique_ptr<CountdownLabel> countdown;
  DisposablePtr frameTick;
  DisposablePtr talkHide;
  DisposablePtr robberTalkHide;
};

}  // namespace vt::world_map
