/*
 * Edits several teams of generals in one dialog, with a list of troop rows, a pool of general
 * icons and a set of cells showing the selected troop. IsEnableDragGeneral picks the form: slot
 * maps that can be rearranged, or plain lists whose cells only display. Init snapshots the
 * opener's data, builds the rows, then fills the pool, and the selection follows once the pool is
 * ready. A tap in the pool changes the row held in current, and the cells are updated from it.
 * OnSave compares the valid rows with the snapshot and passes the result to the opener, whose
 * callbacks should be set before Init.
 */
#include "features/army/formation/multi_embattle_view.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/army/formation/multi_embattle_item.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::army {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using ui::VTGeneralAbstractItem;
using ui::VTGeneralIconItem;
using PlayerAttribute = messages::PlayerAttribute;

// Parts of a pool icon the default look sets.
constexpr int kHiddenPart = 10;
constexpr int kShownPart = 9;

// One troop as a row is bound to it.
struct Troop {
  int32_t id = 0;
  // InitEmbattles fills one of these two and passes null for the other; code that reads a row
  // tells its form by which one is set.
  List<int32_t> list;
  MultiEmbattleView::Slots slots;
};

// Whether element `id` of `icon` is a sprite whose atlas, or an atlas linked to it, holds the
// picture `spriteId`.
bool HoldsPicture(VTGeneralIconItem& icon, int id, int32_t spriteId) {
  Ref<core::IVTRefData> table = icon.RefData();
  Ref<ui::UISprite> sprite =
      table && table->Exist(id) ? table->GetEngineElement<ui::UISprite>(id) : nullptr;
  ui::IPralAtlas* atlas = sprite ? sprite->atlas() : nullptr;
  if (!atlas) return false;
  // Sprites are looked up by their id written in decimal, so id 123 is sought as "123".
  const std::string name = std::to_string(spriteId);
  if (atlas->GetSprite(name) != nullptr) return true;
  // Linked atlases are consulted only after the sprite's own atlas has failed to supply the name.
  return atlas->hasLinks() && static_cast<bool>(atlas->GetLinkAtlas(name));
}

// A pool icon's name as wide as the pool's column, a little inside it, so that a long name with
// its advance ("Sun Shangxiang+3") reads whole on one line.
void WidenName(VTGeneralIconItem& icon, const core::IVTRefData& pool) {
  constexpr int kNameMargin = 4;
  Ref<ui::UIGrid> grid = pool.GetEngineElement<ui::UIGrid>(MultiEmbattleView::PoolGrid);
  Ref<core::IVTRefData> parts = icon.RefData();
  if (!grid || !parts) return;
  // A column 120 wide gives a label 116 wide.
  Ext::SetWidth(*parts, VTGeneralAbstractItem::NameLabel,
                static_cast<int>(grid->cellWidth) - kNameMargin);
}

}  // namespace

// Opening. -----------------------------------------------------------------------------------

void MultiEmbattleView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The comparison looks up onSortGeneral each time it runs, so the opener may set its own order
  // after the dialog has awoken.
  Ext::SetCustomSort(*table, PoolGrid,
                     Bind(this, [this](engine::Transform& a, engine::Transform& b) {
                       Icon left = a.Object().GetComponent<VTGeneralIconItem>();
                       Icon right = b.Object().GetComponent<VTGeneralIconItem>();
                       // An object without an icon compares as equal to anything, which leaves its
                       // place to the sort.
                       if (!left || !right) return 0;
                       if (onSortGeneral) return onSortGeneral(left, right);
                       return state::GeneralMgr::Sort(left->VTThriftData(), right->VTThriftData());
                     }));
  FindCells();
}

