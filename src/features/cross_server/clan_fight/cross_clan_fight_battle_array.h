#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan_fight/formation/clan_fight_battle_array.h"
#include "protocol/clan/clan_fight_troop.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_drag_drop_item.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::cross_server {

class CrossClanFightEmbattleCellItem;

// A formation editor over the clan war's formation store: the player's troops down the left with
// the selected one's figures, its four slots and its leader's soldiers, and the free generals on
// the right, filtered by soldier type. A tap on a free general fills the first empty slot, a drag
// moves or trades placed generals; one key deals the strongest generals over every editable
// troop, and saving sends only the formations that changed.
class CrossClanFightBattleArray : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68212;
  // The clan war's editor's elements, keys and limits: the two editors share one layout.
  using ClanFightArray = clan_fight::ClanFightBattleArray;
  using enum ClanFightArray::Element;
  using enum ClanFightArray::Key;
  static constexpr int FewTroopsShift = 200;
  static constexpr int32_t MaxEmbattleSum = ClanFightArray::MaxEmbattleSum;
  static constexpr int32_t kGeneralCell = ClanFightArray::kGeneralCell;
  static constexpr int32_t kFreeStateSprite = ClanFightArray::kFreeStateSprite;
  static constexpr int8_t kWithdrawReq = ClanFightArray::kWithdrawReq;
  static constexpr int32_t kSomeFilledText = 22712;
  static constexpr int32_t kAllFilledText = 22714;

  Map<int32_t, Ptr<messages::VTQ_GeneralResponse>> validGenerals;
  int32_t SelectTroopId = 0;
  bool mInited = false;
  std::vector<Ref<clan_fight::ClanFightEmbattleMenuItem>> menus;
  std::vector<Ref<ui::VTGeneralIconItem>> generals;
  Ref<clan_fight::ClanFightEmbattleMenuItem> currentMenu;
  uint8_t soliderType = 0;

  const Map<int32_t, Ptr<messages::VTQ_GeneralResponse>>& ValidGenerals();
  void InitMenus();
  void OnSelectMenu(Ref<clan_fight::ClanFightEmbattleMenuItem> item);
  void OnUpdateEmbattleData(Ref<clan_fight::ClanFightEmbattleMenuItem> item);
  Ptr<app::OutEventParam> OnUpdateEmbattles(const Ptr<app::InputEventParam>& param);
  void UpdateLeftEmbattleInfo();
  void UpdateRightGenerals();
  void onClickRightGeneral(Ref<ui::VTGeneralAbstractItem> item);
  void OnUpdateCell(int32_t index, int32_t generalId);
  bool IsCanEdit();
  static bool isInEmbattle(int32_t generalId, const Map<int32_t, int32_t>& embattle);
  void OnSave();
  void OnOneKey();
  void OnUnEmbattle();
  void OnBack() override;
  void _OnFunction(int keyEvent) override;
  // Saved troops by id, then the ones added here from -1 down.
  static bool TroopOrder(int32_t a, int32_t b);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  std::vector<Ref<CrossClanFightEmbattleCellItem>> Slots();
};

// One slot of the selected troop's formation: its general's name and the placed general, the
// empty mark, or the lock of a slot not open yet; an empty slot takes the touches, a filled one
// leaves them to its general.
class CrossClanFightEmbattleCellItem : public core::VTRefBehaviour {
 public:
  enum Element {
    GeneralName = 1,
    LockMark = 2,
    EmptyMark = 4,
    Collider = 10,
    General = 20,
    IndexValue = 100,
  };
  static constexpr int32_t kNameAttribute = 22;

  Callback<void(int32_t, int32_t)> onUpdateCell;
  Ref<CrossClanFightBattleArray> Parent;

  int32_t Index();
  int32_t GeneralId();
  bool Contains() { return GeneralId() != 0; }
  void SetEnable(bool enable);
  void UpdateGeneral(int32_t generalId, bool callback);

  static void Describe(engine::ComponentRegistry& registry);
};

// The general standing in a slot: his portrait, a tap that takes him out, and the swaps a drag
// ends in. Nothing moves while the selected troop cannot be edited.
class CrossClanFightEmbattleGeneralItem : public core::VTRefBehaviour {
 public:
  enum Element { IconParent = 1, Collider = 10, CellElement = 20 };
  static constexpr float kDragScale = 1.2f;
  static constexpr float kGrowSeconds = 0.15f;
  static constexpr float kShrinkSeconds = 0.1f;

  int32_t GeneralId() const { return mGeneralId; }
  Ref<CrossClanFightEmbattleCellItem> Cell();
  void UpdateGeneral(int32_t generalId);
  void SetEnable(bool enable);
  void OnFunction();
  void DoDragTween(bool forward);
  void Swap(CrossClanFightEmbattleCellItem& cell);
  void Swap(CrossClanFightEmbattleGeneralItem& other);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  bool CanEdit();

  int32_t mGeneralId = 0;
};

// The drag of a placed general: it grows while carried, swaps with the slot or general it is
// dropped on, and springs back to its own slot.
class CrossClanFightEmbattleDragDropItem : public ui::UIDragDropItem {
 public:
  static constexpr float kBackSeconds = 0.1f;

  Ref<CrossClanFightEmbattleGeneralItem> Self();
  // A tap without a drag takes the general out.
  void OnClick() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void OnDragDropStart() override;
  void OnDragDropRelease(const Ref<engine::SceneObject>& surface) override;
  void OnDragDropEnd(const Ref<engine::SceneObject>& surface) override;

 private:
  Ref<CrossClanFightEmbattleGeneralItem> _self;
};

// A troop entry of the same design whose total power counts the siege's own formations.
class CrossClanFightEmbattleMenuItem
    : public core::VTRefThriftBehaviour<messages::ClanFightTroopsResponse> {
 public:
  enum Element { NameLabel = 1, SelectButton = 12, StateMark = 13, StateLabel = 14 };
  enum Key { SelectKey = 1 };
  static constexpr int32_t kStateTexts = 22813;
  static constexpr int32_t kFightingCapacity = 31;
  static constexpr int32_t kRateBase = 1000;

  using OnSelectionMenu = Callback<void(Ref<CrossClanFightEmbattleMenuItem>)>;
  using OnUpdateEmbattleData = Callback<void(Ref<CrossClanFightEmbattleMenuItem>)>;

  OnSelectionMenu selectMenu;
  OnUpdateEmbattleData onUpdateEmbattleData;

  int64_t TotalOp() const { return totalOp; }
  bool IsCanEdit() const;
  void OnSelection();
  void UpdateTeamOp();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  Ptr<app::OutEventParam> OnUpdateEmbattle(const Ptr<app::InputEventParam>& param);

  int64_t totalOp = 0;
};

}  // namespace vt::cross_server
