#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::clan_fight {

// What the clan war's formation editor and the siege's have in common: one layout, the troop
// entries and the selected one with its figures, slots and leader's squad, the free generals with
// their soldier-type filter, and the keys. Each editor keeps its own troop order, what an empty
// slot shows, its slots' edits, one-key fill and save.
class ClanFightEmbattleEditor : public ui::VTSceneViewerNoneResponse,
                                public IClanFightEmbattleEditor {
 public:
  enum Element {
    GeneralGrid = 1,
    TroopTable = 2,
    TroopPanel = 3,
    Squad = 5,
    LevelLabel = 10,
    ForcesLabel = 11,
    StartPowerLabel = 12,
    TotalPowerLabel = 13,
    ManyTroopsMark = 20,
    FewTroopsPart = 21,
    FirstSlot = 100,
    FewTroopsShift = 200,
    SaveButton = 300,
    TroopTemplate = 201,
  };
  enum Key {
    RecommendKey = -1,
    SaveKey = 1,
    OneKey = 2,
    AddKey = 3,
    WithdrawKey = 4,
    AllTypesKey = 100,
    LastTypeKey = 105,
    CloseKey = 900,
  };
  static constexpr int32_t MaxEmbattleSum = 4;
  // The shared general card with a name strip of two lines (the editors' columns are narrow).
  static constexpr int32_t kGeneralCell = 6807401;
  static constexpr int32_t kFreeStateSprite = 1080010;
  static constexpr int8_t kWithdrawReq = 37;
  using General = Ptr<messages::VTQ_GeneralResponse>;

  Map<int32_t, General> validGenerals;
  int32_t SelectTroopId = 0;
  bool mInited = false;
  std::vector<Ref<ClanFightEmbattleMenuItem>> menus;
  std::vector<Ref<ui::VTGeneralIconItem>> generals;
  Ref<ClanFightEmbattleMenuItem> currentMenu;
  // The soldier type the free generals are filtered by; 0 shows them all.
  int8_t soldierType = 0;

  const Map<int32_t, General>& ValidGenerals();
  virtual void OnSelectMenu(Ref<ClanFightEmbattleMenuItem> item);
  void OnUpdateEmbattleData(Ref<ClanFightEmbattleMenuItem> item);
  Ptr<app::OutEventParam> OnUpdateEmbattles(const Ptr<app::InputEventParam>& param);
  // The selected troop's figures, its slots and its leader's squad.
  void UpdateLeftEmbattleInfo();
  // What slot `slot` shows of a troop's formation `sites` (null for a troop without one).
  virtual int32_t ShownSlot(const Map<int32_t, int32_t>& sites, int32_t slot) = 0;
  // A slot changed its general: (slot number, general id).
  virtual void OnUpdateCell(int32_t index, int32_t generalId) = 0;
  // The free generals of the filter's soldier type in the general grid, best first.
  void UpdateRightGenerals();
  // A tapped free general goes into the first empty slot, when the edited troop takes him.
  void onClickRightGeneral(Ref<ui::VTGeneralAbstractItem> item);
  bool IsCanEdit() override;
  Ref<ClanFightEmbattleMenuItem> EditedTroop() override { return currentMenu; }
  // Sends the formations that differ from the server's; `OnSaved` hears whether any went.
  void OnSave();
  virtual void OnOneKey() = 0;
  // The order of the troops in the list and in a one-key fill: saved troops by id, then the ones
  // added here from -1 down.
  static bool TroopOrder(int32_t a, int32_t b);
  void OnUnEmbattle();
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

 protected:
  // Opening: the server's formations again, the slots, the troop entries when there are troops,
  // the troop events and the free generals. The lists' orders (`ArrangeLists` of the clan war's
  // editor) are set before the troops are first laid out, or with `arrangeListsLast` once all of
  // that shows, so that the first layout of the troops leaves the add-troop entry unshifted.
  void _OnStart() override;
  bool arrangeListsLast = false;
  // Rebuilds the troop entries when the controller's troops change.
  virtual void RefreshTroops() = 0;
  // Whether the edited troop takes a tapped free general now.
  virtual bool TakesTappedGeneral() { return true; }
  // A slot not open yet (-1) counts as taken when a tapped general looks for an empty one.
  bool lockedSlotsCountAsTaken = false;
  // A key only one of the editors knows.
  virtual void OnOwnKey(int) {}
  // A save has been made: `sent` is false when nothing had changed and nothing went out.
  virtual void OnSaved(bool sent) { (void)sent; }
  // The slot cells, elements FirstSlot on, in slot order; none without the table.
  std::vector<Ref<ClanFightEmbattleSlot>> Slots();
  // The slots report to this editor and show what a troop without a formation shows.
  void AttachSlots();
  using TroopRecord = Ptr<messages::ClanFightTroopsResponse>;
  // The controller's own troops that `keep` lets through, ordered by `before` on their ids.
  static std::vector<TroopRecord> OwnTroops(const std::function<bool(const TroopRecord&)>& keep,
                                            const std::function<bool(int32_t, int32_t)>& before);
  // Lists `listed` as the troop entries, which with `bindEntries` report to this editor; the
  // add-troop entry stays last, shown under three troops, and the many-troops mark over two.
  void ListTroops(const std::vector<Ptr<messages::ClanFightTroopsResponse>>& listed,
                  bool bindEntries);
  // Runs `select` once the troop table has been laid out (three frame ends on), so that the
  // entry chosen is brought into view where it finally stands.
  void AfterTroopLayout(Callback<void()> select);
  // Brings the entry into the list's view, however far down it stands (a list that fits its
  // view stays where it starts), and selects it.
  void SelectEntry(const Ref<ClanFightEmbattleMenuItem>& entry);
  // The entry of the troop numbered `troopId`; null when none is listed.
  Ref<ClanFightEmbattleMenuItem> EntryOf(int32_t troopId) const;
  // Puts the slot's change into the edited troop's formation when `store`, then redraws the
  // troop's power, its slots and the free generals; false while no troop is selected.
  bool ApplySlotChange(int32_t index, int32_t generalId, bool store);
  // Hears the controller's troop list arrive and grow, until the editor goes.
  void ListenForTroops();
  void _OnDestroy() override;
};

}  // namespace vt::clan_fight