// Called on waking and by both Init forms, so whichever comes first finds and wires the cells;
// later calls return early. IsEnableDragGeneral must have its final value by then, since the add
// buttons are hidden here.
void MultiEmbattleView::FindCells() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !cells.empty()) return;
  if (!IsEnableDragGeneral) {
    // A list-mode dialog adds no troop; its cells only show the selected team.
    BaseExt::SetVisible(*table, AddTroopLater, false);
    BaseExt::SetVisible(*table, AddTroopFirst, false);
  }
  for (int k = 0; k < kCells; ++k) {
    Ref<MultiEmbattleCellItem> cell = table->GetEngineElement<MultiEmbattleCellItem>(CellBase + k);
    if (!cell) continue;
    // The index is the cell's place among those found, not its element number, so the indices have
    // no gaps. It is also the slot number that the cell reports and that CellOf looks for.
    cell->Index = static_cast<int32_t>(cells.size());
    // Changes made in a cell go to the selected row through this binding, while the row's own
    // onSetEmbattle leads back to the cell.
    cell->onSetEmbattle = Bind(this, &MultiEmbattleView::UpdateEmbattleData);
    cell->onRevertToGeneralList = Bind(this, &MultiEmbattleView::RevertToGeneralList);
    cells.push_back(cell);
  }
}

void MultiEmbattleView::ShowTroopButtons() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A button shows only if the opener has given it something to do, so these callbacks must be set
  // before Init.
  if (table->Exist(OneKeyButton)) BaseExt::SetVisible(*table, OneKeyButton, bool(onOneKey));
  if (table->Exist(DismissButton)) BaseExt::SetVisible(*table, DismissButton, bool(onOneDismiss));
}

void MultiEmbattleView::Init(ListTroops dict, int id) {
  FindCells();
  ShowTroopButtons();
  cache = std::move(dict);
  // The rows edit the opener's own lists, so the starting state needs separate copies. Without
  // them OnSave would compare each list with itself and find no change.
  initialList = ListTroops::Make();
  if (cache) {
    for (const auto& [troop, list] : cache) {
      // A null list stays null in the snapshot, because the comparison treats null and empty as
      // different.
      List<int32_t> copy = list ? List<int32_t>::Make() : List<int32_t>();
      if (list) {
        for (int32_t generalId : list) copy.Add(generalId);
      }
      initialList.Set(troop, copy);
    }
  }
  InitEmbattles();
  RowsRebuilt(id);
  // Comes last because selecting a troop hides and marks pool icons, so the pool has to be filled
  // before the selection it triggers.
  InitGenerals(id);
}

void MultiEmbattleView::Init(Troops dict, int id, List<int32_t> lockedList) {
  FindCells();
  ShowTroopButtons();
  cacheDict = std::move(dict);
  cacheLockedList = std::move(lockedList);
  // The same kind of snapshot for slot maps. Empty slots are copied too, since the comparison
  // counts entries.
  initialDict = Troops::Make();
  if (cacheDict) {
    for (const auto& [troop, slots] : cacheDict) {
      Slots copy = slots ? Slots::Make() : Slots();
      if (slots) {
        for (const auto& [slot, generalId] : slots) copy.Set(slot, generalId);
      }
      initialDict.Set(troop, copy);
    }
  }
  InitEmbattles();
  RowsRebuilt(id);
  InitGenerals(id);
}

// mLock keeps the value as given, while the cells stay locked in list mode whatever it is. With
// false in list mode the cells cannot be rearranged, yet taps in the pool still add and remove
// generals.
void MultiEmbattleView::SetIsLock(bool value) {
  mLock = value;
  for (const Ref<MultiEmbattleCellItem>& cell : cells) {
    if (cell) cell->SetLock(value || !IsEnableDragGeneral);
  }
}

