/*
 * Runs the screen where a player packs an escort's goods and fills troop slots, the list for
 * picking a troop, and the screen that takes a reward. The goods screen listens for two game
 * events and asks the server for its data; the player's own record then supplies both the goods
 * and the troop slots. Tapping an empty slot opens the picker, whose choice comes back through a
 * callback; placing or removing a troop sends the whole slot arrangement. The position of a troop
 * in the screen's list equals the index held by its slot item, and edits rely on that match.
 * Setting out is only requested here: the screen closes when the state event reports the run under
 * way.
 */
#include "features/world_map/escort/escort_pack_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/world_map/escort/escort_cells.h"
#include "features/world_map/escort/escort_ctrl.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::world_map {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::VTQ_EscortTroops;
namespace Events = app::GameEventConst;
using Troop = Ptr<VTQ_EscortTroops>;

constexpr int32_t kTroopRangeText = 26001;
constexpr int32_t kGoodsTimeText = 26002;
constexpr int32_t kSlotLabels = 26011;
constexpr int32_t kWagonScales = 26017;
constexpr int32_t kPerMille = 1000;
constexpr int32_t kSecondsPerMinute = 60;

// An element missing from the table is skipped, so one item class can serve both the slot layout
// and the picker's row layout, which need not hold the same parts.
void ShowPart(core::IVTRefData& table, int element, bool visible) {
  if (table.Exist(element)) BaseExt::SetVisible(table, element, visible);
}

void SayPart(core::IVTRefData& table, int element, const std::string& text) {
  if (table.Exist(element)) Ext::SetText(table, element, text);
}

}  // namespace

// A troop slot. ------------------------------------------------------------------------------

void EscortPackTroopItem::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A null troop means an empty slot: the name, power and portrait are hidden and the slot label
  // takes their place.
  const Troop& troop = VTThriftData();
  ShowPart(*table, NameLabel, troop != nullptr);
  ShowPart(*table, PowerLabel, troop != nullptr);
  ShowPart(*table, Portrait, troop != nullptr);
  ShowPart(*table, SlotLabel, troop == nullptr);
  if (table->Exist(SlotButton)) {
    const std::string sprite = std::to_string(troop ? kFilledSlotSprite : kEmptySlotSprite);
    Ext::SetButtonState(*table, SlotButton, ui::VTUITriggerState::Normal);
    Ext::SetSpriteName(*table, SlotButton, sprite);
    Ext::SetButtonSprite(*table, SlotButton, sprite);
  }
  if (!troop) {
    // The label tells slots below the goods' minimum from those above it: with Min 2, slots 0 and
    // 1 take entry 0 of the list, and slot 2 onward takes entry 1.
    SayPart(*table, SlotLabel,
            ui::components::Consts().GetStringListValue(kSlotLabels, Index < Min ? 0 : 1).Str());
    return;
  }
  SayPart(*table, NameLabel, troop->TroopsName().Str());
  SayPart(*table, PowerLabel, app::Utils::GetValString(troop->Fighting_long(), kShortenPower));
  if (table->Exist(Portrait)) Ext::SetGeneralSpriteIcon(*table, Portrait, troop->Icon(), true);
}

// Marks a picker row whose troop already sits in a slot. Such a row stays visible but its collider
// is switched off, so it takes no taps; passing false restores both. Layouts without the toggle
// are left alone.
void EscortPackTroopItem::SetIsSelected(bool selected) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(UsedToggle)) return;
  Ext::SetToggleValue(*table, UsedToggle, selected, true);
  Ext::SetButtonState(
      *table, UsedToggle,
      selected ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  Ext::SetBoxColliderEnable(*table, UsedToggle, !selected);
}

// The two keys treat a filled item differently. SlotKey empties a filled slot or asks for a troop
// for an empty one, while PickKey reports the troop of a filled item through onAdd, which the
// picker uses as its choice callback.
void EscortPackTroopItem::_OnFunction(int keyEvent) {
  Ref<EscortPackTroopItem> self(this);
  switch (keyEvent) {
    case SlotKey:
      if (IsFilled()) {
        if (onRemove) onRemove(self);
      } else if (onAdd) {
        onAdd(self);
      }
      return;
    case PickKey:
      if (IsFilled() && onAdd) onAdd(self);
      return;
    default: return;
  }
}

void EscortPackTroopItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EscortPackTroopItem>();
}

// The goods screen. --------------------------------------------------------------------------

void EscortPackView::_OnStart() {
  VTSceneViewer::_OnStart();
  listening = true;
  // Both handlers are in place before the Packing request goes out, so an answer that arrives as
  // an event cannot be missed.
  app::GameEventManager::Instance()->Register(Events::Escort_Update_SelfPlayer,
                                              Bind(this, &EscortPackView::OnSelfPlayer));
  app::GameEventManager::Instance()->Register(Events::Escort_Update_State,
                                              Bind(this, &EscortPackView::OnState));
  SendEscort(EscortReq::Packing);
}

