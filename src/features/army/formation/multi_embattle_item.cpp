/*
 * Keeps a troop's generals, as a slot map or a plain list, and moves placed generals between cells
 * by tap and drag. A cell's UpdateGeneral passes the id on to the general drawn in it, which loads
 * its icon card once and reuses it, and then reports the change through onSetEmbattle if asked.
 * Taps and drops go through the cells as well, so the owner hears of both ends of a move. Id 0
 * stands for empty throughout, and the hit boxes of a cell and its general are switched in
 * opposition.
 */
#include "features/army/formation/multi_embattle_item.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::army {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
// How far a placed card's name keeps inside each side of its cell, clear of the cell's dashed
// border.
constexpr int kNameInset = 4;
constexpr float kLiftSeconds = 0.15f;
constexpr float kDropSeconds = 0.1f;
const glm::vec3 kLifted{MultiEmbattleGeneralItem::kDragScale, MultiEmbattleGeneralItem::kDragScale,
                        1};

}  // namespace

// The troop. ---------------------------------------------------------------------------------

bool MultiEmbattleItem::IsValid() {
  // Without a validator the troop counts as not valid.
  return onValid && onValid(Ref<MultiEmbattleItem>(this));
}

void MultiEmbattleItem::OnSelection() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<ui::VTUIEventTrigger> button = table->GetElement<ui::VTUIEventTrigger>()) {
    button->HandleTriggers(true, false);
  }
  // A row drawn as a tab lights as the chosen one of its group, as a tap on it would.
  if (Ref<ui::UIToggle> toggle = Object().GetComponent<ui::UIToggle>()) toggle->Set(true, false);
}

void MultiEmbattleItem::Selection() {
  if (onSelection) onSelection(Ref<MultiEmbattleItem>(this));
}

// The list wins whenever it exists, even empty. In the slot map only non-zero ids count, so {0:
// 12, 1: 0, 2: 7} gives 2.
int MultiEmbattleItem::GeneralSum() const {
  if (generals) return generals.Count();
  if (!embattle) return 0;
  int count = 0;
  for (const auto& [slot, generalId] : embattle) count += generalId != 0 ? 1 : 0;
  return count;
}

// Starts from the player's own capacity and adds the slot map's generals; GeneralsPower leaves the
// player out and can also read the list.
int64_t MultiEmbattleItem::FightOp() const {
  int64_t power =
      state::PlayerMgr::Instance()->GetAttributeI64(messages::PlayerAttribute::fighting_capacity);
  if (!embattle) return power;
  auto store = state::GeneralMgr::Instance();
  for (const auto& [slot, generalId] : embattle) {
    if (generalId == 0) continue;
    power += store->GetAttributeI64(
        generalId, static_cast<int32_t>(messages::GeneralAttribute::general_fighting_capacity));
  }
  return power;
}

int64_t MultiEmbattleItem::GeneralsPower() const {
  auto store = state::GeneralMgr::Instance();
  const auto capacity = static_cast<int32_t>(messages::GeneralAttribute::general_fighting_capacity);
  int64_t power = 0;
  if (embattle) {
    // The map is preferred and the list read only in its absence, so a general held in both is not
    // added twice.
    for (const auto& [slot, generalId] : embattle) {
      if (generalId != 0) power += store->GetAttributeI64(generalId, capacity);
    }
  } else if (generals) {
    for (int32_t generalId : generals) power += store->GetAttributeI64(generalId, capacity);
  }
  return power;
}

int MultiEmbattleItem::GetEmptyEmbattleIndex(const ui::VTGeneralAbstractItem& icon) const {
  return GetEmptyEmbattleIndex(icon.SoldierType());
}