// Counts the cells whose required level the player has reached and caps that with the player's
// attribute. With levels {1:1, 2:1, 3:10, 4:20} and player level 12 the count is 3; an attribute
// of 2 lowers it to 2. A non-zero result, or a value set beforehand, is returned unchanged on
// later calls.
int MultiEmbattleView::GetMaxEmbattleSum() {
  if (MaxEmbattleSum != 0) return MaxEmbattleSum;
  auto player = state::PlayerMgr::Instance();
  int32_t level = player->GetAttributeI32(PlayerAttribute::playerLevel);
  int count = 0;
  if (Map<int32_t, int32_t> levels = app::ConstDict::Instance()->GetI32Dict(kCellLevels)) {
    for (const auto& [cell, needed] : levels) count += needed <= level ? 1 : 0;
  }
  MaxEmbattleSum = std::min(count, player->GetAttributeI32(PlayerAttribute::max_embattle_count));
  return MaxEmbattleSum;
}

// Binds one row to each troop in the current form's cache. OnAddTroop runs it again after adding
// an entry, so the binding below must set every field a reused row could still hold from another
// troop.
void MultiEmbattleView::InitEmbattles() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto troops = List<Troop>::Make();
  if (IsEnableDragGeneral) {
    if (cacheDict) {
      for (const auto& [id, slots] : cacheDict) troops.Add({id, nullptr, slots});
    }
  } else if (cache) {
    for (const auto& [id, list] : cache) troops.Add({id, list, nullptr});
  }
  int maxSum = RowMaxSum();
  Ext::UpdateListRef<MultiEmbattleItem, Troop>(
      *table, RowGrid, RowTemplate, embattles, troops,
      [this, maxSum](MultiEmbattleItem& row, const Troop& troop) {
        row.maxSum = maxSum;
        row.onSelection = Bind(this, &MultiEmbattleView::OnClickEmbattle);
        row.onUpdate = onUpdateEmbattle;
        row.onSetEmbattle = Bind(this, &MultiEmbattleView::SetEmbattle);
        row.onUpdateDict = onUpdateDictEmbattle;
        row.onValid = onValidSaveEmbattle;
        row.id = troop.id;
        // The row receives the opener's own container, so its edits show up in the cache without
        // being copied back.
        row.generals = troop.list;
        row.embattle = troop.slots;
        // Runs after the fields are set, so the opener sees a fully bound row and can override
        // what was set above.
        if (onInitEmbattle) onInitEmbattle(Ref<MultiEmbattleItem>(&row));
      });
  Ext::Reposition(*table, RowGrid, true, true);
  if (IsEnableDragGeneral) PlaceAddTroopButton();
}

void MultiEmbattleView::ShowAddTroopButtons() {
  Ref<core::IVTRefData> table = RefData();
  int n = cacheDict ? cacheDict.Count() : 0;
  // At most one of the two add buttons is visible. If the threshold were 5 and the maximum 10, up
  // to 4 troops would show the first button, 5 to 9 the later one, and 10 neither.
  bool none = n >= MaxTroopSum;
  BaseExt::SetVisible(*table, AddTroopLater, !none && n >= kTroopsBeforeLaterButton);
  BaseExt::SetVisible(*table, AddTroopFirst, !none && n < kTroopsBeforeLaterButton);
}

const Map<int32_t, MultiEmbattleView::Record>& MultiEmbattleView::ValidGenerals() {
  // The generals are filtered once and the result is reused for the pool and the one-key callback.
  // onValidGeneral therefore has to be set before the first call.
  if (validGenerals) return validGenerals;
  validGenerals = Map<int32_t, Record>::Make();
  for (const Ptr<state::VTGeneralItem>& item :
       state::GeneralMgr::Instance()->GetGeneralItems(ApplyGeneralType)) {
    if (!item || !item->Data()) continue;
    bool admitted = onValidGeneral ? onValidGeneral(item) : IsDefaultValidGeneral(item);
    // Keyed by general id, so a second item with the same id replaces the first.
    if (admitted) validGenerals.Set(item->Data()->General_id(), item->Data());
  }
  return validGenerals;
}

