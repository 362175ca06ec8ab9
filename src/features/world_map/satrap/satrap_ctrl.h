#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/singletons/vt_singleton.h"
#include "features/world_map/satrap/formation_filler.h"
#include "protocol/dungeon/world_map.h"

namespace vt::army {
class MultiEmbattleSatrapView;
class MultiEmbattleItem;
}  // namespace vt::army

namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::world_map {

// The player's own satrap troops as the server last listed them, the number of troops his level
// allows, and the satrap formation dialog filled from them and saved as one request. The list
// belongs to the signed-in account: a return to login empties it.
class SatrapCtrl final : public core::VTSingleton<SatrapCtrl> {
 public:
  static constexpr int32_t kTroopsChangedEvent = 6820109;
  enum Reply : int8_t { SavedFormations = 9, Withdrawn = 12, TroopList = 14 };
  static constexpr int8_t kSaveFormations = 9;
  static constexpr int8_t kOccupying = 1;

  // The troops the player may have at his present level (1 below every threshold).
  int32_t MaxTroops() const;
  bool IsCanAddEmbattle() const;
  bool IsCanAddEmbattleOrShowReason() const;
  void AddEmbattle() const;
  // Opens the formation dialog on troop `selectTroopsId`, with one troop added when `isAddPlus`.
  void OnEmbattle(int32_t selectTroopsId, bool isAddPlus);
  void ParseResponse(const Ptr<messages::VTQ_WorldMapResponse>& response);
  void UpdateMyTroop(const Ptr<messages::WorldMapTroops>& troop);

  const Map<int32_t, Ptr<messages::WorldMapTroops>>& SelfTroops() const { return selfTroops; }
  void OnSingletonReset() override;

 private:
  // What one opening of the dialog works on; made anew each time it opens.
  struct DialogState {
    int32_t selectTroopsId = 0;
    bool isAddPlus = false;
    Map<int32_t, std::string> btnValue;
    Map<int32_t, int32_t> stateValue;
    Troops generalFormation;
    List<int32_t> occupyTroopsIdList = List<int32_t>::Make();
    // The generals of the occupying troops, rebuilt by each one-key filling.
    std::set<int32_t> occupyTroopsGeneralsList;
  };

  void ShowRefusal() const;
  void OnDialogLoaded(Ref<army::MultiEmbattleSatrapView> dialog, int32_t selectTroopsId,
                      bool isAddPlus);
  void OnAddTroop(int troopId, Slots slots);
  void OnInitEmbattle(Ref<army::MultiEmbattleItem> entry);
  void OnSelectedEmbattle(Ref<army::MultiEmbattleItem> entry);
  void OnUpdateDictEmbattle(Ref<army::MultiEmbattleItem> entry, Slots slots);
  void OnSelectGeneral(Ref<ui::VTGeneralIconItem> icon, bool placed);
  bool OnValidSaveEmbattle(Ref<army::MultiEmbattleItem> entry);
  void OnSaveEmbattles(Troops troops);
  void OnOneKey(Map<int32_t, GeneralRecord> generals);
  void OnOneDismiss();
  void ShowSummary(const Slots& slots);

  Map<int32_t, Ptr<messages::WorldMapTroops>> selfTroops =
      Map<int32_t, Ptr<messages::WorldMapTroops>>::Make();
  DialogState dialogState;
  Ref<army::MultiEmbattleSatrapView> dialog;
};

}  // namespace vt::world_map
