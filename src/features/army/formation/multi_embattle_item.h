#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/toolkit/controls/ui_drag_drop_item.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::army {

class MultiEmbattleCellItem;

// One troop row of the multi-team dialogs: its generals, either as a list or as slot → general
// (0 an empty slot), with the troop's limit; it reports every change to its dialog.
class MultiEmbattleItem : public core::VTRefBehaviour {
 public:
  // The slots the dialogs' six cells show; no general goes beyond them.
  static constexpr int kShownSlots = 6;
  static constexpr int kSlotsPerRow = 3;
  static constexpr int kDefaultMaxSum = 5;

  Callback<void(Ref<MultiEmbattleItem>, List<int32_t>)> onUpdate;
  Callback<void(Ref<MultiEmbattleItem>, Map<int32_t, int32_t>)> onUpdateDict;
  Callback<void(Ref<MultiEmbattleItem>)> onSelection;
  Callback<bool(Ref<MultiEmbattleItem>)> onValid;
  Callback<void(int slot, int generalId)> onSetEmbattle;
  int32_t id = 0;
  // List mode: the troop's generals (the opener's own list); null in slot mode.
  List<int32_t> generals;
  // Slot mode: slot → general id (the opener's own map); null in list mode.
  Map<int32_t, int32_t> embattle;
  int32_t maxSum = kDefaultMaxSum;

  bool IsValid();
  // Selects the row as a tap on its button would.
  void OnSelection();
  void Selection();
  int GeneralSum() const;
  int64_t FightOp() const;
  // The summed power of the generals in the troop, whichever form it holds them in.
  int64_t GeneralsPower() const;
  // The slot a new general of the icon's soldier type takes, or -1.
  int GetEmptyEmbattleIndex(const ui::VTGeneralAbstractItem& icon) const;
  int GetEmptyEmbattleIndex(int8_t soldierType) const;
  bool SetEmbattle(int embattleIndex, int generalId, bool onlyRefreshData);
  // List mode: adds the general, or removes him when the troop holds him; false when full.
  bool Set(int generalId);
  bool Contains(int generalId) const;
  // The row's own button selects it.
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The general placed in a cell of the selected troop: his icon, tapped to send him back to the
// pool, or dragged onto another cell.
class MultiEmbattleGeneralItem : public core::VTRefBehaviour {
 public:
  enum Element { IconParent = 1, HitBox = 10, OwnerCell = 20 };
  static constexpr int kIconCard = 100020000;
  static constexpr float kDragScale = 1.2f;

  int32_t GeneralId() const { return mGeneralId; }
  Ref<ui::VTGeneralIconItem> Item() const { return item; }
  Ref<MultiEmbattleCellItem> Cell();

  void UpdateGeneral(int generalId, bool callback);
  void SetEnable(bool enable);
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  void Swap(MultiEmbattleCellItem& cell);
  void Swap(MultiEmbattleGeneralItem& other);
  void DoDragTween(bool forward);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ref<ui::VTGeneralIconItem> item;
  bool loading = false;
  int32_t mGeneralId = 0;
};

// One of the six slot cells of the selected troop.
class MultiEmbattleCellItem : public core::VTRefBehaviour {
 public:
  enum Element { HitBox = 10, GeneralElement = 20 };

  int32_t Index = 0;
  Callback<void(int slot, int generalId)> onSetEmbattle;
  Callback<void(int generalId)> onRevertToGeneralList;

  Ref<MultiEmbattleGeneralItem> General();
  void UpdateGeneral(int generalId, bool callback);
  void SetEnable(bool enable);
  void SetLock(bool isLock);
  bool IsLock() const { return locked; }
  void RevertToGeneralList(int generalId);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  bool locked = false;
};

// Drags a placed general onto an empty cell (a move) or onto another placed general (a swap).
class MultiEmbattleDragDropItem : public ui::UIDragDropItem {
 public:
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void OnDragDropStart() override;
  void OnDragDropRelease(const Ref<engine::SceneObject>& surface) override;
  void OnDragDropEnd(const Ref<engine::SceneObject>& surface) override;

 private:
  Ref<MultiEmbattleGeneralItem> Self();
  Ref<MultiEmbattleGeneralItem> _self;
};

}  // namespace vt::army
