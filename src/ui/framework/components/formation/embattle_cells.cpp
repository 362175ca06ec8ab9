/*
 * Places, removes and drags general cards on the positions of a formation. A cell has the lock,
 * the label and a hit box, while its slot holds the reference to the card and has a collider of
 * its own. Placing or removing a card through the cell turns one collider off and the other on;
 * the slot's own methods change just the card and, when asked, fire onChange. A drag moves the
 * slot: its release may end in one of the two Swap overloads, and its end puts the slot back at
 * its origin.
 */
#include "ui/framework/components/formation/embattle_cells.h"

#include <algorithm>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::ui {
namespace {

using Ext = VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
constexpr float kLiftSeconds = 0.15f;
constexpr float kDropSeconds = 0.1f;

void PlaceUnder(engine::Transform& card, engine::Transform& slot) {
  core::TransformExtension::Default(card, &slot, true);
}

}  // namespace

// The position. -----------------------------------------------------------------------------

Ref<EmbattleGeneralItem> EmbattleCellItem::Slot() {
  // Looked up on each call and null when the table or the element is absent, so callers test it.
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElement<EmbattleGeneralItem>(SlotElement) : nullptr;
}

void EmbattleCellItem::SetLockState(bool isLock, int needLevel) {
  // Stored before the table is needed, so IsLock answers correctly even when there is nothing to
  // draw on.
  _isLock = isLock;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (isLock) {
    Ext::SetAlpha(*table, TextLabel, 1);
    Ext::SetText(*table, TextLabel, components::ConstFormat(kLockText, needLevel));
  } else {
    // The text is hidden by its alpha and not erased, which lets ShowLockText bring it back
    // without knowing the level.
    Ext::SetAlpha(*table, TextLabel, 0);
  }
  Ext::SetSpriteGray(*table, BackSprite, isLock, true);
  // Drops are found by the collider touched, so a locked cell is first kept out of reach here; the
  // drag release checks IsLock as well.
  Ext::SetBoxColliderEnable(*table, Collider, !isLock);
}

bool EmbattleCellItem::Contains() {
  Ref<EmbattleGeneralItem> slot = Slot();
  // False while a card is still loading, because the slot sets its item only when the card
  // arrives.
  return slot && slot->Item();
}

void EmbattleCellItem::DoAction(const std::function<void(EmbattleGeneralItem&)>& action) {
  // Runs for an empty slot too, unlike RevertGeneral, so the action has to allow for a null
  // Item().
  if (Ref<EmbattleGeneralItem> slot = Slot(); slot && action) action(*slot);
}

void EmbattleCellItem::AddGeneral(const Ptr<messages::VTQ_GeneralResponse>& record,
                                  Callback<void(Ref<VTGeneralIconItem>)> callback) {
  // The cell gives up its hit box at once, although the card may arrive later through the slot's
  // callback.
  SetEnable(false);
  ShowLockText(false);
  if (Ref<EmbattleGeneralItem> slot = Slot()) {
    slot->AddGeneral(record, std::move(callback));
    slot->SetEnable(true);
  }
}

void EmbattleCellItem::SetGeneral(VTGeneralIconItem& card, bool callback) {
  SetEnable(false);
  ShowLockText(false);
  if (Ref<EmbattleGeneralItem> slot = Slot()) {
    // The flag only decides whether the slot fires onChange; the card is placed either way.
    slot->SetGeneral(card, callback);
    slot->SetEnable(true);
  }
}

void EmbattleCellItem::RemoveGeneral(bool callback) {
  SetEnable(true);
  ShowLockText(true);
  if (Ref<EmbattleGeneralItem> slot = Slot()) {
    // Listeners of onChange run inside this call, when the slot is already empty but its collider
    // has not yet been switched off.
    slot->RemoveGeneral(callback);
    slot->SetEnable(false);
  }
}

void EmbattleCellItem::RevertGeneral(const std::function<void(VTGeneralIconItem&)>& action) {
  Ref<EmbattleGeneralItem> slot = Slot();
  if (!slot || !slot->Item()) return;
  // The action runs while the slot still holds the card, its last chance to move or release it:
  // the removal after it only drops the reference and fires no onChange.
  if (action) action(*slot->Item());
  RemoveGeneral(false);
}

// A general kept in a locked cell (a saved formation from before it locked) hides the cell's
// lock text, which would otherwise show beside his card.
void EmbattleCellItem::ShowLockText(bool show) {
  // On an unlocked cell the label stays as SetLockState or AddFlag left it.
  if (!_isLock) return;
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetAlpha(*table, TextLabel, show ? 1 : 0);
}