// Offers only slots that the map holds with id 0: a slot without an entry is not found, and a
// troop already at `maxSum` gets -1 even if slots are free.
int MultiEmbattleItem::GetEmptyEmbattleIndex(int8_t soldierType) const {
  if (!embattle || GeneralSum() >= maxSum) return -1;
  // Soldier types count from 1, each run of `kSlotsPerRow` types sharing a row. If a row had three
  // slots, type 4 would give row 1 and prefer slots 3 to 5.
  const int row = (static_cast<int>(soldierType) - 1) / kSlotsPerRow;
  int anyFree = -1;
  for (const auto& [slot, generalId] : embattle) {
    // Slots the cells do not show would hold a general nobody sees.
    if (generalId != 0 || slot < 0 || slot >= kShownSlots) continue;
    if (slot / kSlotsPerRow == row) return slot;
    // The first free slot of another row is only remembered, as a later one may still match the
    // preferred row.
    if (anyFree < 0) anyFree = slot;
  }
  return anyFree;
}

// Id 0 empties a slot but keeps its key, which lets GetEmptyEmbattleIndex find it again.
// `onlyRefreshData` silences onSetEmbattle alone; onUpdateDict still runs. The limit `maxSum` is
// not applied here, so callers choose the slot first.
bool MultiEmbattleItem::SetEmbattle(int embattleIndex, int generalId, bool onlyRefreshData) {
  if (!embattle) embattle = Map<int32_t, int32_t>::Make();
  embattle.Set(embattleIndex, generalId);
  if (!onlyRefreshData && onSetEmbattle) onSetEmbattle(embattleIndex, generalId);
  if (onUpdateDict) onUpdateDict(Ref<MultiEmbattleItem>(this), embattle);
  return true;
}

// Toggles a general in the list. Removal comes before the limit check, so a full troop can still
// lose a member; false means only that there was no room to add one.
bool MultiEmbattleItem::Set(int generalId) {
  if (generals && generals.Contains(generalId)) {
    generals.Remove(generalId);
    if (onUpdate) onUpdate(Ref<MultiEmbattleItem>(this), generals);
    return true;
  }
  if (!generals) generals = List<int32_t>::Make();
  if (generals.Count() >= maxSum) return false;
  generals.Add(generalId);
  if (onUpdate) onUpdate(Ref<MultiEmbattleItem>(this), generals);
  return true;
}

bool MultiEmbattleItem::Contains(int generalId) const {
  // Once a slot map exists it decides alone, and the list is not consulted.
  if (embattle) {
    for (const auto& [slot, held] : embattle) {
      if (held == generalId) return true;
    }
    return false;
  }
  return generals && generals.Contains(generalId);
}

void MultiEmbattleItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  Selection();
}

void MultiEmbattleItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultiEmbattleItem>([](engine::ComponentDescriber<MultiEmbattleItem>& d) {
    d.Method("Selection", &MultiEmbattleItem::Selection);
  });
}

// The cell. ----------------------------------------------------------------------------------

Ref<MultiEmbattleGeneralItem> MultiEmbattleCellItem::General() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElement<MultiEmbattleGeneralItem>(GeneralElement) : nullptr;
}

// Sets the hit boxes from the id alone, without reading `locked`, so a lock has to be applied
// afterwards. The general gets false because the report is made here, with the cell's index.
void MultiEmbattleCellItem::UpdateGeneral(int generalId, bool callback) {
  SetEnable(generalId == 0);
  if (Ref<MultiEmbattleGeneralItem> general = General()) general->UpdateGeneral(generalId, false);
  if (callback && onSetEmbattle) onSetEmbattle(Index, generalId);
}

void MultiEmbattleCellItem::SetEnable(bool enable) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetBoxColliderEnable(*table, HitBox, enable);
}

// A locked cell has both hit boxes off. Unlocked, one of the two is on: the general's if it holds
// an id, otherwise the cell's own.
void MultiEmbattleCellItem::SetLock(bool isLock) {
  locked = isLock;
  Ref<MultiEmbattleGeneralItem> general = General();
  bool holds = general && general->GeneralId() != 0;
  SetEnable(!isLock && !holds);
  if (general) general->SetEnable(!isLock && holds);
}

