#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/world_map/satrap/upgrade_hold.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
class Transform;
}  // namespace vt::engine
namespace vt::state {
class VTGeneralItem;
}
namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
}  // namespace vt::ui

namespace vt::world_map {

class DefendTroopsItem;
class GarrisonFormation;
class SatrapGeneralItem;
class SatrapNewList;

// One of the player's cities in the list of his satrap cities: its name and level, what it
// yields, its satrap and its garrison seats; or, for a city not yet his, its name and level.
class WorldDungeonItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    LevelLabel = 2,
    CityPicture = 3,
    OutputGrid = 4,
    SpecialOutputGrid = 5,
    SeatGrid = 6,
    SatrapPortrait = 7,
    NoSatrap = 8,
    OccupiedMark = 9,
    SeatTemplate = 10,
    OwnContent = 20,
    OtherContent = 30,
    OtherName = 31,
    OtherPicture = 36,
    OtherLevel = 37,
    OutputTemplate = 50
  };
  // A button's key 0 is no key, so the row's own tap comes as RowTapKey.
  enum Key { SelectKey = 0, SatrapKey = 1, RowTapKey = 100 };
  static constexpr int kLevelText = 22508;
  static constexpr int8_t kNotYetOwn = 0;
  static constexpr int8_t kOccupied = 3;
  // The message of a seat of a city an invader holds.
  static constexpr int kOccupiedGarrisonText = 22794;
  static constexpr int kGarrisonMessagePriority = 60;

  Callback<void(int32_t, Ref<WorldDungeonItem>)> OnClickItem;
  Callback<void(Ref<WorldDungeonItem>, int32_t, const std::string&)> OnAppointOrUpdate;
  int32_t selectDungeonId = 0;
  int32_t occupyState = 0;
  int32_t EmbattleCount = 0;
  int32_t satarpGeneralId = 0;
  std::string satarpGeneralName;

  void Init(const Ptr<messages::WorldMapResponse>& city);
  void UpdateDefendTroops(const List<Ptr<messages::VTQ_GeneralResponse>>& list,
                          const Ptr<messages::WorldMapResponse>& city);
  void OnAddTroop(Ref<DefendTroopsItem> seat);
  void _OnFunction(int keyEvent) override;

  const std::vector<Ref<ui::ItemCellView>>& NormalCells() const { return itemDatasNormal; }
  const std::vector<Ref<ui::ItemCellView>>& SpecialCells() const { return itemDatasSpecial; }
  const std::vector<Ref<DefendTroopsItem>>& Seats() const { return troopItems; }
  const List<Ptr<messages::VTQ_GeneralResponse>>& GeneralList() const { return generalList; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void FillOutputs(int grid, std::vector<Ref<ui::ItemCellView>>& cells,
                   const List<Ptr<messages::VTQ_ResourceResponse>>& list);

  std::vector<Ref<ui::ItemCellView>> itemDatasNormal;
  std::vector<Ref<ui::ItemCellView>> itemDatasSpecial;
  List<Ptr<messages::VTQ_GeneralResponse>> generalList =
      List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  std::vector<Ref<DefendTroopsItem>> troopItems;
  Ptr<GarrisonFormation> garrison;
};

// The world view of the player's satrap cities (scene 6802702): one row a city, from which he
// upgrades a city by a tap or a hold, appoints or changes its satrap from his generals, and
// garrisons his cities. The satrap city screen opens it.
class WorldView final : public ui::VTSceneViewer<messages::VTQ_WorldMapResponse> {
 public:
  static constexpr int kSceneId = 6802702;
  enum Element {
    RowGrid = 1,
    RowScroll = 2,
    Marker = 20,
    MarkerHome = 50,
    RowTemplate = 100,
    UpgradeButton = 104,
    UpgradeHint = 108,
    CardFrame = 204,
    ListMount = 888,
    CostMount = 999
  };
  // Parts of the general selection panel driven here.
  enum PanelElement {
    PanelCancel = 105,
    PanelConfirm = 106,
    PanelHasSatrap = 203,
    PanelEmptyPortrait = 205,
    PanelPortrait = 206,
    PanelName = 301,
    PanelDesc = 305
  };
  enum Key { CloseKey = 900 };
  enum Reply : int8_t { Upgraded = 10, OwnCities = 13, SatrapAppointed = 15, GarrisonSaved = 17 };
  enum Request : int8_t { UpgradeRequest = 10, OwnCitiesRequest = 13, AppointRequest = 15 };
  static constexpr int kOccupiedText = 22795;