void EscortPackView::_OnDestroy() {
  // The flag keeps the handlers from being unregistered twice, and the HasInstance check covers a
  // shutdown in which the event manager has gone first.
  if (listening && app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(Events::Escort_Update_SelfPlayer,
                                                  Bind(this, &EscortPackView::OnSelfPlayer));
    app::GameEventManager::Instance()->UnRegister(Events::Escort_Update_State,
                                                  Bind(this, &EscortPackView::OnState));
  }
  listening = false;
  VTSceneViewer::_OnDestroy();
}

Ptr<app::OutEventParam> EscortPackView::OnSelfPlayer(const Ptr<app::InputEventParam>& param) {
  // An event without a record leaves the shown data as it is.
  if (auto own = param ? param->GetParam<Ptr<messages::VTQ_PlayerEscortTroops>>(0) : nullptr) {
    SetVTThriftData(own);
  }
  return nullptr;
}

Ptr<app::OutEventParam> EscortPackView::OnState(const Ptr<app::InputEventParam>& param) {
  // The run has set out: the goods are packed, and the map shows the caravan on its way.
  if (param && param->GetParam<int32_t>(0) == static_cast<int32_t>(EscortStateValue::Escorting)) {
    OnBack();
  }
  return nullptr;
}

void EscortPackView::_OnInit() {
  const auto& record = VTThriftData();
  if (!record || !record->Goods()) return;
  // The goods part is redrawn only when the record carries that field, whereas the troop slots
  // below are rebuilt regardless.
  if (record->__isset.goods) UpdateGoods();
  // The slots are the record's troops followed by nulls up to the maximum: three troops with a
  // maximum of 5 give five entries, the last two empty. A negative maximum counts as 0, and a list
  // longer than the maximum is not cut.
  const int32_t most = std::max(0, record->Goods()->TroopdsMaxNum());
  troops.clear();
  if (auto given = record->EscortTroops()) {
    for (const Troop& troop : given) troops.push_back(troop);
  }
  while (static_cast<int32_t>(troops.size()) < most) troops.push_back(nullptr);
  UpdateTroops();
}

void EscortPackView::UpdateGoods() {
  Ref<core::IVTRefData> table = RefData();
  const auto& goods = VTThriftData() ? VTThriftData()->Goods() : nullptr;
  if (!table || !goods) return;
  for (int k = 0; k < kWagons; ++k) {
    if (table->Exist(FirstWagon + k)) Ext::SetSpriteName(*table, FirstWagon + k, goods->Icon());
  }
  // Whole minutes: a run of 3599 seconds is 59 minutes.
  SayPart(
      *table, GoodsTime,
      ui::components::ConstFormat(kGoodsTimeText, Divide(goods->SurplusTime(), kSecondsPerMinute)));
  SayPart(*table, Points, std::to_string(goods->Integral()));
  SayPart(
      *table, TroopRange,
      ui::components::ConstFormat(kTroopRangeText, goods->TroopdsMinNum(), goods->TroopdsMaxNum()));
  // The cost needs both the field's set flag and a non-null value; otherwise the NoCost part is
  // shown in place of the mount.
  const bool hasCost = goods->__isset.resource && goods->Resource();
  ShowPart(*table, NoCost, !hasCost);
  ShowPart(*table, CostMount, hasCost);
  if (hasCost) {
    if (costControl) {
      costControl->Build(goods->Resource());
    } else if (!loadingCost && table->Exist(CostMount)) {
      // The cost control loads asynchronously, so this flag stops a second update from starting
      // another load while the first is pending.
      loadingCost = true;
      ui::ViewUtils::LoadConsumable(
          Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
          [self = Ref<EscortPackView>(this)](const Ref<ui::ConsumablePrefabControl>& cells) {
            if (!self) return;
            // Clearing the flag even when no control came back lets a later update try again. The
            // record is read afresh below because it may have changed during the load.
            self->loadingCost = false;
            self->costControl = cells;
            const auto& record = self->VTThriftData();
            if (cells && record && record->Goods() && record->Goods()->Resource()) {
              cells->Build(record->Goods()->Resource());
            }
          });
    }
  }
  BindGoodsItems(*this, ItemList, ItemTemplate, goodsItems, goods->ItemResource());
}

