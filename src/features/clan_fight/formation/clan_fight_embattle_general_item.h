#pragma once

#include <cstdint>

#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/clan_fight/formation/embattle_general_card.h"
#include "ui/toolkit/controls/ui_drag_drop_item.h"

namespace vt::clan_fight {

class ClanFightEmbattleSlot;

// Turns the collider of element `id` of `table` on or off, or the one on `object` itself when
// the table has no such element.
void EnableCollider(const Ref<core::IVTRefData>& table, int id, engine::SceneObject& object,
                    bool enable);

// The moves of a placed general between the slots of an editor, whatever its slots' class. A
// drop on a slot moves him there, leaving his own slot empty; a slot not open yet (-1) takes
// nobody. Nothing moves while the troop cannot be edited.
template <class Cell>
void MoveToSlot(Cell* own, Cell& target, int32_t general, bool canEdit) {
  if (!own || own == &target || general <= 0 || target.GeneralId() < 0 || !canEdit) return;
  own->UpdateGeneral(0, true);
  target.UpdateGeneral(general, true);
}

// A drop on another placed general: the two change slots.
template <class Cell>
void TradeSlots(Cell& own, Cell& theirs, int32_t mine, int32_t their) {
  if (mine <= 0 || their < 0) return;
  own.UpdateGeneral(their, true);
  theirs.UpdateGeneral(mine, true);
}

// The general placed in a formation slot of either editor, drawn as his general card, as the
// player moves him: dropped on another slot he moves there (and whoever held it leaves the
// formation), dropped on another general the two change places, tapped he leaves his slot. Only
// an editable troop lets him move.
class ClanFightEmbattleGeneralItem : public core::VTRefBehaviour {
 public:
  enum Element { Collider = 10 };
  static constexpr float DragScale = 1.2f;
  // The grow of a picked general and the settle of a dropped one, in seconds.
  static constexpr float kLiftSeconds = 0.15f;
  static constexpr float kDropSeconds = 0.1f;

  // The card, made on the first general the slot shows.
  EmbattleGeneralCard card;

  Ref<ClanFightEmbattleSlot> Cell();
  int32_t GeneralId() const { return mGeneralId; }
  // Shows the slot's value: a general's card, or none for 0 and -1.
  void UpdateGeneral(int32_t generalId);
  // Switches the collider that is dragged and tapped.
  void SetEnable(bool enable);
  void Swap(ClanFightEmbattleSlot& cell);
  void Swap(ClanFightEmbattleGeneralItem& other);
  void DoDragTween(bool forward);
  // The tap: the clan war's slot takes the general out of the edited troop too.
  virtual void OnFunction();

 protected:
  bool CanEdit();

 private:
  int32_t mGeneralId = 0;
};

// The drag of a placed general: it grows while carried, and on release it swaps with the slot
// or the general beneath, then goes back to its place in its own slot, which the editor has
// redrawn.
class ClanFightEmbattleDragDropItem : public ui::UIDragDropItem {
 public:
  Ref<ClanFightEmbattleGeneralItem> Self();
  engine::Transform& Tran() { return GetTransform(); }
  // A tap without a drag takes the general out.
  void OnClick() override;
  void OnDragDropRelease(const Ref<engine::SceneObject>& surface) override;
  void OnDragDropEnd(const Ref<engine::SceneObject>& surface) override;

 protected:
  void OnDragDropStart() override;
  // Fixes where the general goes back to after every drag, in place of where the first drag
  // found him.
  void KeepHome(const glm::dvec3& home) {
    home_ = home;
    homeKept_ = true;
  }

 private:
  Ref<ClanFightEmbattleGeneralItem> _self;
  // Where the general sits in his slot, to go back to after a drag.
  glm::dvec3 home_{0, 0, 0};
  bool homeKept_ = false;
};

}  // namespace vt::clan_fight
