#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/clan/clan_fight_troop.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::data {
class ClanFightEmbattleCell;
}

namespace vt::ui {
class VTUIEventTrigger;
}

namespace vt::clan_fight {

class ClanFightEmbattleGeneralItem;
class ClanFightEmbattleMenuItem;

// What a formation slot and the general placed in it ask of the editor they lie in; the clan
// war's editor and the siege's both answer.
class IClanFightEmbattleEditor {
 public:
  virtual ~IClanFightEmbattleEditor() = default;
  // Whether the troop being edited may change its formation now.
  virtual bool IsCanEdit() = 0;
  // The troop whose formation the slots show; null before one is selected.
  virtual Ref<ClanFightEmbattleMenuItem> EditedTroop() = 0;
};

// One troop of the formation editor's list: the name of its leader, its state and the total
// power its generals give it; a tap selects it. Its power is the one figure the troop lists and
// panels show too.
class ClanFightEmbattleMenuItem
    : public core::VTRefThriftBehaviour<messages::ClanFightTroopsResponse> {
 public:
  enum Element { NameLabel = 1, SelectButton = 12, StateMark = 13, StateLabel = 14 };
  enum Key { SelectKey = 1 };
  static constexpr int32_t kCellTable = 22704;
  static constexpr int32_t kPrivilegeRate = 10417;
  static constexpr int32_t kDefaultPrivilegeRate = 1050;
  static constexpr int32_t kFightingCapacity = 31;
  static constexpr int32_t kStateTexts = 22813;
  static constexpr int32_t kUnknownGeneral = 26003;

  // What the editor does when the player picks this troop.
  using OnSelectionMenu = Callback<void(Ref<ClanFightEmbattleMenuItem>)>;

  OnSelectionMenu selectMenu;
  Callback<void(Ref<ClanFightEmbattleMenuItem>)> onUpdateEmbattleData;

  bool IsCanEdit() const;
  // The starting power and the generals' share; 0 while no general adds any.
  virtual int64_t TotalOp() const;
  // Selects the troop as a tap on its selection button does (marking it among the entries where
  // `marksSelection`).
  void OnSelection();
  void SetTeamName();
  virtual void UpdateTeamOp();
  void UnGeneral(int32_t siteIdx);
  Ptr<app::OutEventParam> OnUpdateEmbattle(const Ptr<app::InputEventParam>& param);
  void _OnFunction(int keyEvent) override;

  // The generals' share of the troop's power; its starting power is not part of it.
  static int64_t GetTotalFightByTroopsId(int32_t troopId);
  // The share a slot of `rate` thousandths takes of `capacity`, worked in single precision.
  static int64_t SlotShare(int32_t rate, int64_t capacity);
  // The power `general` adds in slot `slot` of the slots' table `cells`, in whole numbers: the
  // figure a slot shows, and the one the siege adds up for a troop. Nobody adds nothing.
  static int64_t ExactSlotShare(const Map<int32_t, Ptr<data::ClanFightEmbattleCell>>& cells,
                                int32_t slot, int32_t general);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;
  // The tap's key reached the entry: the editor hears which troop was chosen.
  void Selected();
  // The entry's selection button; null for an entry drawn without one.
  Ref<ui::VTUIEventTrigger> SelectionButton();
  // Element 13 stands (and 14, when `withLabel`, too) while the troop is in a state that keeps
  // it from being edited, and 14 names the state.
  void ShowState(core::IVTRefData& table, int8_t state, bool withLabel);

  int64_t totalOp = 0;
  // The clan war's list marks the chosen troop's toggle itself before the button's triggers run;
  // the siege's only clicks the button.
  bool marksSelection = true;
};

// One of the four slots of the troop a formation editor shows, in the clan war's editor or the
// siege's: its number, the general in it (0 for nobody, -1 while the slot is not open yet), and
// what the editor hears when the general changes. Both draw the empty and the locked mark, the
// general's name and the placed general (element 20); each editor's slot says when it takes the
// touches, when its general may be moved and what more it shows.
class ClanFightEmbattleSlot : public core::VTRefBehaviour {
 public:
  enum Element {
    GeneralName = 1,
    LockMark = 2,
    EmptyMark = 4,
    Collider = 10,
    PlacedGeneral = 20,
    IndexValue = 100,
  };
  static constexpr int32_t kNameAttribute = 22;

  // What the editor does when a slot changes its general: (slot number, general id).
  Callback<void(int32_t, int32_t)> onUpdateCell;
  Ref<IClanFightEmbattleEditor> Parent;

  // The slots' table as the constant dictionary describes it (strength rate per slot number),
  // read once and again only when the dictionary is another one (a newer one downloaded): every
  // troop power looks it up.
  static Map<int32_t, Ptr<data::ClanFightEmbattleCell>> Dict();

  int32_t Index();
  virtual int32_t GeneralId() = 0;
  bool Contains() { return GeneralId() != 0; }
  // Switches the slot's collider (element 10, else its own).
  void SetEnable(bool enable);
  // Shows `generalId` in the slot; with `callback` the editor hears of the change.
  void UpdateGeneral(int32_t generalId, bool callback);
  // The general placed in the slot; null for a slot drawn without one.
  Ref<ClanFightEmbattleGeneralItem> GeneralItem();

 protected:
  // What the slot keeps of the value it shows.
  virtual void Hold(int32_t generalId) { (void)generalId; }
  // Whether the slot itself takes the touches while it shows `generalId`.
  virtual bool TakesTouches(int32_t generalId) const = 0;
  // Whether the general shown may be dragged and tapped.
  virtual bool LetsGeneralMove(int32_t generalId) const = 0;
  // What else the slot draws of `generalId`.
  virtual void ShowMore(core::IVTRefData& table, int32_t generalId) {
    (void)table;
    (void)generalId;
  }
  // A troop the editor may not edit leaves neither the slot nor its general any touch.
  bool locksWithEditor = false;

 private:
  // The dictionary the table was read from last, held so that it stays that dictionary.
  static inline Map<int32_t, protocol::String> sDictSource;
  static inline Map<int32_t, Ptr<data::ClanFightEmbattleCell>> sDict;
};

// A slot of the clan war's editor: the general in it with the power it adds, the empty or locked
// mark and the slot's own text; a tap on its general takes him out.
class ClanFightEmbattleCellItem : public ClanFightEmbattleSlot {
 public:
  enum Part { SlotText = 5, Portrait = PlacedGeneral };
  enum Key { GeneralKey = 1 };
  static constexpr int32_t kEmptyTexts = 7140;
  static constexpr int32_t kLockedTexts = 7141;
  static constexpr int32_t kShareText = 6129;

  int32_t GeneralId() override { return mGeneralId; }
  void _OnFunction(int keyEvent) override;

 protected:
  void Hold(int32_t generalId) override { mGeneralId = generalId; }
  // A slot not open yet takes none; only a real general can be dragged.
  bool TakesTouches(int32_t generalId) const override { return generalId >= 0; }
  bool LetsGeneralMove(int32_t generalId) const override { return generalId > 0; }
  // The slot's text: what an empty or a locked slot says, or the power its general adds.
  void ShowMore(core::IVTRefData& table, int32_t generalId) override;

 private:
  int32_t mGeneralId = 0;
};

}  // namespace vt::clan_fight
