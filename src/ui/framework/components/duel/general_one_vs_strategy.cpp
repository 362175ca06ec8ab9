/*
 * Lets the player pick a duel strategy and draws the rows and slots that show one. Open loads the
 * scene and hands the loaded picker its callback and type; setting the type sends the request, and
 * _OnInit draws the rows from the reply bound to the screen. A tapped row passes itself to the
 * picker, which keeps it in currentItem until the confirm key sends its record to the opener. The
 * stock counted while drawing is kept in held, and each later tap compares it with the tapped
 * row's need.
 */
#include "ui/framework/components/duel/general_one_vs_strategy.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::ui {
namespace {

using core::VTRefDataBaseExtension;
using messages::Strategy;

// Templates differ in the elements they carry, so an id the template lacks is skipped.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

// A cost cell shows the item and its count; its name and description would run out of it.
Ref<ItemCellView> Cell(core::IVTRefData& table, int id) {
  // Null when the template has no such element, so callers test the result before binding a
  // record.
  Ref<ItemCellView> cell = table.Exist(id) ? table.GetEngineElement<ItemCellView>(id) : nullptr;
  if (cell)
    cell->AddInvisible(
        {ItemCellView::NameLabel, ItemCellView::DescLabel, ItemCellView::LevelLabel});
  return cell;
}

}  // namespace

void GeneralOneVsStrategyListView::Open(StrategyPickerSettings settings) {
  Ptr<IScreenManager> screens = Service<IScreenManager>();
  if (!screens) return;
  // The callback owns the settings, because the caller's value need not outlive the load.
  screens->LoadAsync(kSceneId, Unbound<void(Ref<IVTSceneViewer>)>([settings = std::move(settings)](
                                                                      Ref<IVTSceneViewer> viewer) {
                       // The cast gives null when no viewer arrives or it is of another kind; the
                       // settings are then dropped and select is not called.
                       if (auto picker = RefCast<GeneralOneVsStrategyListView>(viewer)) {
                         // The callback goes in before the type, since setting the type already
                         // sends the request.
                         picker->select = settings.select;
                         picker->SetStrategyType(settings.strategyType);
                       }
                     }));
}

void GeneralOneVsStrategyListView::SetStrategyType(int8_t type) {
  // Kept as well as sent, because _OnFunction hands the type back together with the choice.
  strategyType = type;
  net::RequestFactory::Send_GeneralOneVsOneRequest(kStrategyOperation, 0, 0, nullptr, 0, type);
}

void GeneralOneVsStrategyListView::_OnInit() {
  const Ptr<messages::GeneralOneVsOneResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // Without a reply, a table or a strategy list, the rows and the cost from an earlier reply stay
  // as they were.
  if (!reply || !table || !reply->StrategyList()) return;
  const List<Ptr<Strategy>>& strategies = reply->StrategyList();
  VTRefDataExtension::UpdateListRef<GeneralOneVsStrategyItem, Ptr<Strategy>>(
      *this, StrategyGrid, StrategyTemplate, items, strategies,
      [this](GeneralOneVsStrategyItem& item, const Ptr<Strategy>& strategy) {
        item.select = Bind(this, &GeneralOneVsStrategyListView::OnSelectStrategy);
        item.Show(strategy);
      });
  VTRefDataExtension::Reposition(*table, StrategyGrid, true, true);
  // The first strategy's cost fills the screen's own cost cell and names the item whose stock is
  // counted. An empty list or a null first entry gives a null cost.
  cost = !strategies.Empty() && strategies[0] ? strategies[0]->NeedResource() : nullptr;
  // Reset first, so that a reply without a cost does not keep the stock counted for the one
  // before.
  held = 0;
  if (cost && cost->ItemDetail()) {
    held = state::PlayerBagMgr::Instance()->GetItemNumByK2(cost->ItemDetail()->ItemId());
  }
  if (Ref<ItemCellView> cell = Cell(*table, CostCell)) {
    cell->SetData(cost);
    // This cell shows how many the player holds, not the price; the cells in the rows get only
    // their strategy's cost record.
    cell->SetItemNum(held);
  }
}

void GeneralOneVsStrategyListView::OnSelectStrategy(Ref<GeneralOneVsStrategyItem> item) {
  // Stored before the checks below, so the confirm key acts on the latest tap even when the frame
  // or the button cannot be updated.
  currentItem = item;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !item) return;
  // The clicked row wears the frame of the chosen one; the rows share one toggle group.
  if (Ref<core::IVTRefData> row = item->RefData();
      row && row->Exist(GeneralOneVsStrategyItem::Toggle))
    VTRefDataExtension::SetToggleValue(*row, GeneralOneVsStrategyItem::Toggle, true, false);
  const Ptr<Strategy>& strategy = item->VTThriftData();
  // A strategy without a cost needs 0, which no stock falls short of. With 3 held, a need of 5
  // shows the button disabled, while a need of 3 leaves it normal because the comparison is
  // strict.
  const int32_t need = strategy && strategy->NeedResource() ? strategy->NeedResource()->Num() : 0;
  const bool isShort = held < need;
  VTRefDataExtension::SetButtonState(
      *table, ConfirmButton, isShort ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
}

void GeneralOneVsStrategyListView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ClearKey:
      // A null strategy tells the opener to empty the slot of this type.
      if (select) select(nullptr, strategyType);
      break;
    case TakeKey:
      // Confirming with no row chosen reports nothing, and the picker still closes.
      if (select && currentItem) select(currentItem->VTThriftData(), strategyType);
      break;
    default: break;
  }
  // Reached for each key, known or not, and after select has run, so the opener has its answer
  // before the picker goes back.
  OnBack();
}

void GeneralOneVsStrategyListView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralOneVsStrategyListView>(DescribeScreen<GeneralOneVsStrategyListView>);
  GeneralOneVsStrategyItem::Describe(registry);
}

// A strategy. --------------------------------------------------------------------------------

void GeneralOneVsStrategyItem::Show(const Ptr<Strategy>& strategy) {
  // Null empties the slot: the record is cleared and the slot shows its empty state.
  SetVTThriftData(strategy);
}

void GeneralOneVsStrategyItem::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const Ptr<Strategy>& strategy = VTThriftData();
  // Both states set the icon and the mark, because the same slot can go from filled to empty and
  // back.
  if (!strategy) {
    Visible(*table, Icon, false);
    Visible(*table, EmptyMark, true);
    return;
  }
  Visible(*table, Icon, true);
  if (table->Exist(Icon)) VTRefDataExtension::SetSpriteName(*table, Icon, strategy->Icon());
  Visible(*table, EmptyMark, false);
  // The name label stands for the whole text block: a slot that shows just an icon stops here, and
  // a template with a name is expected to have the description label too.
  if (!table->Exist(NameLabel)) return;
  VTRefDataExtension::SetText(*table, NameLabel, strategy->Name().Str());
  VTRefDataExtension::SetText(*table, DescLabel, strategy->Desc().Str());
  if (Ref<ItemCellView> cell = Cell(*table, CostCell)) cell->SetData(strategy->NeedResource());
}

void GeneralOneVsStrategyItem::OnCancelSelection() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(Toggle)) {
    VTRefDataExtension::SetToggleValue(*table, Toggle, false, true);
  }
}

void GeneralOneVsStrategyItem::OnFunction() {
  // Passes the row and not its record, since the picker needs the row's toggle as well as its
  // strategy.
  if (select) select(Ref<GeneralOneVsStrategyItem>(this));
}

void GeneralOneVsStrategyItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralOneVsStrategyItem>();
}

}  // namespace vt::ui
