/*
 * Carries a player's tap or drag on a placed general through to the formation slots. The drag
 * component finds the general item on its own object; that item finds its slot among its parents
 * and, through the slot, the editor. A drop changes only the general ids the slots hold, while the
 * dragged object settles back where it sat. Ids move only when there is a slot, an editor and an
 * editable troop.
 */
#include "features/clan_fight/formation/clan_fight_embattle_general_item.h"

#include <glm/vec3.hpp>

#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::clan_fight {

// ---- The placed general ----

Ref<ClanFightEmbattleSlot> ClanFightEmbattleGeneralItem::Cell() {
  return Object().GetComponentInParent<ClanFightEmbattleSlot>();
}

void ClanFightEmbattleGeneralItem::UpdateGeneral(int32_t generalId) {
  mGeneralId = generalId;
  card.Show(*this, generalId);
}

void EnableCollider(const Ref<core::IVTRefData>& table, int id, engine::SceneObject& object,
                    bool enable) {
  if (table && table->Exist(id)) {
    ui::VTRefDataExtension::SetBoxColliderEnable(*table, id, enable);
  } else if (Ref<engine::BoxCollider> box = object.GetComponent<engine::BoxCollider>()) {
    box->SetEnabled(enable);
  }
}

void ClanFightEmbattleGeneralItem::SetEnable(bool enable) {
  EnableCollider(RefData(), Collider, Object(), enable);
}

bool ClanFightEmbattleGeneralItem::CanEdit() {
  Ref<ClanFightEmbattleSlot> cell = Cell();
  Ref<IClanFightEmbattleEditor> editor = cell ? cell->Parent : nullptr;
  return editor && editor->IsCanEdit();
}

void ClanFightEmbattleGeneralItem::Swap(ClanFightEmbattleSlot& target) {
  // The id is passed by value, which matters because MoveToSlot clears the own slot first, and
  // that can redraw this very item with 0 before the target receives the general.
  Ref<ClanFightEmbattleSlot> own = Cell();
  // A drop on the own slot changes nothing.
  MoveToSlot(own.Get(), target, GeneralId(), own && own.Get() != &target && CanEdit());
}

void ClanFightEmbattleGeneralItem::Swap(ClanFightEmbattleGeneralItem& other) {
  Ref<ClanFightEmbattleSlot> own = Cell();
  Ref<ClanFightEmbattleSlot> theirs = other.Cell();
  if (!own || !theirs || own == theirs || !CanEdit()) return;
  // Both ids are read before either slot is written: with 7 here and 9 there, the slots end up
  // holding 9 and 7.
  TradeSlots(*own, *theirs, own->GeneralId(), theirs->GeneralId());
}

void ClanFightEmbattleGeneralItem::DoDragTween(bool forward) {
  const glm::vec3 lifted{DragScale, DragScale, 1};
  // The starting scale is set outright, so a lift runs from 1 to 1.2 and a drop from 1.2 to 1,
  // even for a general who was not being carried.
  GetTransform().SetLocalScale(forward ? glm::vec3(1) : lifted);
  ui::TweenScale::Begin(Object(), forward ? kLiftSeconds : kDropSeconds,
                        forward ? lifted : glm::vec3(1));
}

void ClanFightEmbattleGeneralItem::OnFunction() {
  Ref<ClanFightEmbattleSlot> cell = Cell();
  if (!cell || GeneralId() <= 0) return;
  cell->_OnFunction(ClanFightEmbattleCellItem::GeneralKey);
}

// ---- Its drag ----

Ref<ClanFightEmbattleGeneralItem> ClanFightEmbattleDragDropItem::Self() {
  if (!_self) _self = Object().GetComponent<ClanFightEmbattleGeneralItem>();
  return _self;
}

void ClanFightEmbattleDragDropItem::OnClick() {
  UIDragDropItem::OnClick();
  if (isDragging()) return;
  if (Ref<ClanFightEmbattleGeneralItem> general = Self()) general->OnFunction();
}

void ClanFightEmbattleDragDropItem::OnDragDropStart() {
  // Only the first drag records the place; later drags reuse it, so one that begins while the
  // general is out of place cannot shift his home.
  if (!homeKept_) home_ = GetTransform().LocalPosition();
  homeKept_ = true;
  UIDragDropItem::OnDragDropStart();
  if (Ref<ClanFightEmbattleGeneralItem> general = Self()) general->DoDragTween(true);
}

void ClanFightEmbattleDragDropItem::OnDragDropRelease(const Ref<engine::SceneObject>& surface) {
  UIDragDropItem::OnDragDropRelease(surface);
  Ref<ClanFightEmbattleGeneralItem> general = Self();
  if (!general || !surface) return;
  // Another general beneath is a trade of places; a slot beneath takes the general.
  if (Ref<ClanFightEmbattleGeneralItem> other =
          surface->GetComponent<ClanFightEmbattleGeneralItem>();
      other && other != general) {
    general->Swap(*other);
    general->DoDragTween(false);
    other->DoDragTween(false);
    return;
  }
  // A general dropped on himself also gets here: his own slot is found, Swap changes nothing and
  // the tween just shrinks him back.
  if (Ref<ClanFightEmbattleSlot> cell = surface->GetComponentInParent<ClanFightEmbattleSlot>()) {
    general->Swap(*cell);
    general->DoDragTween(false);
  }
}

void ClanFightEmbattleDragDropItem::OnDragDropEnd(const Ref<engine::SceneObject>& surface) {
  UIDragDropItem::OnDragDropEnd(surface);
  // The place is restored whatever the drop did, including a drop on nothing, for which the
  // release starts no tween.
  if (homeKept_) GetTransform().SetLocalPosition(home_);
  ui::TweenScale::Begin(Object(), ClanFightEmbattleGeneralItem::kDropSeconds, glm::vec3(1));
}

}  // namespace vt::clan_fight