void EscortPackView::UpdateTroops() {
  // Resets to a single wagon while the slots are rebuilt; the real count follows in the closing
  // callback. A count of 0 leaves oldTroopNum alone, so rebuilding with the same number of troops
  // does not replay the grow effect.
  UpdateTroopNumImpl(0);
  cacheTroops.Clear();
  const int32_t least =
      VTThriftData() && VTThriftData()->Goods() ? VTThriftData()->Goods()->TroopdsMinNum() : 0;
  List<Troop> slots = List<Troop>::Make();
  for (const Troop& troop : troops) slots.Add(troop);
  int32_t index = 0;
  Ext::UpdateListRef<EscortPackTroopItem, Troop>(
      *this, SlotList, SlotTemplate, troopItems, slots,
      [this, least, &index](EscortPackTroopItem& slot, const Troop& troop) {
        // Min and Index go in before the troop because the item's _OnInit reads them for an empty
        // slot's label. Index is also the position in troops that OnPicked and OnRemoveTroop write
        // to.
        slot.Min = least;
        slot.Index = index++;
        slot.onAdd = Bind(this, &EscortPackView::OnAddTroop);
        slot.onRemove = Bind(this, &EscortPackView::OnRemoveTroop);
        slot.SetVTThriftData(troop);
        if (troop) cacheTroops.Add(troop->Id());
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(SlotList)) {
          Ext::Reposition(*table, SlotList);
        }
        UpdateTroopNum();
      });
}

void EscortPackView::UpdateTroopNum() {
  int32_t filled = 0;
  for (const Ref<EscortPackTroopItem>& slot : troopItems) {
    // Inactive items are skipped, so a list item that is no longer shown cannot add to the count.
    if (slot && slot->Object().ActiveSelf() && slot->IsFilled()) ++filled;
  }
  UpdateTroopNumImpl(filled);
}

void EscortPackView::UpdateTroopNumImpl(int32_t filled) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // At least one wagon is shown: 0 or 1 troops give one wagon, 4 troops give four. A count above
  // kWagons leaves the wagons' visibility unchanged.
  const int32_t wagons = filled < 2 ? 1 : filled;
  if (wagons <= kWagons) {
    for (int k = 0; k < kWagons; ++k) ShowPart(*table, FirstWagon + k, k < wagons);
  }
  // The effect plays when two or more troops are placed and the count differs from the last one
  // remembered. Going from 3 to 1 and back to 3 does not play it, since 1 is never stored.
  if (filled > 1 && wagons != oldTroopNum) {
    oldTroopNum = wagons;
    if (table->Exist(GrowEffect)) {
      BaseExt::SetVisible(*table, GrowEffect, true);
      Ext::StartAnimation(*table, GrowEffect, false, true);
      const float linger = std::max(0.0f, table->GetElement<float>(GrowEffectSeconds));
      StartCoroutineWaitForSeconds(linger, [self = Ref<EscortPackView>(this)] {
        // The screen may have been closed during the wait, so both it and its table are checked
        // again before the effect is hidden.
        if (!self) return;
        if (Ref<core::IVTRefData> parts = self->RefData(); parts && parts->Exist(GrowEffect)) {
          BaseExt::SetVisible(*parts, GrowEffect, false);
        }
      });
    }
  }
  if (table->Exist(WagonNode)) {
    Ext::Reposition(*table, WagonNode);
    // The configured scale is in thousandths: 850 gives 0.85 in width and height, and 1000 gives
    // full size.
    const int32_t perMille =
        ui::components::Consts().GetI32DictValue(kWagonScales, wagons, kPerMille);
    const float scale = static_cast<float>(perMille) / static_cast<float>(kPerMille);
    BaseExt::SetScale(*table, WagonNode, {scale, scale, 1.0f});
  }
}

void EscortPackView::OnAddTroop(Ref<EscortPackTroopItem> slot) {
  if (!slot) return;
  // With no troops of their own there is nothing to pick, so the player is sent to the formation
  // instead.
  if (EscortCtrl::Instance()->SelfTroops().Empty()) return EscortCtrl::Instance()->OnEmbattle();
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      EscortTroopsView::kSceneId, Bind(this, [this, slot](Ref<ui::IVTSceneViewer> view) {
        auto picker = RefCast<EscortTroopsView>(view);
        if (!picker) return;
        // Selected must be set before Fill, which reads it to mark the troops already placed. The
        // tapped slot travels in the callback, so the choice lands in the slot that opened the
        // picker.
        picker->Selected = cacheTroops;
        picker->onSelect =
            Bind(this, [this, slot](Troop troop) { OnPicked(slot, std::move(troop)); });
        picker->Fill();
      }));
}

void EscortPackView::OnPicked(Ref<EscortPackTroopItem> slot, Troop troop) {
  if (!slot || !troop) return;
  // The choice is written to the screen's own list as well as to the item, because UpdateTroops
  // builds the items from that list.
  if (slot->Index >= 0 && slot->Index < static_cast<int32_t>(troops.size())) {
    troops[static_cast<size_t>(slot->Index)] = troop;
  }
  slot->SetVTThriftData(troop);
  SendTroopList();
}