void MultiEmbattleView::InitGenerals(int selectId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto records = List<Record>::Make();
  for (const auto& [id, record] : ValidGenerals()) records.Add(record);
  // Filling the pool reports back through callbacks, which check this reference before they touch
  // the dialog.
  Ref<MultiEmbattleView> self(this);
  Ext::UpdateListPoolUnitRef<VTGeneralIconItem, Record>(
      *this, PoolGrid, GeneralIconPrefabId, ui::VTRefDataExtension::kUIComponentResType, generals,
      records,
      [self](VTGeneralIconItem& icon, const Record& record) {
        if (!self) return;
        Icon ref(&icon);
        if (self->onInitGeneral) {
          self->onInitGeneral(ref, record);
        } else {
          DefaultInitGeneral(ref, record);
        }
        // Follows the initialiser so that the width set here is the one that stays, whichever
        // initialiser ran.
        if (Ref<core::IVTRefData> pool = self->RefData()) WidenName(icon, *pool);
        icon.SetClickEvent(Bind(self.Get(), &MultiEmbattleView::OnClickRightGeneral));
      },
      [self, selectId] {
        // Selecting waits for the pool to finish, since OnClickEmbattle walks its icons.
        if (self) self->Select(selectId);
      });
}

// Selecting. ---------------------------------------------------------------------------------

void MultiEmbattleView::Select(int id) {
  Ref<MultiEmbattleItem> chosen;
  for (const Ref<MultiEmbattleItem>& row : embattles) {
    if (row && row->id == id) {
      chosen = row;
      break;
    }
  }
  // An id that matches no row falls back to the first row; with no rows at all nothing is
  // selected.
  if (!chosen && !embattles.empty()) chosen = embattles.front();
  if (!chosen) return;
  chosen->OnSelection();
  // A row without a button of its own is selected directly.
  if (current != chosen) OnClickEmbattle(chosen);
}

void MultiEmbattleView::OnClickEmbattle(Ref<MultiEmbattleItem> row) {
  if (!row) return;
  // Set before any callback runs, because the placing methods and ShowTroopSummary work on
  // current.
  current = row;
  RowSelected(row);
  // Stays empty unless IsHideOthers is set. If troop 1 holds 11 and 12 and troop 2, holding 13, is
  // selected, the set is {11, 12}: those icons disappear and 13 stays.
  std::set<int32_t> others;
  if (IsHideOthers) {
    for (const Ref<MultiEmbattleItem>& other : embattles) {
      if (!other || other->id == row->id) continue;
      if (other->embattle) {
        for (const auto& [slot, generalId] : other->embattle) {
          // Zero marks an empty slot, not a general.
          if (generalId != 0) others.insert(generalId);
        }
      } else if (other->generals) {
        for (int32_t generalId : other->generals) others.insert(generalId);
      }
    }
    for (const Icon& icon : generals) {
      // Sets both states, so icons hidden for the previous selection come back.
      if (icon) icon->Object().SetActive(!others.contains(icon->GeneralId()));
    }
    if (Ref<core::IVTRefData> table = RefData()) {
      // Closes the gaps left by hidden icons before the scroll position is reset to suit the new
      // length.
      Ext::Reposition(*table, PoolGrid, true, true);
      if (Ref<ui::UIScrollView> panel = table->GetEngineElement<ui::UIScrollView>(PoolPanel)) {
        panel->ResetPosition();
      }
    }
  }
  if (onSelectGeneral) {
    for (const Icon& icon : generals) {
      if (!icon) continue;
      int32_t id = icon->GeneralId();
      // The opener is told of icons already used by this troop and, when others are hidden, of
      // those used elsewhere.
      onSelectGeneral(icon, row->Contains(id) || (IsHideOthers && others.contains(id)));
    }
  }
  if (!IsEnableDragGeneral) {
    ShowListTeam(*row);
  } else if (cacheLockedList && cacheLockedList.Contains(row->id)) {
    // A troop in the locked list shows empty cells; its data is not altered.
    UpdateLeftEmbattleInfoLock();
  } else {
    UpdateLeftEmbattleInfo(*row);
  }
  // Comes after the cells are filled, so whatever the opener changes in response is not
  // overwritten by them.
  if (onSelectedEmbattle) onSelectedEmbattle(row);
  // The opener may have locked the troop it was told of; the cells follow the lock.
  SetIsLock(mLock);
}

