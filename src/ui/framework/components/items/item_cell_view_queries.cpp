// What the player owns of a reward or cost record, whether it is enough, and the part lists of
// cost cells.
#include <map>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/logging/x_logger.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::ui {
namespace {

using components::Consts;
using messages::PlayerAttribute;
using Record = Ptr<messages::VTQ_ResourceResponse>;

// Ids of entries read through Consts() in this file: the first a dictionary, the next two int
// lists, kShortText a format string.
constexpr int kCurrencyAttributes = 100018;
constexpr int kUnclickableCostIcons = 100019;
constexpr int kHaveNeedCurrencyIcons = 100027;
constexpr int kShortText = 50030;
constexpr const char* kNoCheckText = "No Implement Check";

// The list is tested before Contains, so an id that yields no list counts as not holding the
// value. CanClickCostItem then answers true for every cell.
bool ListHolds(int32_t listId, int32_t value) {
  List<int32_t> list = Consts().GetI32List(listId);
  return list && list.Contains(value);
}

// The last step of all four checks. Owning exactly the need passes: 5 of 5 is true, while 4 of 5
// hands the callback the "short" text with the record's name and returns false. The callback may
// be empty; the record may not be null, which CheckSelfResources tests before it dispatches.
bool Compare(int64_t owned, const Record& record, const ItemCellView::FailCallback& callBack) {
  if (owned >= record->Num()) return true;
  if (callBack) callBack(components::ConstFormat(kShortText, record->Resource().Str()), record);
  return false;
}

using Checker = bool (*)(const Record&, const ItemCellView::FailCallback&);
// Keyed by the record's Type(). The map is built on the first call and shared afterwards. A kind
// without an entry here fails in CheckSelfResources with a log line, so a new payable kind needs
// its checker added to this table.
const std::map<int8_t, Checker>& CheckDic() {
  static const std::map<int8_t, Checker> checks = {
      {0, &ItemCellView::GoodsCheck},
      {1, &ItemCellView::MoneyCheck},
      {2, &ItemCellView::GoldCheck},
      {8, &ItemCellView::BookCheck},
  };
  return checks;
}

}  // namespace

// The three lists share 1, 4, 5, 9, 16 and 23. They differ in which two of 6, 7 and 8 they add: 6
// and 7 here, 6 and 8 in the next, 7 and 8 in the last.
const std::vector<int> ItemCellView::BackslashNodeIds = {1, 4, 5, 6, 7, 9, 16, 23};
const std::vector<int> ItemCellView::NoBackslashNodeIds = {1, 4, 5, 6, 8, 9, 16, 23};
const std::vector<int> ItemCellView::UseSixNodeIds = {1, 4, 5, 7, 8, 9, 16, 23};

// The order decides for a record that carries more than one detail: the item detail wins, then the
// Wuqi one, then the weapon one. A record with none of them is a plain resource.
VTQ_ResourceResponseType ItemCellView::GetResourceType(
    const messages::VTQ_ResourceResponse& record) {
  if (record.ItemDetail()) return VTQ_ResourceResponseType::Item;
  if (record.WuqiDetail()) return VTQ_ResourceResponseType::CharacterItem;
  if (record.WeaponDetail()) return VTQ_ResourceResponseType::GeneralItem;
  return VTQ_ResourceResponseType::Resource;
}

int32_t ItemCellView::CurrencyAttribute(int8_t resourceKind) {
  return Consts().GetI32DictValue(kCurrencyAttributes, resourceKind, 0);
}

// The count is asked for by event. The handler must answer before Dispatch returns, because the
// callback writes into a local of this function. With no answer, or an empty one, the result stays
// 0.
int32_t ItemCellView::EquipmentCount(int8_t equipmentType, int32_t equipmentId) {
  int32_t count = 0;
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::GET_EQUIP_ITEM_NUMBER, app::MakeInput(equipmentType, equipmentId),
      Unbound<void(const Ptr<app::OutEventParam>&)>([&count](const Ptr<app::OutEventParam>& out) {
        if (!out) return;
        auto entry = out->GetParam<Ptr<messages::VTQ_WuQiBagResponse>>(0);
        if (entry) count = entry->Num();
      }));
  return count;
}

int64_t ItemCellView::GetVTQ_ResourceNum(const Record& record) {
  if (!record) return 0;
  switch (GetResourceType(*record)) {
    case VTQ_ResourceResponseType::CharacterItem:
      return EquipmentCount(record->WuqiDetail()->Type(), record->WuqiDetail()->Id());
    case VTQ_ResourceResponseType::Item:
      return state::PlayerBagMgr::Instance()->GetItemNumByK2(record->Resource_id());
    case VTQ_ResourceResponseType::Resource: {
      int32_t id = CurrencyAttribute(record->Type());
      PlayerAttribute attribute = state::PlayerMgr::GetAttributeType(id);
      // account_id serves as the mark for "no currency behind this kind", so it ends as 0 and the
      // attribute itself is not read as an amount.
      if (attribute == PlayerAttribute::account_id) return 0;
      auto player = state::PlayerMgr::Instance();
      int64_t value = player->GetAttributeI64(attribute);
      // A currency may be kept as a 64-bit or a 32-bit attribute. A 64-bit value of 0 therefore
      // does not settle it: with 0 there and 300 in the 32-bit one, the result is 300.
      return value != 0 ? value : player->GetAttributeI32(attribute);
    }
    case VTQ_ResourceResponseType::GeneralItem: return 0;
  }
  return 0;
}

// A null record and a kind without a checker both fail without calling the callback; it hears only
// of a real shortage, from Compare.
bool ItemCellView::CheckSelfResources(const Record& record, const FailCallback& callBack) {
  if (!record) return false;
  auto found = CheckDic().find(record->Type());
  if (found == CheckDic().end()) {
    core::XLogger::LogError(kNoCheckText);
    return false;
  }
  return found->second(record, callBack);
}

// Stops at the first record that fails, so the callback runs at most once per call. A null or
// empty list counts as not affordable.
bool ItemCellView::CheckSelfResources(const List<Record>& records, const FailCallback& callBack) {
  if (!records || records.Empty()) return false;
  for (const Record& record : records) {
    if (!CheckSelfResources(record, callBack)) return false;
  }
  return true;
}

bool ItemCellView::GoodsCheck(const Record& record, const FailCallback& callBack) {
  return Compare(state::PlayerBagMgr::Instance()->GetItemNumByK2(record->Resource_id()), record,
                 callBack);
}

bool ItemCellView::MoneyCheck(const Record& record, const FailCallback& callBack) {
  return Compare(state::PlayerMgr::Instance()->GetAttributeI64(PlayerAttribute::money), record,
                 callBack);
}

bool ItemCellView::GoldCheck(const Record& record, const FailCallback& callBack) {
  return Compare(state::PlayerMgr::Instance()->GetGold(), record, callBack);
}

bool ItemCellView::BookCheck(const Record& record, const FailCallback& callBack) {
  return Compare(state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::book), record,
                 callBack);
}

// A record without an item detail whose icon is not in the have/need list gets the set with 8 in
// place of 7; the others get the set with 7.
std::vector<int> ItemCellView::GetItem6CostShowNodes(const messages::VTQ_ResourceResponse& record) {
  if (!record.ItemDetail() && !ListHolds(kHaveNeedCurrencyIcons, record.Icon())) {
    return NoBackslashNodeIds;
  }
  return BackslashNodeIds;
}

bool ItemCellView::CanClickCostItem(const ItemCellView& cell) {
  return !ListHolds(kUnclickableCostIcons, cell.ItemIcon());
}

}  // namespace vt::ui
