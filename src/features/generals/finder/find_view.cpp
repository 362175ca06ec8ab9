#include "features/generals/finder/find_view.h"

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/generals/finder/find_item_list_view.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::VTQ_FindResponse;
using messages::VTQ_ResourceResponse;

constexpr const char* kCloseColour = "[-]";

app::ConstDict& Consts() {
  return *app::ConstDict::Instance();
}

// A player attribute as a number: its 32-bit value, else its 64-bit one.
int64_t PlayerValue(int32_t attribute) {
  auto player = state::PlayerMgr::Instance();
  const auto type = static_cast<messages::PlayerAttribute>(attribute);
  const int32_t narrow = player->GetAttributeI32(type);
  return narrow != 0 ? narrow : player->GetAttributeI64(type);
}

// What the player holds of a thing the bag does not keep: the record's count, or for a currency
// the record leaves uncounted, the player's attribute that the currency stands for.
int64_t CurrencyHeld(const VTQ_ResourceResponse& record) {
  if (record.Num() != 0 || ui::ItemCellView::CurrencyAttribute(record.Type()) == 0)
    return record.Num();
  return ui::ItemCellView::GetVTQ_ResourceNum(MakePtr<VTQ_ResourceResponse>(record));
}

}  // namespace

// ---- entry points ----

void FindView::OpenFindGeneral(int32_t generalId) {
  Ptr<messages::VTQ_GeneralResponse> general =
      state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
  if (general && general->ItemResource()) return OpenFindView(general->ItemResource(), 0);
  // A general the store does not know: its shards by the item id its id stands for.
  auto record = MakePtr<VTQ_ResourceResponse>();
  record->SetResource_id(generalId - kGeneralItemOffset);
  record->SetResource(Consts().Get(kShardsText));
  record->SetIcon(generalId);
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetSingleGoodsType(kShardGoodsType);
  detail->SetItemId(generalId - kGeneralItemOffset);
  detail->SetIconID(generalId);
  record->SetItemDetail(detail);
  OpenFindView(record, 0);
}

void FindView::OpenFindView(const Ptr<VTQ_ResourceResponse>& resp, int32_t reqNum) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens || !resp) return;
  screens->LoadAsync(kSceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                   [resp, reqNum](Ref<ui::IVTSceneViewer> opened) {
                                     if (auto view = RefCast<FindView>(opened)) {
                                       view->SetData(resp, reqNum);
                                     }
                                   }));
}

void FindView::OpenFindVirtualMoney(int8_t resType) {
  auto record = MakePtr<VTQ_ResourceResponse>();
  record->SetResource_id(0);
  record->SetType(resType);
  record->SetIcon(Consts().GetI32DictValue(kCurrencyIcons, resType, 0));
  record->SetResource(Consts().GetStringDictValue(kCurrencyNames, resType));
  OpenFindView(record, 0);
}

void FindView::ShowHeldOfAsked(ui::ItemCellView& cell, int64_t held, int32_t asked) {
  cell.SetItemNum(held);
  Ref<core::IVTRefData> parts = cell.RefData();
  if (!parts) return;
  if (parts->Exist(kNeedPart)) BaseExt::SetVisible(*parts, kNeedPart, false);
  if (asked < 1 || !parts->Exist(kCountPart)) return;
  // A cell told the same need writes the pair in its own part: the held count's corner then
  // stays empty, or the two would lie over each other.
  if (cell.IsVisible(kRequiredPart) && parts->Exist(kRequiredPart) && cell.ItemNumReq() == asked) {
    BaseExt::SetVisible(*parts, kCountPart, false);
    return;
  }
  BaseExt::SetVisible(*parts, kCountPart, true);
  Ext::SetTextFormat(*parts, kCountPart, Consts().Get(kHaveNeedText), held, asked);
}

// ---- the looked-up thing ----