void EmbattleCellItem::SetEnable(bool enable) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetBoxColliderEnable(*table, Collider, enable);
}

void EmbattleCellItem::CanEditing(bool enable) {
  SetEnable(enable);
  // The slot's collider follows only when there is a card in it; an empty slot keeps its state.
  if (Ref<EmbattleGeneralItem> slot = Slot(); slot && slot->Item()) slot->SetEnable(enable);
}

void EmbattleCellItem::AddFlag(const std::vector<int32_t>& siteLockGenerals,
                               const std::string& flagText) {
  Ref<EmbattleGeneralItem> slot = Slot();
  if (!slot || !slot->Item()) return;
  int32_t id = slot->Item()->GeneralId();
  // Only a general whose id is in the list gets the flag; an empty cell or another general leaves
  // the label alone.
  if (std::find(siteLockGenerals.begin(), siteLockGenerals.end(), id) == siteLockGenerals.end()) {
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The flag shares the label with the lock text and overwrites it.
  Ext::SetText(*table, TextLabel, flagText);
  Ext::SetAlpha(*table, TextLabel, 1);
}

void EmbattleCellItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EmbattleCellItem>();
}

// The slot. ---------------------------------------------------------------------------------

Ref<EmbattleCellItem> EmbattleGeneralItem::Cell() {
  Ref<core::IVTRefData> table = RefData();
  // An explicit link in the table wins; a slot without one finds its cell among its parents.
  Ref<EmbattleCellItem> cell =
      table ? table->GetEngineElement<EmbattleCellItem>(OwnerCell) : nullptr;
  return cell ? cell : GetComponentInParent<EmbattleCellItem>();
}

void EmbattleGeneralItem::AddGeneral(const Ptr<messages::VTQ_GeneralResponse>& record,
                                     Callback<void(Ref<VTGeneralIconItem>)> callback) {
  // One card at a time: a second request while the first is on its way is dropped.
  if (item || loading || !record) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Set before the request, so a second call made before the card arrives is turned away above.
  loading = true;
  // General type 1 has a card prefab of its own; the other types share kIconCard.
  int prefab = record->GeneralType() == 1 ? kChildIconCard : kIconCard;
  Ref<EmbattleGeneralItem> self(this);
  BaseExt::InstantiatePoolUnit<VTGeneralIconItem>(
      *table, CardParent, prefab, VTRefDataExtension::kUIComponentResType,
      Unbound<void(Ref<VTGeneralIconItem>)>([self, record, callback](Ref<VTGeneralIconItem> card) {
        // The slot may be gone by the time the card arrives, in which case nothing here may touch
        // it.
        if (!self) return;
        // Cleared before the card is checked, so that a failed load does not block later requests.
        self->loading = false;
        if (!card) return;
        card->SetMode(VTGeneralAbstractItem::Mode::Embattle);
        card->SetGeneral(record, false);
        // Taps belong to the slot, whose OnFunction takes the card out, so the card keeps no
        // handler of its own.
        card->SetClickEvent(nullptr);
        // Taken before the callback, so Item() already returns the card there. This path does not
        // fire onChange.
        self->Take(*card);
        if (callback) callback(card);
      }));
}

void EmbattleGeneralItem::Take(VTGeneralIconItem& card) {
  PlaceUnder(card.GetTransform(), GetTransform());
  item = Ref<VTGeneralIconItem>(&card);
}

void EmbattleGeneralItem::SetGeneral(VTGeneralIconItem& card, bool callback) {
  card.SetClickEvent(nullptr);
  Take(card);
  // The card may come from another slot, so the toolkit is told that its parent has changed.
  PralTools::MarkParentAsChanged(card.Object());
  if (callback && onChange) onChange(Ref<EmbattleGeneralItem>(this));
}

void EmbattleGeneralItem::RemoveGeneral(bool callback) {
  // Only the reference goes. The card object is neither destroyed nor moved, which lets Swap clear
  // the old slot after the card has been placed in the new one.
  item = nullptr;
  if (callback && onChange) onChange(Ref<EmbattleGeneralItem>(this));
}

// The slot's collider is its part 10, or the slot's own where the general takes the touches
// (and the drags) on the slot itself.
void EmbattleGeneralItem::SetEnable(bool enable) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::Collider> collider =
      table ? table->GetEngineElement<engine::Collider>(Collider) : nullptr;
  if (!collider) collider = GetComponent<engine::Collider>();
  if (collider) collider->SetEnabled(enable);
}