void MultiEmbattleView::UpdateLeftEmbattleInfo(const MultiEmbattleItem& row) {
  for (const Ref<MultiEmbattleCellItem>& cell : cells) {
    // Passes false for the callback because the data already comes from the row and need not be
    // reported back to it. A missing map or slot shows as an empty cell.
    if (cell) cell->UpdateGeneral(row.embattle ? row.embattle.Get(cell->Index, 0) : 0, false);
  }
}

void MultiEmbattleView::ShowTroopSummary() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !current) return;
  auto texts = app::ConstDict::Instance();
  if (table->Exist(SizeLabel)) {
    // A troop with three generals and a limit of five fills the template with 3 and 5.
    Ext::SetText(*table, SizeLabel,
                 Format(texts->Get(kTroopSizeText), current->GeneralSum(), current->maxSum));
  }
  if (table->Exist(PowerLabel)) {
    // A bare number, as the openers write it: the template's word stands beside it.
    Ext::SetText(*table, PowerLabel, std::to_string(current->GeneralsPower()));
  }
}

void MultiEmbattleView::ShowListTeam(const MultiEmbattleItem& row) {
  const int count = row.generals ? row.generals.Count() : 0;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (!cells[k]) continue;
    const int index = static_cast<int>(k);
    // A list has no slots, so its order decides the cells: [11, 12] fills cells 0 and 1, and the
    // rest are cleared with 0.
    cells[k]->UpdateGeneral(index < count ? row.generals[index] : 0, false);
    cells[k]->SetLock(true);
  }
}

void MultiEmbattleView::UpdateLeftEmbattleInfoLock() {
  for (const Ref<MultiEmbattleCellItem>& cell : cells) {
    if (cell) cell->UpdateGeneral(0, false);
  }
}

// Placing. -----------------------------------------------------------------------------------

void MultiEmbattleView::OnClickRightGeneral(Ref<VTGeneralAbstractItem> clicked) {
  Icon icon = RefCast<VTGeneralIconItem>(clicked);
  if (mLock || !current || !icon) return;
  int32_t generalId = icon->GeneralId();
  if (IsEnableDragGeneral) {
    // One general stands in one slot of a troop, whatever icons the opener leaves shown.
    if (current->Contains(generalId)) return;
    // The slot depends on the general's soldier type; -1 means that none is available, and the
    // opener hears of it instead of the troop being changed.
    int slot = current->GetEmptyEmbattleIndex(*icon);
    if (slot < 0) {
      if (onErrorAddGeneral) onErrorAddGeneral(current->id, generalId);
      return;
    }
    // Passes false for onlyRefreshData, unlike UpdateEmbattleData, which passes true for changes
    // coming from a cell.
    current->SetEmbattle(slot, generalId, false);
    if (onSelectGeneral) onSelectGeneral(icon, true);
    return;
  }
  // A toggle: tapping a general already in the list takes him out, so false here means the list
  // was full.
  if (!current->Set(generalId)) {
    if (onErrorAddGeneral) onErrorAddGeneral(current->id, generalId);
    return;
  }
  // Redraws the whole team, because after a removal the cell past the new end of the list has to
  // be emptied.
  ShowListTeam(*current);
  // Asks the row again, since the same tap may have added or removed the general.
  if (onSelectGeneral) onSelectGeneral(icon, current->Contains(generalId));
}

Ref<MultiEmbattleCellItem> MultiEmbattleView::CellOf(int slot) {
  for (const Ref<MultiEmbattleCellItem>& cell : cells) {
    if (cell && cell->Index == slot) return cell;
  }
  return nullptr;
}

