/*
 * Shows costs in item cells and keeps their owned counts current. A single record goes through a
 * `ConsumableListenItem`, which does the counting and listening; a list is paired with the
 * template's cells by position and registered with the stores here directly. For a list, a store
 * update finds its cell by item id or attribute, changes the count and has the needs checked
 * again, so the screen's callback hears the result after the fill and after each matching update.
 */
#include "ui/framework/components/costs/consumable_item.h"

#include "engine/describe/component_registry.h"
#include "protocol/item/item_detail.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::ui {

using messages::PlayerAttribute;

void ConsumableItem::_OnInit() {
  VTRefThriftBehaviour::_OnInit();
  // A new record replaces the old binding and everything it listened to.
  binding.Clear();
  const Ptr<messages::VTQ_ResourceResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  Ref<ItemCellView> cell = table->GetEngineElement<ItemCellView>(CellElement);
  if (!cell) return;
  // Set after `Clear`, which drops it, and before `Bind`, which reports the first count through
  // it; set later, that first report would be lost. The outer callback is looked up at each
  // change, so one given after init is heard from then on.
  binding.NumberChangeCallBack = [self = Ref<ConsumableItem>(this)](ItemCellView& changed, bool) {
    if (self && self->NumberChangeCallBack) self->NumberChangeCallBack(Ref<ItemCellView>(&changed));
  };
  binding.Bind(*cell, record);
}

void ConsumableItem::_OnFunction(int keyEvent) {
  if (keyEvent != FindKey || !binding.Using() || !binding.Cell()) return;
  binding.OnFunction(*binding.Cell());
}

void ConsumableItem::_OnDestroy() {
  VTRefThriftBehaviour::_OnDestroy();
  binding.Clear();
}

void ConsumableItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConsumableItem>();
}

// The list over a template's own cells. -----------------------------------------------------

namespace {
template <class K>
void Put(std::vector<std::pair<K, Ref<ItemCellView>>>& table, K key, Ref<ItemCellView> cell) {
  for (auto& entry : table) {
    if (entry.first == key) {
      entry.second = cell;
      return;
    }
  }
  table.emplace_back(key, cell);
}
}  // namespace

void Consumables::SetData(const List<Ptr<messages::VTQ_ResourceResponse>>& records) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !records) return;
  std::vector<Ref<ItemCellView>> cells = table->GetElementList<ItemCellView>();
  auto bag = state::PlayerBagMgr::Instance();
  auto player = state::PlayerMgr::Instance();
  // Records and cells pair by index up to the shorter of the two: five records over three cells
  // fill the first three. A null on either side skips its pair without shifting the rest.
  for (int i = 0; i < records.Count() && i < static_cast<int>(cells.size()); ++i) {
    Ref<ItemCellView> cell = cells[static_cast<size_t>(i)];
    const Ptr<messages::VTQ_ResourceResponse>& record = records[i];
    if (!cell || !record) continue;
    record->SetExtra_num(record->Num());
    cell->SetResponse(record);
    if (ConsumableListenItem::IsItemCost(*record)) {
      int32_t itemId = record->ItemDetail()->ItemId();
      Put(items, itemId, cell);
      cell->SetItemNum(bag->GetItemNumByK2(itemId));
      bag->Register(this, itemId, false);
      continue;
    }
    int32_t id = ItemCellView::CurrencyAttribute(record->Type());
    if (id == 0) continue;
    PlayerAttribute attribute = state::PlayerMgr::GetAttributeType(id);
    Put(attris, attribute, cell);
    int64_t value = 0;
    // An attribute the player store holds no value for is still registered below, so its count can
    // arrive with a later update.
    if (ConsumableListenItem::CurrencyValue(attribute, value)) cell->SetItemNum(value);
    player->Register(this, attribute, false);
  }
  checkNum();
}

// The first short cell settles the answer as false. With both tables empty the answer is true.
void Consumables::checkNum() {
  for (auto& [id, cell] : items) {
    if (cell && cell->IsLess()) return callback(false);
  }
  for (auto& [attribute, cell] : attris) {
    if (cell && cell->IsLess()) return callback(false);
  }
  callback(true);
}

void Consumables::UpdatePackageNum(int32_t itemNum, int32_t itemId,
                                   const Ptr<messages::VTQ_BagResponse>&) {
  for (auto& [id, cell] : items) {
    if (id != itemId) continue;
    if (cell) cell->SetItemNum(itemNum);
    return checkNum();
  }
}

void Consumables::UpdatePlayerAttribute(const std::any& val, PlayerAttribute attributeType,
                                        state::AttributeValueType) {
  for (auto& [attribute, cell] : attris) {
    if (attribute != attributeType) continue;
    int64_t value = 0;
    // A value of an unreadable type leaves the count as it was, yet the needs are still checked.
    if (cell && ConsumableListenItem::AnyToInt64(val, value)) cell->SetItemNum(value);
    return checkNum();
  }
}

void Consumables::_OnDestroy() {
  VTRefBehaviour::_OnDestroy();
  // The table keys are the ids and attributes `SetData` registered under. A store that no longer
  // exists is skipped.
  if (state::PlayerBagMgr::HasInstance()) {
    for (auto& [id, cell] : items) state::PlayerBagMgr::Instance()->Unregister(this, id);
  }
  if (state::PlayerMgr::HasInstance()) {
    for (auto& [attribute, cell] : attris)
      state::PlayerMgr::Instance()->Unregister(this, attribute);
  }
}

void Consumables::Describe(engine::ComponentRegistry& registry) {
  registry.Register<Consumables>();
}

}  // namespace vt::ui