void EscortPackView::OnRemoveTroop(Ref<EscortPackTroopItem> slot) {
  if (!slot) return;
  if (slot->Index >= 0 && slot->Index < static_cast<int32_t>(troops.size())) {
    troops[static_cast<size_t>(slot->Index)] = nullptr;
  }
  slot->SetVTThriftData(nullptr);
  SendTroopList();
}

// Sends the full arrangement rather than the single change, as slot index to troop id with 0 for
// an empty slot: troop 7, a gap and troop 9 become 0:7, 1:0, 2:9. The same pass rebuilds
// cacheTroops, which tells the picker what is taken.
void EscortPackView::SendTroopList() {
  UpdateTroopNum();
  Map<int32_t, int32_t> chosen = Map<int32_t, int32_t>::Make();
  cacheTroops.Clear();
  for (const Ref<EscortPackTroopItem>& slot : troopItems) {
    if (!slot || !slot->Object().ActiveSelf()) continue;
    const int32_t id = slot->IsFilled() ? slot->VTThriftData()->Id() : 0;
    chosen.Set(slot->Index, id);
    if (id != 0) cacheTroops.Add(id);
  }
  net::RequestFactory::SendVTQ_PlayerEscortRequest(static_cast<int8_t>(EscortReq::PackSlot), 0,
                                                   nullptr, chosen, 0, 0);
}

void EscortPackView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case RefreshKey: OnBack(); return EscortCtrl::Instance()->OnOtherGoods();
    case StartKey: {
      const auto& record = VTThriftData();
      if (!record || !record->Goods()) return;
      // Compares the number of troops the player owns with the goods' minimum: with a minimum of
      // 3, owning two leads to the formation and owning three sends SetOut. The screen stays open
      // after sending, until OnState hears that the run has begun.
      if (EscortCtrl::Instance()->SelfTroops().Count() < record->Goods()->TroopdsMinNum()) {
        return EscortCtrl::Instance()->OnEmbattle();
      }
      return SendEscort(EscortReq::SetOut);
    }
    case BetterKey: return SendEscort(EscortReq::BetterGoods);
    case CloseKey: return OnBack();
    default: return;
  }
}

void EscortPackView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EscortPackView>(ui::DescribeScreen<EscortPackView>);
  EscortPackTroopItem::Describe(registry);
}

// The troop picker. --------------------------------------------------------------------------

void EscortTroopsView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  Fill();
}

// Runs at start and again when the goods screen has handed over Selected and onSelect, so it must
// cope with both being unset; without a set, no row is marked.
void EscortTroopsView::Fill() {
  List<Troop> owned = List<Troop>::Make();
  for (const auto& [id, troop] : EscortCtrl::Instance()->SelfTroops()) owned.Add(troop);
  Ext::UpdateListRef<EscortPackTroopItem, Troop>(
      *this, TroopList, RowTemplate, items, owned,
      [this](EscortPackTroopItem& row, const Troop& troop) {
        row.onAdd = Bind(this, &EscortTroopsView::OnPick);
        // With no removal callback, SlotKey on a filled row does nothing, and a troop is chosen
        // through PickKey.
        row.onRemove = nullptr;
        row.SetVTThriftData(troop);
        row.SetIsSelected(troop && Selected && Selected.Contains(troop->Id()));
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TroopList)) {
          Ext::Reposition(*table, TroopList);
        }
      });
}

void EscortTroopsView::OnPick(Ref<EscortPackTroopItem> row) {
  if (!row || !row->VTThriftData()) return;
  // Repeats the check behind the disabled row, so a troop already in a slot is not placed a second
  // time even if a tap gets through.
  if (Selected && Selected.Contains(row->VTThriftData()->Id())) return;
  if (onSelect) onSelect(row->VTThriftData());
  OnBack();
}

void EscortTroopsView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void EscortTroopsView::Describe(engine::ComponentRegistry& registry) {
  // The row item is registered by EscortPackView::Describe, so this screen depends on that call as
  // well.
  registry.Register<EscortTroopsView>(ui::DescribeScreen<EscortTroopsView>);
}

// The gift screen. ---------------------------------------------------------------------------

void EscortGiftView::_OnFunction(int) {
  // One take per opening, however often the player taps while the gift opens.
  if (taking) return;
  taking = true;
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnim)) {
    Ext::StartAnimation(*table, OpenAnim, false, true);
  }
  // The delay leaves time for the opening animation before the reward is requested and the screen
  // closes. If the screen is gone by then, the callback ends without sending the request.
  StartCoroutineWaitForSeconds(kTakeDelay, [self = Ref<EscortGiftView>(this)] {
    if (!self) return;
    SendEscort(EscortReq::CollectReward);
    self->OnBack();
  });
}

void EscortGiftView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EscortGiftView>(ui::DescribeScreen<EscortGiftView>);
}

}  // namespace vt::world_map