void MultiEmbattleView::SetEmbattle(int slot, int generalId) {
  // A slot without a cell is ignored.
  if (Ref<MultiEmbattleCellItem> cell = CellOf(slot)) cell->UpdateGeneral(generalId, true);
}

void MultiEmbattleView::UpdateEmbattleData(int slot, int generalId) {
  // The cells belong to whichever troop is selected, so their changes are written to current and
  // to no other row.
  if (current) current->SetEmbattle(slot, generalId, true);
}

void MultiEmbattleView::RevertToGeneralList(int generalId) {
  for (const Icon& icon : generals) {
    if (icon && icon->GeneralId() == generalId) {
      // Only tells the opener that the icon is free again; the troop's slots are not changed here.
      if (onSelectGeneral) onSelectGeneral(icon, false);
      return;
    }
  }
}

// Troops and saving. -------------------------------------------------------------------------

void MultiEmbattleView::OnAddTroop() {
  // The form is tested first because MayAddTroop may open a message, which a list-mode dialog
  // should not cause.
  if (!IsEnableDragGeneral || !MayAddTroop()) return;
  if (!cacheDict) cacheDict = Troops::Make();
  int32_t id = 0;
  // The new id is one above the highest, so gaps are not reused: {1, 2, 5} gives 6, and an empty
  // map gives 1.
  for (const auto& [key, slots] : cacheDict) id = std::max(id, key);
  ++id;
  Slots slots = DefaultEmbattleDict();
  // Has to precede InitEmbattles, which builds the rows from this map.
  cacheDict.Set(id, slots);
  if (onAddTroop) onAddTroop(id, slots);
  InitEmbattles();
  SelectAddedTroop(id);
}

void MultiEmbattleView::OnSave() {
  if (IsEnableDragGeneral) {
    auto result = Troops::Make();
    for (const Ref<MultiEmbattleItem>& row : embattles) {
      // Rows that fail their validity check are left out of the result altogether.
      if (row && row->IsValid()) result.Set(row->id, row->embattle);
    }
    if (!IsSaveAllEmbattles) {
      // Ids are gathered first and removed afterwards, because removing entries while looping over
      // the map would disturb the loop.
      auto unchanged = List<int32_t>::Make();
      for (const auto& [id, slots] : result) {
        // A troop is unchanged when it holds what the opener gave the dialog at `Init`; a troop
        // added in the dialog was given nothing and always goes back.
        if (!initialDict || !initialDict.ContainsKey(id)) continue;
        Slots given = initialDict.Get(id);
        bool same = onEqualsDictEmbattles ? onEqualsDictEmbattles(slots, given)
                                          : IsDefaultEqualEmbattle(slots, given);
        if (same) unchanged.Add(id);
      }
      for (int32_t id : unchanged) result.Remove(id);
    }
    // Called even when nothing is left in the result, so the opener must accept an empty map.
    if (onSaveEmbattles) onSaveEmbattles(result);
    return;
  }
  auto result = ListTroops::Make();
  for (const Ref<MultiEmbattleItem>& row : embattles) {
    if (!row || !row->IsValid()) continue;
    // The opener gets a new list rather than the one the row is still editing; a row without a
    // list yields an empty one.
    auto copy = List<int32_t>::Make();
    if (row->generals) {
      for (int32_t id : row->generals) copy.Add(id);
    }
    result.Set(row->id, copy);
  }
  if (!IsSaveAllEmbattles) {
    auto unchanged = List<int32_t>::Make();
    for (const auto& [id, list] : result) {
      // As in slot mode, a troop with no entry in the snapshot counts as changed and stays in the
      // result.
      if (!initialList || !initialList.ContainsKey(id)) continue;
      List<int32_t> given = initialList.Get(id);
      bool same =
          onEqualsEmbattles ? onEqualsEmbattles(list, given) : IsDefaultEqualEmbattle(list, given);
      if (same) unchanged.Add(id);
    }
    for (int32_t id : unchanged) result.Remove(id);
  }
  if (onSave) onSave(result);
}

