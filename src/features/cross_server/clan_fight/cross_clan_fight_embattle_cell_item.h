#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/clan_fight/formation/embattle_general_card.h"
#include "ui/toolkit/controls/ui_drag_drop_item.h"

namespace vt::data {
class ClanFightEmbattleCell;
}

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::cross_server {

class CrossClanFightBattleArray;
class CrossClanFightEmbattleGeneralItem;

// One of the four slots of the siege editor's selected troop: the name of the general in it, the
// empty mark while it holds nobody, and the general item that shows him and is dragged. An empty
// slot takes the touches; a troop that cannot be edited takes none.
class CrossClanFightEmbattleCellItem : public core::VTRefBehaviour {
 public:
  enum Element {
    GeneralName = 1,
    LockMark = 2,
    EmptyMark = 4,
    Collider = 10,
    General = 20,
    IndexValue = 100
  };
  static constexpr int32_t kNameAttribute = 22;

  // What the editor does when a slot changes its general: (slot number, general id).
  using OnUpdateCell = Callback<void(int32_t index, int32_t generalId)>;

  OnUpdateCell onUpdateCell;
  Ref<CrossClanFightBattleArray> Parent;

  // The slots' table of the constant dictionary (strength rate per slot number), read afresh
  // each time: the dictionary is replaced when a newer one is downloaded.
  static Map<int32_t, Ptr<data::ClanFightEmbattleCell>> Dict();

  int32_t Index();
  int32_t GeneralId();
  bool Contains() { return GeneralId() != 0; }
  void SetEnable(bool enable);
  void UpdateGeneral(int32_t generalId, bool callback);
  Ref<CrossClanFightEmbattleGeneralItem> GeneralItem();

  static void Describe(engine::ComponentRegistry& registry);
};

// The general standing in a slot: his card, made on first need from the shared general card and
// rebound afterwards. A tap takes him out of the slot; dropped on another slot he moves there,
// dropped on another general the two change places.
class CrossClanFightEmbattleGeneralItem : public core::VTRefBehaviour {
 public:
  enum Element { Collider = 10 };
  static constexpr float kCarriedScale = 1.2f;
  static constexpr float kLiftSeconds = 0.15f;
  static constexpr float kSettleSeconds = 0.1f;

  clan_fight::EmbattleGeneralCard card;
  float DragScale = kCarriedScale;

  int32_t GeneralId() const { return mGeneralId; }
  void UpdateGeneral(int32_t generalId);
  void SetEnable(bool enable);
  Ref<CrossClanFightEmbattleCellItem> Cell();
  void OnFunction();
  void DoDragTween(bool forward);
  void Swap(CrossClanFightEmbattleCellItem& cell);
  void Swap(CrossClanFightEmbattleGeneralItem& other);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  bool CanEdit();

  int32_t mGeneralId = 0;
};

// The drag of a placed general: he grows while carried, swaps with the slot or the general he is
// dropped on, and springs back to his place in his slot.
class CrossClanFightEmbattleDragDropItem : public ui::UIDragDropItem {
 public:
  Ref<CrossClanFightEmbattleGeneralItem> Self();
  engine::Transform& Tran() { return GetTransform(); }
  // A tap without a drag is a tap on the placed general.
  void OnClick() override;

  void OnDragDropRelease(const Ref<engine::SceneObject>& surface) override;
  void OnDragDropEnd(const Ref<engine::SceneObject>& surface) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void OnDragDropStart() override;

 private:
  Ref<CrossClanFightEmbattleGeneralItem> _self;
};

}  // namespace vt::cross_server