void EmbattleGeneralItem::Swap(EmbattleCellItem& cell) {
  // A reference of its own, because removing the general from this slot's cell clears item.
  Ref<VTGeneralIconItem> card = item;
  if (!card) return;
  cell.SetGeneral(*card, false);
  // Goes through the cell and not straight to the slot, so that the colliders and the lock text
  // change back too.
  if (Ref<EmbattleCellItem> own = Cell()) own->RemoveGeneral(false);
  // Both steps above are silent, so the move is announced once, by the slot the card left.
  if (onChange) onChange(Ref<EmbattleGeneralItem>(this));
}

void EmbattleGeneralItem::Swap(EmbattleGeneralItem& other) {
  // Both cards are read before either is placed. If this slot has A and the other B, placing B
  // here overwrites item, and A would be lost without the copy.
  Ref<VTGeneralIconItem> mine = item;
  Ref<VTGeneralIconItem> theirs = other.item;
  if (theirs) SetGeneral(*theirs, false);
  if (mine) other.SetGeneral(*mine, false);
  if (onChange) onChange(Ref<EmbattleGeneralItem>(this));
}

void EmbattleGeneralItem::DoDragTween(bool forward) {
  glm::vec3 lifted{DragScale, DragScale, 1};
  // The starting scale is set outright, so the tween does not depend on where an earlier one
  // stopped: 1 to 1.2 on lifting, 1.2 to 1 on dropping.
  GetTransform().SetLocalScale(forward ? glm::vec3(1) : lifted);
  TweenScale::Begin(Object(), forward ? kLiftSeconds : kDropSeconds,
                    forward ? lifted : glm::vec3(1));
}

void EmbattleGeneralItem::OnFunction() {
  // The click is reported first, while item is still set; the removal then clears it and fires
  // onChange. A slot with no cell only reports the click.
  if (onClick) onClick(item);
  if (Ref<EmbattleCellItem> cell = Cell()) cell->RemoveGeneral(true);
}

void EmbattleGeneralItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  OnFunction();
}

void EmbattleGeneralItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EmbattleGeneralItem>([](engine::ComponentDescriber<EmbattleGeneralItem>& d) {
    d.Method("OnFunction", &EmbattleGeneralItem::OnFunction);
  });
}

// Dragging. ---------------------------------------------------------------------------------

Ref<EmbattleGeneralItem> EmbattleDragDropItem::Self() {
  // Looked up on first use and kept for the later drag events.
  if (!_self) _self = GetComponent<EmbattleGeneralItem>();
  return _self;
}

void EmbattleDragDropItem::OnDragDropStart() {
  UIDragDropItem::OnDragDropStart();
  if (Ref<EmbattleGeneralItem> self = Self()) self->DoDragTween(true);
}

void EmbattleDragDropItem::OnDragDropRelease(const Ref<engine::SceneObject>& surface) {
  UIDragDropItem::OnDragDropRelease(surface);
  Ref<EmbattleGeneralItem> self = Self();
  if (!self || !surface) return;
  // The surface is the collider touched: a cell's hit box (a part of the cell) or a slot.
  Ref<EmbattleGeneralItem> other = surface->GetComponent<EmbattleGeneralItem>();
  // Trading needs a different slot with a card in it. An empty slot falls through and is handled
  // as its cell.
  if (other && other != self && other->Item()) {
    self->Swap(*other);
    self->DoDragTween(false);
    other->DoDragTween(false);
    return;
  }
  Ref<EmbattleCellItem> cell =
      other ? other->Cell() : surface->GetComponentInParent<EmbattleCellItem>();
  // The target must be another cell, empty and unlocked. Otherwise nothing moves, and
  // OnDragDropEnd alone returns the slot.
  if (cell && cell != self->Cell() && !cell->Contains() && !cell->IsLock()) {
    self->Swap(*cell);
    self->DoDragTween(false);
  }
}

void EmbattleDragDropItem::OnDragDropEnd(const Ref<engine::SceneObject>& surface) {
  UIDragDropItem::OnDragDropEnd(surface);
  // The slot itself was dragged, so it returns to its parent's origin whether or not its card
  // changed place; the scale is reset for the same reason.
  GetTransform().SetLocalPosition({0, 0, 0});
  TweenScale::Begin(Object(), kDropSeconds, glm::vec3(1));
}

void EmbattleDragDropItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EmbattleDragDropItem>();
}

}  // namespace vt::ui
