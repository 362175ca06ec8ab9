/*
 * Turns a cost record into a live count on a cell. `Bind` works out which ids or which attribute
 * make up the count, registers for them and shows the first total; the two update methods then
 * carry store changes to the cell and on to the owner's callback. The goods flag set in `Bind`
 * decides which store is listened to, which updates are accepted, what `Clear` unregisters and
 * where a tap leads, so it has to stay unchanged between `Bind` and `Clear`.
 */
#include "ui/framework/components/costs/consumable_listen_item.h"

#include "protocol/general/general_attribute.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/function_manager.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::ui {

using messages::PlayerAttribute;

// `Bind` treats a record that fails this test as a currency, even one of kind 0 whose details are
// absent or name item 0.
bool ConsumableListenItem::IsItemCost(const messages::VTQ_ResourceResponse& record) {
  return record.Type() == 0 && record.ItemDetail() && record.ItemDetail()->ItemId() != 0;
}

bool ConsumableListenItem::AnyToInt64(const std::any& value, int64_t& out) {
  // `any_cast` matches the exact stored type and does not widen, so each width needs its own try.
  // On failure `out` is left untouched.
  if (auto* v = std::any_cast<int32_t>(&value)) return out = *v, true;
  if (auto* v = std::any_cast<int64_t>(&value)) return out = *v, true;
  if (auto* v = std::any_cast<int16_t>(&value)) return out = *v, true;
  // An 8-bit attribute is a signed number: its sign carries over.
  // NOLINTNEXTLINE(bugprone-signed-char-misuse)
  if (auto* v = std::any_cast<int8_t>(&value)) return out = *v, true;
  return false;
}

bool ConsumableListenItem::CurrencyValue(PlayerAttribute attribute, int64_t& value) {
  Ptr<messages::UpdatePlayerAttributeResponse> stored =
      state::PlayerMgr::Instance()->Get(attribute);
  if (!stored) return false;
  // The set flags decide, not the number, so a stored 0 is a real amount and not a missing one.
  if (stored->__isset.attribute_value) return value = stored->Attribute_value(), true;
  if (stored->__isset.attribute_value_long) return value = stored->Attribute_value_long(), true;
  return false;
}

int64_t ConsumableListenItem::CountWithSubstitutes(int32_t itemId, int goodsType,
                                                   std::vector<int32_t>* substitutes,
                                                   int32_t* potential) {
  auto bag = state::PlayerBagMgr::Instance();
  int64_t owned = bag->GetItemNumByK2(itemId);
  std::vector<int32_t> extra;
  if (goodsType == kTokenGoods) {
    extra = {kUniversalToken};
  } else if (goodsType == kWomanTokenGoods) {
    extra = {kUniversalWomanToken};
  } else if (goodsType == kSoulGoods) {
    int32_t generalId = itemId + ItemCellView::kSoulGeneralOffset;
    auto generals = state::GeneralMgr::Instance();
    // When the id is not a known general, no souls are added and `potential` is not written;
    // `Bind` then sees an empty substitute list and treats the cost as a plain item.
    if (generals->IsGeneral(generalId)) {
      // Universal souls stand in by the general's potential: the higher it is, the fewer kinds.
      int32_t p = generals->GetAttributeI32(
          generalId, static_cast<int32_t>(messages::GeneralAttribute::potential));
      if (potential != nullptr) *potential = p;
      // With the step at 10, potential 9 accepts all three universal souls, 10 accepts the middle
      // and high ones, and 11 only the high one.
      if (p < kSoulPotentialStep) {
        extra = {kSoulLow, kSoulMid, kSoulHigh};
      } else if (p == kSoulPotentialStep) {
        extra = {kSoulMid, kSoulHigh};
      } else {
        extra = {kSoulHigh};
      }
    }
  }
  for (int32_t id : extra) owned += bag->GetItemNumByK2(id);
  if (substitutes != nullptr) *substitutes = extra;
  return owned;
}

