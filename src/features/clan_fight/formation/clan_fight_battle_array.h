#pragma once

#include <cstdint>
#include <vector>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/i_vt_ref_data.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/formation/clan_fight_embattle_editor.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::clan_fight {

class ClanFightSoldiers;

// The formations of the player's clan-war troops (scene 68074): the troops down one side, the
// four slots of the selected one with its numbers and its leader's squad in the middle, and the
// free generals on the other side. A tap on a general puts him into the first empty slot, a tap
// on a placed general takes him out; the buttons save, fill every troop or the selected one's
// empty slots, withdraw, add a troop and filter the generals by soldier type. The editor writes
// the controller's formation maps at once; saving sends the ones that changed.
class ClanFightBattleArray : public ClanFightEmbattleEditor, public IClanFightBattleArray {
 public:
  static constexpr int kSceneId = BattleArrayScene;
  static constexpr int32_t kUnlockLevels = 7139;
  static constexpr int32_t kSquadRoles = 22750;
  static constexpr int32_t kNoFreeSlotText = 22711;

  // A formation full up to its locked slots takes no tapped general and stays silent.
  ClanFightBattleArray() { lockedSlotsCountAsTaken = true; }

  void SetSelectTroopId(int32_t troopId) override;
  void InitMenus(bool isUpdate);
  // Chooses the troop `SelectTroopId` names, else the first listed.
  void SelectNamedTroop();
  void OnSelectMenu(Ref<ClanFightEmbattleMenuItem> item) override;
  // A slot the troop's formation leaves out shows whether the player's level has opened it.
  int32_t ShownSlot(const Map<int32_t, int32_t>& sites, int32_t slot) override;
  void OnUpdateCell(int32_t index, int32_t generalId) override;
  void UnGeneral(int32_t siteIdx);
  void OnOneKey() override;
  void OnRecommendGeneral();
  // The slot value an open formation starts with at `slot` for the player's level.
  static int32_t OpenSlotValue(int32_t slot, int32_t level);
  // The generals best first, as the roster orders them.
  static std::vector<General> Sorted(std::vector<General> generals);
  // The generals a troop may take: idle, and not children; by general id.
  static Map<int32_t, General> TroopGenerals();
  // Those of `valid` that no troop holds, of soldier type `soldierType` unless it is 0, sorted.
  static List<General> FreeGenerals(const Map<int32_t, General>& valid, int8_t soldierType);
  // The squad of the soldiers of the troop's leader (0 for none, which empties it).
  static void LoadLeaderSquad(ClanFightSoldiers& squad, int32_t leader);
  // What a one-key fill deals: to the troops that may be edited, saved troops by id and then
  // those added here in the order they came; the generals of `valid` that no other troop holds,
  // best first.
  struct OneKeyPlan {
    std::vector<int32_t> troops;
    std::vector<General> generals;
  };
  static OneKeyPlan PlanOneKey(const Map<int32_t, General>& valid);
  // An editor's slot cells, elements FirstSlot on, in slot order; none without the table.
  template <class Slot>
  static std::vector<Ref<Slot>> SlotsOf(const Ref<core::IVTRefData>& table) {
    std::vector<Ref<Slot>> slots;
    for (int i = 0; table && i < MaxEmbattleSum; ++i) {
      if (!table->Exist(FirstSlot + i)) continue;
      if (auto slot = table->template GetEngineElement<Slot>(FirstSlot + i)) slots.push_back(slot);
    }
    return slots;
  }
  // A tapped free general goes into the first empty slot of `slots` (an editor's slot cells).
  // While every slot is taken nothing happens; a formation with no empty slot left says so. The
  // clan fight's editor counts a slot not open yet (-1) as taken, so a formation full up to its
  // locked slots stays silent; the cross-server editor counts only the generals placed.
  template <class Slot>
  static void PutInFirstEmptySlot(const std::vector<Ref<Slot>>& slots, int32_t generalId,
                                  bool lockedCountsAsTaken = false) {
    int taken = 0;
    for (const auto& slot : slots) {
      const int32_t held = slot->GeneralId();
      taken += held > 0 || (lockedCountsAsTaken && held != 0) ? 1 : 0;
    }
    if (taken >= MaxEmbattleSum) return;
    for (const auto& slot : slots) {
      if (slot->GeneralId() == 0) return slot->UpdateGeneral(generalId, true);
    }
    SayNoFreeSlot();
  }
  static void SayNoFreeSlot();
  // Two cells of an editor's general grid in the roster's order (`GeneralMgr::Sort` of their
  // generals); a cell that shows no general the roster knows goes last.
  static int CompareGeneralCells(engine::Transform& a, engine::Transform& b);
  // The add-troop entry (21) becomes the troop table's last child, below the troop entries.
  static void KeepAddEntryLast(core::IVTRefData& table);
  // After a layout of the troop table the add-troop entry moves down by the editor's value 200
  // (flat, at depth 0); the table has just put it in its cell, so the shift never adds up.
  static void ShiftAddEntry(core::IVTRefData& table);
  // Sets both of an editor's list orders as it starts: the general grid's (above) and the
  // add-troop entry's shift after each layout of the troop table.
  static void ArrangeLists(ui::VTSceneViewerNoneResponse& editor);
  // The troop's level, forces and powers in an editor's labels (the elements above).
  static void ShowTroopFigures(core::IVTRefData& table,
                               const messages::ClanFightTroopsResponse& troop, int64_t totalPower);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void RefreshTroops() override { InitMenus(true); }
  // Only a troop that stands on no point takes a tapped general.
  bool TakesTappedGeneral() override;
  void OnOwnKey(int keyEvent) override;
  // A save with nothing changed only redraws; a sent one comes back through the events.
  void OnSaved(bool sent) override;

 private:
  int32_t PlayerLevel() const;
};

}  // namespace vt::clan_fight
