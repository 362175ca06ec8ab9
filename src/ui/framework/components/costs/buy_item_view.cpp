/*
 * Runs the buy dialog from the price query to the purchase, and draws its price and owned rows.
 * InitData must come first: it stores the record, copies the have and need counts from the source
 * cell and asks for the price. When _OnInit finds a price answer it builds both lists from the
 * same records, and the price rows it puts in `numberChange` are what unlock the count keys. From
 * then on ChangeCount keeps the rows, the count label and the cell in step. A purchase answer
 * closes the dialog instead.
 */
#include "ui/framework/components/costs/buy_item_view.h"

#include <algorithm>

#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::ui {
namespace {

using Ext = VTRefDataExtension;
using Record = Ptr<messages::VTQ_ResourceResponse>;
// The cell says the count after buying (6) and what is needed (7) at its feet; its have/need text
// (8) would say the same between them, so it stays hidden too.
const std::vector<int> kCellHiddenParts = {4, 5, ItemCellView::HaveNeedLabel, 9, 16, 23};

}  // namespace

// Rows. -------------------------------------------------------------------------------------

int64_t BuyViewCostItem::Owned(const messages::VTQ_ResourceResponse& record) {
  // A record with an item detail is counted in the bag by its item id; one without is taken as a
  // currency, whose type leads to a player attribute.
  if (record.ItemDetail()) {
    return state::PlayerBagMgr::Instance()->GetItemNumByK2(record.ItemDetail()->ItemId());
  }
  int32_t id = ItemCellView::CurrencyAttribute(record.Type());
  // Money is a 64-bit attribute; the 64-bit getter reads the 32-bit ones too.
  return state::PlayerMgr::Instance()->GetAttributeI64(state::PlayerMgr::GetAttributeType(id));
}

void BuyViewCostItem::Init(const Record& d, bool useFind) {
  response = d;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !d) return;
  Ext::SetSpriteName(*table, IconSprite, d->Icon());
  // Needs `response` set above, since SetNumber compares the amount with what the player owns of
  // that record.
  SetNumber(d->Num());
  Ext::SetText(*table, NameLabel,
               d->ItemDetail() ? d->ItemDetail()->GoodsName().Str() : d->Resource().Str());
  core::VTRefDataBaseExtension::SetVisible(*table, FindButton, useFind);
}

void BuyViewCostItem::SetNumber(int64_t n) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response) return;
  // Lacquer while the player owns less, green once enough: both read on the dialog's parchment.
  const char* colour = Owned(*response) < n ? "[9E2B25FF]" : "[2A5A24FF]";
  Ext::SetText(*table, AmountLabel, std::string(colour) + std::to_string(n) + "[-]");
}

// Works from the unit price in the record, not from the figure on show, so repeated changes do not
// compound: at 200 each, a count of 3 shows 600 and going back to 2 shows 400.
void BuyViewCostItem::NumberChange(int32_t count) {
  if (!response) return;
  // Counted in 64 bits: a large count of a dear item must not wrap into a small price.
  SetNumber(static_cast<int64_t>(count) * response->Num());
}

void BuyViewCostItem::OnFunction() {
  if (!response) return;
  // The 0 leaves the required number to the record's own extra number.
  if (auto finder = FindComponentService<IItemSourceFinder>()) finder->OpenFindView(response, 0);
}

void BuyViewCostItem::_OnFunction(int keyEvent) {
  if (keyEvent == FindKey) OnFunction();
}

void BuyViewCostItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BuyViewCostItem>([](engine::ComponentDescriber<BuyViewCostItem>& d) {
    // The method is published under this string, so renaming the C++ method does not change the
    // name others look it up by.
    d.Method("OnFunction", &BuyViewCostItem::OnFunction);
  });
}

// The dialog. -------------------------------------------------------------------------------

Ref<ItemCellView> BuyItemView::Cell() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  // The cell is the part itself or sits in it, under a binding table of its own.
  Ref<engine::SceneObject> part = table->GetEngineElementSceneObject(ItemCell);
  if (!part) return nullptr;
  if (Ref<ItemCellView> cell = part->GetComponent<ItemCellView>()) return cell;
  return part->GetComponentInChildren<ItemCellView>(true);
}

void BuyItemView::InitData(ItemCellView& source, const Record& data) {
  buyItem = data;
  if (Ref<ItemCellView> cell = Cell()) {
    cell->AddInvisible(kCellHiddenParts);
    cell->SetResponse(data);
    if (Ref<core::IVTRefData> cellTable = cell->RefData()) {
      Ext::SetText(*cellTable, ItemCellView::NameLabel, data ? data->Resource().Str() : "");
      cell->SetItemNum(source.ItemNum());
      cell->SetItemNumReq(source.ItemNumReq());
      Ext::SetColor(*cellTable, ItemCellView::RequiredLabel, components::kGreen);
    }
    itemOldCount = static_cast<int32_t>(source.ItemNum());
    // SetItemNumber reads the needed count back from the cell, so this has to follow
    // SetItemNumReq. With 3 owned and a count of 1, the cell shows 4.
    SetItemNumber(static_cast<int64_t>(itemOldCount) + defaultCount);
  }
  ChangerNumberLabel(defaultCount);
  if (buyItem) {
    // Asks with count 0; the rows multiply the prices in the answer by the chosen count
    // themselves.
    net::RequestFactory::SendBuyRequest(kPriceQuery, 0, Map<int32_t, int32_t>(),
                                        buyItem->Resource_id(), buyItem->Type());
  }
}

