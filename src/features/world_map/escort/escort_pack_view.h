#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/dungeon/escort.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
}  // namespace vt::ui

namespace vt::world_map {

// A troop slot of the goods screen, and a row of the troop picker: the troop's name, power and
// portrait, or the empty slot with what it takes to start.
class EscortPackTroopItem : public core::VTRefThriftBehaviour<messages::VTQ_EscortTroops> {
 public:
  enum Element {
    NameLabel = 1,
    PowerLabel = 2,
    Portrait = 3,
    SlotButton = 4,
    SlotLabel = 5,
    UsedToggle = 6
  };
  enum Key { SlotKey = 1, PickKey = 2 };
  static constexpr int32_t kEmptySlotSprite = 1060010;
  static constexpr int32_t kFilledSlotSprite = 1060020;

  Callback<void(Ref<EscortPackTroopItem>)> onAdd;
  Callback<void(Ref<EscortPackTroopItem>)> onRemove;
  int32_t Min = 0;
  int32_t Index = 0;

  void SetIsSelected(bool selected);
  bool IsFilled() const { return static_cast<bool>(VTThriftData()); }
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

// The goods screen (scene 68114): the goods of the next run, what they pay, and the slots of
// the escort troops chosen to guard them; the start key sets out once enough troops are chosen.
class EscortPackView : public ui::VTSceneViewer<messages::VTQ_PlayerEscortTroops> {
 public:
  static constexpr int kSceneId = 68114;
  enum Element {
    GoodsTime = 2,
    ItemList = 3,
    CostMount = 4,
    Points = 5,
    TroopRange = 6,
    SlotList = 7,
    NoCost = 8,
    WagonNode = 9,
    FirstWagon = 10,
    GrowEffect = 110,
    GrowEffectSeconds = 111,
    ItemTemplate = 99,
    SlotTemplate = 100,
    SetOutButton = 202,
  };
  enum Key { RefreshKey = 1, StartKey = 2, BetterKey = 3, CloseKey = 900 };
  static constexpr int kWagons = 5;

  void _OnFunction(int keyEvent) override;
  void UpdateGoods();
  void UpdateTroops();
  void UpdateTroopNum();
  void UpdateTroopNumImpl(int32_t filled);
  void OnAddTroop(Ref<EscortPackTroopItem> slot);
  void OnRemoveTroop(Ref<EscortPackTroopItem> slot);
  void SendTroopList();

  const std::vector<Ref<EscortPackTroopItem>>& TroopItems() const { return troopItems; }
  const List<int32_t>& CacheTroops() const { return cacheTroops; }
  int32_t OldTroopNum() const { return oldTroopNum; }
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  Ptr<app::OutEventParam> OnSelfPlayer(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnState(const Ptr<app::InputEventParam>& param);
  void OnPicked(Ref<EscortPackTroopItem> slot, Ptr<messages::VTQ_EscortTroops> troop);

  Ref<ui::ConsumablePrefabControl> costControl;
  bool loadingCost = false;
  std::vector<Ref<ui::ItemCellView>> goodsItems;
  std::vector<Ptr<messages::VTQ_EscortTroops>> troops;
  std::vector<Ref<EscortPackTroopItem>> troopItems;
  List<int32_t> cacheTroops = List<int32_t>::Make();
  int32_t oldTroopNum = 0;
  bool listening = false;
};

// The troop picker (scene 6811401): the player's escort troops, those already in a slot shown
// but not pickable.
class EscortTroopsView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6811401;
  enum Element { TroopList = 1, RowTemplate = 100 };
  enum Key { CloseKey = 900 };

  Callback<void(Ptr<messages::VTQ_EscortTroops>)> onSelect;
  List<int32_t> Selected = List<int32_t>::Make();

  void _OnFunction(int keyEvent) override;
  void Fill();
  const std::vector<Ref<EscortPackTroopItem>>& Items() const { return items; }
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  void OnPick(Ref<EscortPackTroopItem> row);
  std::vector<Ref<EscortPackTroopItem>> items;
};

// The gift screen (scene 68119): the arrived caravan's gift, taken with any key.
class EscortGiftView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68119;
  enum Element { TakeButton = 1, OpenAnim = 8 };
  static constexpr float kTakeDelay = 1.033f;

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 private:
  bool taking = false;
};

}  // namespace vt::world_map