// The list hears of the returning general first; emptying the cell then reports its index with id
// 0.
void MultiEmbattleCellItem::RevertToGeneralList(int generalId) {
  if (onRevertToGeneralList) onRevertToGeneralList(generalId);
  UpdateGeneral(0, true);
}

void MultiEmbattleCellItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultiEmbattleCellItem>();
}

// The placed general. ------------------------------------------------------------------------

Ref<MultiEmbattleCellItem> MultiEmbattleGeneralItem::Cell() {
  Ref<core::IVTRefData> table = RefData();
  Ref<MultiEmbattleCellItem> cell =
      table ? table->GetEngineElement<MultiEmbattleCellItem>(OwnerCell) : nullptr;
  // The table's entry does not depend on where the object hangs in the scene; the search through
  // the parents serves when that entry is missing.
  return cell ? cell : GetComponentInParent<MultiEmbattleCellItem>();
}

void MultiEmbattleGeneralItem::UpdateGeneral(int generalId, bool callback) {
  (void)callback;
  // Stored before anything else, since a card still loading reads it on arrival.
  mGeneralId = generalId;
  SetEnable(generalId != 0);
  if (generalId == 0) {
    // The card is hidden, not released, so the next general needs no new load.
    if (item) item->Object().SetActive(false);
    return;
  }
  Ptr<messages::VTQ_GeneralResponse> record =
      state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
  if (item) {
    item->Object().SetActive(true);
    item->SetGeneral(record, false);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  // One load at a time: if 5 is asked for and then 8 before the card arrives, the second call only
  // stores its id and the callback draws 8.
  if (!table || loading) return;
  loading = true;
  Ref<MultiEmbattleGeneralItem> self(this);
  BaseExt::InstantiatePoolUnit<ui::VTGeneralIconItem>(
      *table, IconParent, kIconCard, ui::VTRefDataExtension::kUIComponentResType,
      Unbound<void(Ref<ui::VTGeneralIconItem>)>([self](Ref<ui::VTGeneralIconItem> icon) {
        if (!self) return;
        // Cleared before the null check, so that after a failed load the next update can try
        // again.
        self->loading = false;
        if (!icon) return;
        icon->SetMode(ui::VTGeneralAbstractItem::Mode::Embattle);
        icon->SetClickEvent(nullptr);
        // The cell clips what it holds: the card's name plate, wider than the card, keeps inside
        // the cell's border (as wide as the cell's hit box), where a long name shrinks rather
        // than being cut at its sides or written over the border.
        Ref<core::IVTRefData> own = self->RefData();
        const int cellWidth = own ? Ext::GetWidth(*own, HitBox) : 0;
        if (Ref<core::IVTRefData> parts = icon->RefData();
            parts && parts->Exist(ui::VTGeneralAbstractItem::NameLabel) && cellWidth > 0) {
          // With an inset of 4 on each side, a cell 100 wide leaves 92 for the name.
          Ext::SetWidth(*parts, ui::VTGeneralAbstractItem::NameLabel, cellWidth - 2 * kNameInset);
        }
        core::TransformExtension::Default(icon->GetTransform(), &self->GetTransform(), true);
        icon->Object().SetLayer(self->Object().Layer());
        self->item = icon;
        // The general shown may have changed while the icon loaded.
        if (self->mGeneralId == 0) {
          icon->Object().SetActive(false);
        } else {
          icon->SetGeneral(state::GeneralMgr::Instance()->GetGeneralResponse(self->mGeneralId),
                           false);
        }
      }));
}

void MultiEmbattleGeneralItem::SetEnable(bool enable) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetBoxColliderEnable(*table, HitBox, enable);
}

void MultiEmbattleGeneralItem::OnFunction() {
  if (mGeneralId == 0) return;
  if (Ref<MultiEmbattleCellItem> cell = Cell()) cell->RevertToGeneralList(mGeneralId);
}

void MultiEmbattleGeneralItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  OnFunction();
}

// The target is filled before the own cell is emptied, because emptying it sets `mGeneralId` to 0
// and the target would then receive 0. The target's former id is overwritten, so this form suits
// an empty cell.
void MultiEmbattleGeneralItem::Swap(MultiEmbattleCellItem& cell) {
  cell.UpdateGeneral(mGeneralId, true);
  if (Ref<MultiEmbattleCellItem> own = Cell()) own->UpdateGeneral(0, true);
}

void MultiEmbattleGeneralItem::Swap(MultiEmbattleGeneralItem& other) {
  // Copied because the first update below changes `mGeneralId`: with 12 here and 30 there, both
  // cells would otherwise end up with 30.
  int32_t mine = mGeneralId;
  Ref<MultiEmbattleCellItem> own = Cell();
  Ref<MultiEmbattleCellItem> theirs = other.Cell();
  if (own) own->UpdateGeneral(other.mGeneralId, true);
  if (theirs) theirs->UpdateGeneral(mine, true);
}

void MultiEmbattleGeneralItem::DoDragTween(bool forward) {
  // Sets the starting scale at once, so the tween runs its full course even if an earlier one was
  // cut short.
  GetTransform().SetLocalScale(forward ? glm::vec3(1) : kLifted);
  ui::TweenScale::Begin(Object(), forward ? kLiftSeconds : kDropSeconds,
                        forward ? kLifted : glm::vec3(1));
}

void MultiEmbattleGeneralItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultiEmbattleGeneralItem>(
      [](engine::ComponentDescriber<MultiEmbattleGeneralItem>& d) {
        d.Method("OnFunction", &MultiEmbattleGeneralItem::OnFunction);
      });
}

// Dragging. ----------------------------------------------------------------------------------

Ref<MultiEmbattleGeneralItem> MultiEmbattleDragDropItem::Self() {
  // Looked up on first use and kept for later drags.
  if (!_self) _self = GetComponent<MultiEmbattleGeneralItem>();
  return _self;
}

void MultiEmbattleDragDropItem::OnDragDropStart() {
  UIDragDropItem::OnDragDropStart();
  if (Ref<MultiEmbattleGeneralItem> self = Self()) self->DoDragTween(true);
}

void MultiEmbattleDragDropItem::OnDragDropRelease(const Ref<engine::SceneObject>& surface) {
  // The base step returns the item to its cell and runs the end hook before the drop rules.
  UIDragDropItem::OnDragDropRelease(surface);
  Ref<MultiEmbattleGeneralItem> self = Self();
  // A release over nothing ends here: no swap runs and the general stays in its cell.
  if (!self || !surface) return;
  if (Ref<MultiEmbattleCellItem> cell = surface->GetComponent<MultiEmbattleCellItem>()) {
    self->Swap(*cell);
    self->DoDragTween(false);
  } else if (Ref<MultiEmbattleGeneralItem> other =
                 surface->GetComponent<MultiEmbattleGeneralItem>()) {
    // Both items now show a different general, so both shrink from the lifted size.
    self->Swap(*other);
    self->DoDragTween(false);
    other->DoDragTween(false);
  }
}

void MultiEmbattleDragDropItem::OnDragDropEnd(const Ref<engine::SceneObject>& surface) {
  UIDragDropItem::OnDragDropEnd(surface);
  // The position is local, so zero puts the item at its parent's origin; this relies on the base
  // step having hung it back under its cell. Scaling here also covers drops that swap nothing.
  GetTransform().SetLocalPosition({0, 0, 0});
  ui::TweenScale::Begin(Object(), kDropSeconds, glm::vec3(1));
}

void MultiEmbattleDragDropItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultiEmbattleDragDropItem>();
}

}  // namespace vt::army
