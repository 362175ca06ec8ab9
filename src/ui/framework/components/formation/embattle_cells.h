#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general.h"
#include "ui/toolkit/controls/ui_drag_drop_item.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class VTGeneralIconItem;
class EmbattleGeneralItem;

// One position of the formation editor's grid: a lock behind a player level, the slot it holds,
// and a flag text on a general fixed in place.
class EmbattleCellItem : public core::VTRefBehaviour {
 public:
  enum Element { TextLabel = 1, BackSprite = 3, Collider = 10, SlotElement = 20 };
  static constexpr int kLockText = 21702;

  int32_t Index = 0;
  bool IsLock() const { return _isLock; }
  void SetLockState(bool isLock, int needLevel);
  bool Contains();
  void DoAction(const std::function<void(EmbattleGeneralItem&)>& action);
  void AddGeneral(const Ptr<messages::VTQ_GeneralResponse>& record,
                  Callback<void(Ref<VTGeneralIconItem>)> callback);
  void SetGeneral(VTGeneralIconItem& card, bool callback);
  void RemoveGeneral(bool callback);
  void RevertGeneral(const std::function<void(VTGeneralIconItem&)>& action);
  void SetEnable(bool enable);
  void CanEditing(bool enable);
  void AddFlag(const std::vector<int32_t>& siteLockGenerals, const std::string& flagText);
  Ref<EmbattleGeneralItem> Slot();

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowLockText(bool show);

  bool _isLock = false;
};

// The slot of a position: at most one general icon card, which a tap takes out of the formation.
class EmbattleGeneralItem : public core::VTRefBehaviour {
 public:
  enum Element { CardParent = 1, Collider = 10, OwnerCell = 20 };
  static constexpr float DragScale = 1.2f;
  static constexpr int kIconCard = 100020000;
  static constexpr int kChildIconCard = 100020001;

  Ref<VTGeneralIconItem> Item() const { return item; }
  Callback<void(Ref<VTGeneralIconItem>)> onClick;
  Callback<void(Ref<EmbattleGeneralItem>)> onChange;

  void AddGeneral(const Ptr<messages::VTQ_GeneralResponse>& record,
                  Callback<void(Ref<VTGeneralIconItem>)> callback);
  void SetGeneral(VTGeneralIconItem& card, bool callback);
  void RemoveGeneral(bool callback);
  void SetEnable(bool enable);
  void Swap(EmbattleCellItem& cell);
  void Swap(EmbattleGeneralItem& other);
  void DoDragTween(bool forward);
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  Ref<EmbattleCellItem> Cell();

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Take(VTGeneralIconItem& card);
  Ref<VTGeneralIconItem> item;
  bool loading = false;
};

// Drags a slot's card onto a free cell or onto another slot.
class EmbattleDragDropItem : public UIDragDropItem {
 public:
  static void Describe(engine::ComponentRegistry& registry);
  // The drop on `surface`, the collider under the finger: an empty open cell's hit box takes
  // the general, another placed general trades places with him, anything else changes nothing.
  void OnDragDropRelease(const Ref<engine::SceneObject>& surface) override;

 protected:
  void OnDragDropStart() override;
  void OnDragDropEnd(const Ref<engine::SceneObject>& surface) override;

 private:
  Ref<EmbattleGeneralItem> Self();
  Ref<EmbattleGeneralItem> _self;
};

}  // namespace vt::ui