void ConsumableListenItem::Bind(ItemCellView& cell,
                                const Ptr<messages::VTQ_ResourceResponse>& record) {
  // A binder bound again first stops what it listened to; the owner's callback stays.
  NumberChange callback = std::move(NumberChangeCallBack);
  // `Clear` also empties the callback, which is why it is moved out before and put back after.
  // With a null record the binder then stays unused but keeps its callback.
  Clear();
  NumberChangeCallBack = std::move(callback);
  if (!record) return;
  inUse = true;
  _source = record;
  _uSource = Ref<ItemCellView>(&cell);
  // The record's own amount becomes the need; the cell shows the owned count against it.
  record->SetExtra_num(record->Num());
  cell.SetResponse(record);
  if (IsItemCost(*record)) {
    isGoods = true;
    itemId = record->ItemDetail()->ItemId();
    int goodsType = record->ItemDetail()->SingleGoodsType();
    std::vector<int32_t> substitutes;
    int64_t owned = CountWithSubstitutes(itemId, goodsType, &substitutes, &generalTrait);
    isToken = goodsType == kTokenGoods;
    isWomanToken = goodsType == kWomanTokenGoods;
    // Only a soul cost with substitutes needs the summed recount; without them the item's own
    // count is enough.
    isGeneralSoul = goodsType == kSoulGoods && !substitutes.empty();
    listenedItems = {itemId};
    listenedItems.insert(listenedItems.end(), substitutes.begin(), substitutes.end());
    auto bag = state::PlayerBagMgr::Instance();
    for (int32_t id : listenedItems) bag->Register(this, id, false);
    cell.SetItemNum(owned);
  } else {
    int32_t id = ItemCellView::CurrencyAttribute(record->Type());
    if (id != 0) {
      attribute = state::PlayerMgr::GetAttributeType(id);
      int64_t value = 0;
      if (CurrencyValue(attribute, value)) cell.SetItemNum(value);
      state::PlayerMgr::Instance()->Register(this, attribute, false);
    }
  }
  // Sent even when no currency value was found, so the owner hears of each binding once, with the
  // flag false.
  if (NumberChangeCallBack) NumberChangeCallBack(cell, false);
}

void ConsumableListenItem::Clear() {
  // The registrations are undone first, because the fields reset below say what they were. A
  // second call finds `inUse` false and unregisters nothing.
  if (inUse) {
    if (isGoods) {
      if (state::PlayerBagMgr::HasInstance()) {
        auto bag = state::PlayerBagMgr::Instance();
        for (int32_t id : listenedItems) bag->Unregister(this, id);
      }
    } else if (static_cast<int32_t>(attribute) != 0 && state::PlayerMgr::HasInstance()) {
      state::PlayerMgr::Instance()->Unregister(this, attribute);
    }
  }
  _source = nullptr;
  _uSource = nullptr;
  NumberChangeCallBack = nullptr;
  inUse = false;
  isGoods = false;
  attribute = static_cast<PlayerAttribute>(0);
  generalTrait = 0;
  isToken = false;
  isWomanToken = false;
  isGeneralSoul = false;
  itemId = 0;
  listenedItems.clear();
}

// Example: a token cost with 5 of its own and 3 universal tokens shows 8. When the universal count
// changes to 4, the sum is 5 from the bag plus the reported 4, so 9.
void ConsumableListenItem::Recount(int32_t changedId, int32_t changedCount) {
  if (!_uSource) return;
  // The changed id counts as the store reports it; the others as the store holds them.
  auto bag = state::PlayerBagMgr::Instance();
  int64_t owned = 0;
  for (int32_t id : listenedItems)
    owned += id == changedId ? changedCount : bag->GetItemNumByK2(id);
  _uSource->SetItemNum(owned);
}

void ConsumableListenItem::UpdatePackageNum(int32_t itemNum, int32_t changedId,
                                            const Ptr<messages::VTQ_BagResponse>&) {
  if (!inUse || !isGoods || !_uSource) return;
  // With substitutes the reported number is only one part of the total, so writing it straight to
  // the cell would drop the others.
  if (isToken || isWomanToken || isGeneralSoul) {
    Recount(changedId, itemNum);
  } else if (changedId == itemId) {
    _uSource->SetItemNum(itemNum);
  } else {
    return;
  }
  if (NumberChangeCallBack && _uSource) NumberChangeCallBack(*_uSource, true);
}

void ConsumableListenItem::UpdatePlayerAttribute(const std::any& val, PlayerAttribute attributeType,
                                                 state::AttributeValueType) {
  if (!inUse || isGoods || attributeType != attribute || !_uSource) return;
  int64_t value = 0;
  // An unreadable value changes nothing and is not reported to the owner.
  if (!AnyToInt64(val, value)) return;
  _uSource->SetItemNum(value);
  if (NumberChangeCallBack && _uSource) NumberChangeCallBack(*_uSource, true);
}

void ConsumableListenItem::OnFunction(ItemCellView& cell) {
  if (!ItemCellView::CanClickCostItem(cell) || !_source) return;
  if (isGoods) {
    if (auto finder = FindComponentService<IItemSourceFinder>()) {
      // The finder is given the amount the cell requires along with the record.
      finder->OpenFindView(_source, cell.ItemNumReq());
    }
    return;
  }
  state::FunctionManager::Instance()->OnAddVirtualMoney(static_cast<int32_t>(attribute));
}

}  // namespace vt::ui