void FindView::SetData(const Ptr<VTQ_ResourceResponse>& response, int32_t reqNum) {
  Ref<core::IVTRefData> table = RefData();
  if (!response || !table) return;
  if (reqNum == 0) reqNum = response->Extra_num();
  Ref<ui::ItemCellView> cell =
      table->Exist(ItemCell) ? table->GetEngineElement<ui::ItemCellView>(ItemCell) : nullptr;
  if (cell) cell->SetResponse(response);
  Ext::SetText(*table, CurrencyLabel, std::string());
  Ext::SetText(*table, LimitLabel, std::string());

  const std::string format = Consts().GetStringDictValue(kCurrencyFormats, response->Type()).Str();
  if (!format.empty()) {
    const int32_t shown = Consts().GetI32DictValue(kCurrencyAttributes, response->Type(), 0);
    auto player = state::PlayerMgr::Instance();
    const int32_t value = player->GetAttributeI32(static_cast<messages::PlayerAttribute>(shown));
    const std::string text =
        value != 0
            ? std::to_string(value)
            : player->GetAttributeString(static_cast<messages::PlayerAttribute>(shown)).Str();
    Ext::SetTextFormat(*table, CurrencyLabel, format, text);
    const int32_t current = Consts().GetI32DictValue(kCurrentAttributes, response->Type(), 0);
    const int32_t limit = Consts().GetI32DictValue(kLimitAttributes, response->Type(), 0);
    if (current != 0 && limit != 0) {
      const int64_t cur = PlayerValue(current);
      const int64_t max = PlayerValue(limit);
      const std::string first =
          std::string(cur > max ? kOverColour : kPlainColour) + std::to_string(cur) + kCloseColour;
      const std::string second = kPlainColour + std::to_string(max) + kCloseColour;
      Ext::SetTextFormat(*table, LimitLabel, ":" + Consts().Get(kHaveNeedText), first, second);
    }
  }
  reqNum_ = reqNum;
  if (cell) {
    const bool required = reqNum >= 1;
    if (required) cell->SetItemNumReq(reqNum);
    cell->SetVisible(kRequiredPart, required);
    cell->SetVisible(kRequiredFrame, required);
    // The name has the room under the cell, not the cell's own width.
    if (Ref<core::IVTRefData> parts = cell->RefData(); parts && parts->Exist(kCellNamePart)) {
      Ext::SetWidth(*parts, kCellNamePart, kCellNameWidth);
    }
  }
  itemId = response->Resource_id();
  resType = response->Type();
  if (itemId != 0) {
    if (cell) {
      ShowHeldOfAsked(*cell, state::PlayerBagMgr::Instance()->GetItemNumByK2(itemId), reqNum);
    }
    state::PlayerBagMgr::Instance()->Register(this, itemId, false);
    listening_ = true;
    app::GameCache::findTarget = response;
    net::RequestFactory::SendVTQ_FindRequest(resType, itemId);
  } else {
    // A thing the bag does not hold (an event's token) is counted by its record; a currency
    // looked up from its counter comes without a count: the player's own holding is shown.
    if (cell) ShowHeldOfAsked(*cell, CurrencyHeld(*response), reqNum);
    net::RequestFactory::SendVTQ_FindRequest(resType, 0);
  }
}

// ---- the answer ----

void FindView::_OnInit() {
  const Ptr<messages::VTQ_FindAllResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  List<Sources> groups = GroupSources(answer->Finds());
  // A new answer replaces the rows of the last one.
  Ext::UpdateListRef<FindItemListView, Sources>(
      *this, GroupList, GroupTemplate, items, groups,
      [](FindItemListView& row, const Sources& sources) { row.SetList(sources); }, nullptr, nullptr,
      true);
  Ext::RepositionUIPanel(*table, ScrollPanel);
}

void FindView::UpdatePackageNum(int32_t itemNum, int32_t changedItem,
                                const Ptr<messages::VTQ_BagResponse>& item) {
  (void)item;
  if (changedItem != itemId) return;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ItemCell)) {
    if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(ItemCell)) {
      ShowHeldOfAsked(*cell, itemNum, reqNum_);
    }
  }
}

void FindView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void FindView::OnBack() {
  app::GameCache::findTarget = nullptr;
  VTSceneViewer::OnBack();
}

void FindView::_OnDestroy() {
  app::GameCache::findTarget = nullptr;
  if (listening_ && state::PlayerBagMgr::HasInstance()) {
    state::PlayerBagMgr::Instance()->Unregister(this, itemId);
  }
  VTSceneViewer::_OnDestroy();
}

void FindView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FindView>(ui::DescribeScreen<FindView>);
}

}  // namespace vt::generals