  int32_t EmbattleCount = 0;
  int32_t CurrentDungeonId = 0;
  Ptr<messages::WorldMapResponse> WorldMapResponse;
  // The city that the upgrade requests name; the satrap city screen reads it too.
  int32_t currentSelectId = 0;
  int32_t currentselectDungeonId = 0;

  void InitView();
  void OnClickItem(int32_t id, Ref<WorldDungeonItem> row);
  void OnAppointOrUpdate(Ref<WorldDungeonItem> row, int32_t satarpGeneralId,
                         const std::string& satarpGeneralName);
  void OnClickCard(Ptr<state::VTGeneralItem> general, bool isSelect, engine::Transform* parent);
  void OnShowDesc(const std::string& desc);
  void OnConfirm();
  void OnHide();
  void OnClickWorldViewUpgrade();
  void OnReleaseWorldViewUpgrade();
  void StopState();
  void ProcessLogic(bool isFull);
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

  const std::vector<Ref<WorldDungeonItem>>& Rows() const { return worldDungeonItems; }
  const std::vector<Ref<SatrapGeneralItem>>& Cards() const { return satrapGeneralItems; }
  const Ref<SatrapNewList>& Panel() const { return satrapNewListItem; }
  UpgradeHold& Hold() { return *hold; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;

 private:
  void FillRows(const List<Ptr<messages::WorldMapResponse>>& cities, bool bindActions);
  void OnUpgraded(const messages::VTQ_WorldMapResponse& record);
  void OnSatrapAppointed(const Ptr<messages::VTQ_WorldMapResponse>& record);
  void OnGarrisonSaved(const messages::VTQ_WorldMapResponse& record);
  void RollChangedCounts(const std::vector<Ref<ui::ItemCellView>>& cells,
                         const List<Ptr<messages::VTQ_ResourceResponse>>& list);
  void InitSelfGeneral();
  void OnPanelLoaded(Ref<SatrapNewList> panel);
  void PlaceNextCards();
  void Consumable(const Ptr<messages::WorldMapResponse>& city);
  void OnCostChecked(bool owned);
  void SetUpgradeState(bool enabled);
  void OnFrame(float deltaTime);
  Ptr<messages::WorldMapResponse> KeptCity(int32_t id) const;

  Ptr<messages::WorldMapResponse> response;
  Ptr<messages::WorldMapResponse> costCity;
  std::vector<Ref<WorldDungeonItem>> worldDungeonItems;
  std::vector<Ref<SatrapGeneralItem>> satrapGeneralItems;
  std::vector<Ptr<state::VTGeneralItem>> ownGenerals;
  Ref<SatrapNewList> satrapNewListItem;
  bool loadingPanel = false;
  Ref<ui::ConsumablePrefabControl> control;
  bool loadingCost = false;
  Ptr<state::VTGeneralItem> currentSelect;
  Ptr<state::VTGeneralItem> initGeneralItem;
  // The card chosen last.
  Ref<engine::SceneObject> onlickTrans;
  Ref<WorldDungeonItem> currentSelectItem;
  Ref<WorldDungeonItem> selcectAppointOrUpdateItem;
  std::unique_ptr<UpgradeHold> hold;
  DisposablePtr frameTick;
};

}  // namespace vt::world_map