void BuyItemView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_BuyResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->RespType() == kPurchase) return OnBack();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, TitleLabel, answer->Title().IsNull() ? "" : answer->Title().Str());
  List<Record> prices = answer->ResourceResponseList();
  if (!prices) return;
  Ext::UpdateListRef<BuyViewCostItem, Record>(
      *table, PriceRows, RowTemplate, priceItems, prices,
      [this](BuyViewCostItem& row, const Record& record) {
        // Init comes before NumberChange below, which does nothing until the row has its record.
        row.Init(record, false);
        Ref<BuyViewCostItem> ref(&row);
        // A later answer may fill the same row again; the search keeps it listed once.
        if (std::find(numberChange.begin(), numberChange.end(), ref) == numberChange.end()) {
          numberChange.push_back(ref);
        }
        row.NumberChange(defaultCount);
      });
  Ext::Reposition(*table, PriceRows, false, true);
  Ext::UpdateListRef<BuyViewCostItem, Record>(*table, OwnedRows, RowTemplate, minItems, prices,
                                              [](BuyViewCostItem& row, const Record& record) {
                                                // Init writes the price as the amount, and SetNumber
                                                // then replaces it with the player's stock. These
                                                // rows stay out of `numberChange`, so the chosen
                                                // count does not alter them.
                                                row.Init(record, true);
                                                if (record)
                                                  row.SetNumber(BuyViewCostItem::Owned(*record));
                                              });
  Ext::Reposition(*table, OwnedRows, false, true);
}

void BuyItemView::NumberChange(int32_t count) {
  // Rows that no longer exist are dropped first; inactive ones stay listed but are not repriced.
  std::erase_if(numberChange, [](const Ref<BuyViewCostItem>& row) { return !row; });
  for (const Ref<BuyViewCostItem>& row : numberChange) {
    if (row && row->Object().ActiveSelf()) row->NumberChange(count);
  }
}

void BuyItemView::SetItemNumber(int64_t num) {
  Ref<ItemCellView> cell = Cell();
  if (!cell) return;
  // Set before the colour and the legends, which read the number back from the cell.
  cell->SetItemNum(num);
  if (Ref<core::IVTRefData> cellTable = cell->RefData()) {
    Ext::SetColor(*cellTable, ItemCellView::CountLabel,
                  cell->ItemNum() < cell->ItemNumReq() ? components::kRed : components::kGreen);
  }
  // The legend under the cell names its two figures.
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetText(*table, NeededLegend, "Needed: " + std::to_string(cell->ItemNumReq()));
    Ext::SetText(*table, AfterBuyingLegend, "After buying: " + std::to_string(cell->ItemNum()));
  }
}

void BuyItemView::ChangerNumberLabel(int32_t count) {
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetText(*table, CountLabel, std::to_string(count));
  }
}

void BuyItemView::ChangeCount(int32_t count) {
  // `itemOldCount` stays at the starting stock, so the total is worked out afresh: with 3 owned, a
  // count of 5 gives 8, and 4 then gives 7.
  defaultCount = count;
  NumberChange(defaultCount);
  ChangerNumberLabel(defaultCount);
  SetItemNumber(static_cast<int64_t>(itemOldCount) + defaultCount);
}

void BuyItemView::_OnFunction(int keyEvent) {
  // Until a price answer has filled a row, the minus, plus and fill keys do nothing.
  bool priced = !numberChange.empty();
  switch (keyEvent) {
    case MinusKey:
      // The count stops at 1.
      if (priced && defaultCount >= 2) ChangeCount(defaultCount - 1);
      return;
    case PlusKey:
      if (priced) ChangeCount(defaultCount + 1);
      return;
    case FillKey: {
      Ref<ItemCellView> cell = Cell();
      if (!priced || !cell) return;
      // The cell's number already includes the chosen count, so the gap is measured from the
      // starting stock instead. With 3 owned, 10 needed and a count of 1, the cell shows 4 and the
      // count becomes 10 - 3 = 7. Once the need is met, the key only gives a hint and does not
      // lower the count.
      if (cell->ItemNum() < cell->ItemNumReq()) {
        ChangeCount(cell->ItemNumReq() - itemOldCount);
      } else {
        if (Ptr<IDialogQueue> dialogs = Service<IDialogQueue>()) {
          dialogs->AddHint(components::Consts().Get(kAlreadyEnoughText), 1, 0, true, 2, 0);
        }
      }
      return;
    }
    case BuyKey:
      if (!buyItem) return;
      // The dialog stays open after sending; _OnInit closes it when the purchase answer is there.
      return net::RequestFactory::SendBuyRequest(kPurchase, defaultCount, Map<int32_t, int32_t>(),
                                                 buyItem->Resource_id(), buyItem->Type());
    default: break;
  }
  // Reached only by keys not handled above, since those cases return.
  VTSceneViewer::_OnFunction(keyEvent);
}

void BuyItemView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BuyItemView>(DescribeScreen<BuyItemView>);
}

}  // namespace vt::ui