void MultiEmbattleView::OnDismiss() {
  if (onOneDismiss) onOneDismiss();
}

void MultiEmbattleView::_OnFunction(int keyEvent) {
  VTSceneViewerNoneResponse::_OnFunction(keyEvent);
  switch (keyEvent) {
    case SaveKey: return OnSave();
    case OneKeyKey:
      // Hands over the same filtered generals that fill the pool.
      if (onOneKey) onOneKey(ValidGenerals());
      return;
    case DismissKey: return OnDismiss();
    case AddTroopKey: return OnAddTroop();
    case CloseKey: return OnBack();
    default: break;
  }
}

// Defaults. ----------------------------------------------------------------------------------

bool MultiEmbattleView::IsDefaultValidGeneral(const Ptr<state::VTGeneralItem>& item) {
  return item && item->Data() && item->Data()->State() == 0;
}

void MultiEmbattleView::DefaultInitGeneral(const Icon& icon, const Record& record) {
  if (!icon) return;
  icon->AddInvisible(std::vector<int>{kHiddenPart});
  // The team mark takes the pool's state picture only where its atlas holds one: a name that no
  // atlas holds would leave the mark shown but drawing nothing.
  if (HoldsPicture(*icon, VTGeneralAbstractItem::StateSprite, kPoolStateSprite)) {
    icon->SetStateSprite(kPoolStateSprite);
  }
  icon->SetVisible(kShownPart, true, true);
  icon->SetGeneral(record, false);
}

// Order does not matter: [11, 12] equals [12, 11]. The test relies on equal counts and on no
// general standing twice in a list.
bool MultiEmbattleView::IsDefaultEqualEmbattle(const List<int32_t>& a, const List<int32_t>& b) {
  if (!a && !b) return true;
  if (!a || !b || a.Count() != b.Count()) return false;
  for (int32_t id : a) {
    if (!b.Contains(id)) return false;
  }
  return true;
}

bool MultiEmbattleView::IsDefaultEqualEmbattle(const Slots& a, const Slots& b) {
  return IsEqual(a, b);
}

// Here the position counts: {0:11, 1:0} differs from {0:0, 1:11}. An empty slot that is present
// also differs from one that is absent, so {0:11} is not equal to {0:11, 1:0}.
bool MultiEmbattleView::IsEqual(const Slots& a, const Slots& b) {
  if (!a && !b) return true;
  if (!a || !b || a.Count() != b.Count()) return false;
  for (const auto& [slot, generalId] : a) {
    if (!b.ContainsKey(slot) || b.Get(slot) != generalId) return false;
  }
  return true;
}

// Lists every slot explicitly with 0 rather than leaving the map empty, which keeps the entry
// count steady for IsEqual as generals come and go.
MultiEmbattleView::Slots MultiEmbattleView::DefaultEmbattleDict() {
  auto slots = Slots::Make();
  for (int slot = 0; slot < kCells; ++slot) slots.Set(slot, 0);
  return slots;
}

void MultiEmbattleView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultiEmbattleView>([](engine::ComponentDescriber<MultiEmbattleView>& d) {
    ui::DescribeScreen(d);
    // These strings are the names the fields are registered under, separate from the member names,
    // so renaming a member does not rename its field.
    d.Field("MaxTroopSum", &MultiEmbattleView::MaxTroopSum)
        .Field("IsSaveAllEmbattles", &MultiEmbattleView::IsSaveAllEmbattles)
        .Field("IsHideOthers", &MultiEmbattleView::IsHideOthers)
        .Field("GeneralIconPrefabId", &MultiEmbattleView::GeneralIconPrefabId)
        .Field("IsEnableDragGeneral", &MultiEmbattleView::IsEnableDragGeneral);
  });
}

}  // namespace vt::army
