#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::army {

class MultiEmbattleItem;
class MultiEmbattleCellItem;

// The multi-team dialog (scenes 68051, 68052, 68099, 68118 and 6802705): several troops of one
// feature at once, as rows, with the six slot cells of the selected troop and a pool of the
// player's generals. The opener hands it the troops and does all saving through its callbacks;
// the dialog sends nothing itself. Slot mode places generals by slot; list mode (68051) keeps
// each troop as a plain list.
class MultiEmbattleView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kFormationArrayScene = 68051;
  static constexpr int kKingsFightScene = 68052;
  static constexpr int kCrossServerScene = 68099;
  static constexpr int kEscortScene = 68118;
  enum Element {
    RowGrid = 1,
    PoolGrid = 2,
    PoolPanel = 3,
    SizeLabel = 4,
    PowerLabel = 5,
    HintLabel = 6,
    OneKeyButton = 7,
    DismissButton = 8,
    AddTroopLater = 20,
    RowTemplate = 100,
    CellBase = 200,
    AddTroopFirst = 9999,
    CloseButton = 900
  };
  enum Key { SaveKey = 1, OneKeyKey = 2, DismissKey = 3, AddTroopKey = 10, CloseKey = 900 };
  static constexpr int kCells = 6;
  static constexpr int kTroopsBeforeLaterButton = 4;
  static constexpr int32_t kCellLevels = 21710;
  // "Generals {0}/{1}" and "Power {0}": the selected troop's summary.
  static constexpr int32_t kTroopSizeText = 7055;
  static constexpr int32_t kPoolStateSprite = 1080010;

  using Slots = Map<int32_t, int32_t>;
  using Troops = Map<int32_t, Slots>;
  using ListTroops = Map<int32_t, List<int32_t>>;
  using Icon = Ref<ui::VTGeneralIconItem>;
  using Record = Ptr<messages::VTQ_GeneralResponse>;

  // The opener's callbacks; only `onValidSaveEmbattle` is required before a save.
  Callback<bool(const Ptr<state::VTGeneralItem>&)> onValidGeneral;
  Callback<int(Icon, Icon)> onSortGeneral;
  Callback<void(ListTroops)> onSave;
  Callback<void(Troops)> onSaveEmbattles;
  Callback<bool(List<int32_t>, List<int32_t>)> onEqualsEmbattles;
  Callback<bool(Slots, Slots)> onEqualsDictEmbattles;
  Callback<void(Ref<MultiEmbattleItem>)> onInitEmbattle;
  Callback<void(Ref<MultiEmbattleItem>, List<int32_t>)> onUpdateEmbattle;
  Callback<void(Ref<MultiEmbattleItem>)> onSelectedEmbattle;
  Callback<void(Ref<MultiEmbattleItem>, Slots)> onUpdateDictEmbattle;
  Callback<bool(Ref<MultiEmbattleItem>)> onValidSaveEmbattle;
  Callback<void(Icon, Record)> onInitGeneral;
  Callback<void(Icon, bool taken)> onSelectGeneral;
  Callback<void(int troopId, int generalId)> onErrorAddGeneral;
  Callback<void(Map<int32_t, Record>)> onOneKey;
  Callback<void()> onOneDismiss;
  Callback<void(int troopId, Slots)> onAddTroop;

  // Settings.
  int32_t MaxEmbattleSum = 0;
  int32_t MaxTroopSum = 5;
  bool IsSaveAllEmbattles = true;
  bool IsHideOthers = true;
  int32_t GeneralIconPrefabId = 100020000;
  bool IsEnableDragGeneral = true;
  state::GeneralType ApplyGeneralType = state::GeneralType::General;

  bool IsLock() const { return mLock; }
  void SetIsLock(bool value);
  void Init(ListTroops dict, int id);
  void Init(Troops dict, int id, List<int32_t> lockedList);
  // Writes the selected troop's size against its limit (label 4) and its generals' power (label
  // 5), for an opener that leaves those labels to the dialog.
  void ShowTroopSummary();
  void Select(int id);
  int GetMaxEmbattleSum();
  const Map<int32_t, Record>& ValidGenerals();
  const std::vector<Ref<MultiEmbattleItem>>& Embattles() const { return embattles; }
  const std::vector<Icon>& Generals() const { return generals; }
  Ref<MultiEmbattleItem> Current() const { return current; }
  Ref<MultiEmbattleCellItem> CellOf(int slot);

  // The defaults used where the opener gives no callback.
  static bool IsDefaultValidGeneral(const Ptr<state::VTGeneralItem>& item);
  static void DefaultInitGeneral(const Icon& icon, const Record& record);
  static bool IsDefaultEqualEmbattle(const List<int32_t>& a, const List<int32_t>& b);
  static bool IsDefaultEqualEmbattle(const Slots& a, const Slots& b);
  static Slots DefaultEmbattleDict();
  // Two troops' slots are equal when both are absent, or hold the same general in every slot.
  static bool IsEqual(const Slots& a, const Slots& b);

  void OnSave();
  void OnAddTroop();
  void OnDismiss();
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  // Where the satrap dialog differs: generals per row, the add-troop button, the troop limit.
  virtual int RowMaxSum() { return GetMaxEmbattleSum(); }
  virtual void PlaceAddTroopButton() { ShowAddTroopButtons(); }
  virtual bool MayAddTroop() { return true; }
  // After `Init` has rebuilt the rows for troop `id` (the pool selects it once it is bound).
  virtual void RowsRebuilt(int /*id*/) {}
  // Selects the troop the dialog has just added.
  virtual void SelectAddedTroop(int id) { Select(id); }
  // A troop has just become the selected one, before the pool and cells follow.
  virtual void RowSelected(const Ref<MultiEmbattleItem>& /*row*/) {}
  std::vector<Ref<MultiEmbattleItem>>& Rows() { return embattles; }
  int TroopCount() const { return cacheDict ? cacheDict.Count() : 0; }

 private:
  // The cells, found once the template's table is bound.
  void FindCells();
  // One-key and Dismiss all are shown only where the opener gives them something to do.
  void ShowTroopButtons();
  void InitEmbattles();
  void InitGenerals(int selectId);
  void OnClickEmbattle(Ref<MultiEmbattleItem> row);
  void OnClickRightGeneral(Ref<ui::VTGeneralAbstractItem> icon);
  void SetEmbattle(int slot, int generalId);
  void UpdateEmbattleData(int slot, int generalId);
  void RevertToGeneralList(int generalId);
  void ShowAddTroopButtons();
  void UpdateLeftEmbattleInfo(const MultiEmbattleItem& row);
  void UpdateLeftEmbattleInfoLock();
  // A list-mode team has no places: its cells show its generals in list order, to be read only
  // (a tap on the pool adds or removes one).
  void ShowListTeam(const MultiEmbattleItem& row);

  bool mLock = false;
  Map<int32_t, Record> validGenerals;
  std::vector<Icon> generals;
  std::vector<Ref<MultiEmbattleItem>> embattles;
  ListTroops cache;
  Troops cacheDict;
  // What the troops held when `Init` gave them: the rows edit the opener's own objects, so a save
  // that leaves out unchanged troops compares against these copies.
  ListTroops initialList;
  Troops initialDict;
  Ref<MultiEmbattleItem> current;
  List<int32_t> cacheLockedList = List<int32_t>::Make();
  std::vector<Ref<MultiEmbattleCellItem>> cells;
};

}  // namespace vt::army
