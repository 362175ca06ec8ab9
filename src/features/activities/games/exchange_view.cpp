/*
 * Fills the exchange screen from a reply and sends the player's exchanges. A reply may carry the
 * whole activity, which binds the rows and restarts the countdown, a list of changed recipes,
 * which are matched by id against the rows already standing, or both, handled in that order. A row
 * draws itself in UpdateData, the one path for its first binding and for later changes, and keeps
 * the drawn recipe for its exchange button. A press only sends a request; the row itself changes
 * when UpdateData is given a newer recipe.
 */
#include "features/activities/games/exchange_view.h"

#include "app/utils/utils.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/loader/unit_depth.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::activities {
namespace {

using messages::SynthesisInfo;
using messages::VTQ_ResourceResponse;
using messages::VTQ_SynthesisActivityResponse;
using ui::VTRefDataExtension;
using Records = List<Ptr<VTQ_ResourceResponse>>;

// {0} takes the colour tag, {1} the number held and {2} the number needed, and [-] ends the
// colour: 3 held of 5 needed gives [FF0000]3/5[-].
constexpr const char* kHeldNeeded = "{0}{1}/{2}[-]";
constexpr const char* kShort = "[FF0000]";
constexpr const char* kEnough = "[00FF00]";
constexpr float kTick = 1.0f;

ui::ItemCellView::ClickAction ShowTip() {
  return Unbound<void(Ref<ui::ItemCellView>)>(
      [](Ref<ui::ItemCellView> cell) { ui::ViewUtils::ShowItemTip(cell); });
}

void PrepareCell(ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& record) {
  // A cell taken back from the pool keeps the depths of the list it served before: it is lifted
  // above this row's frame again, which may itself still be joining the panel when the pool
  // hands the cell over at once.
  resources::LiftAboveParents(cell.Object(), true);
  cell.SetMode(ui::ItemCellView::Mode::Package);
  cell.SetClickEvent(ShowTip());
  cell.SetData(record);
}

}  // namespace

void ExchangeView::_OnInit() {
  const Ptr<VTQ_SynthesisActivityResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  if (const Ptr<messages::ActivityInfo>& info = reply->ActivityInfo()) {
    _gotoStr = info->GotoCmd().Str();
    VTRefDataExtension::SetText(*table, NameLabel, info->Activity_name().Str());
    VTRefDataExtension::SetText(*table, DescLabel, info->Activity_desc().Str());
    const int32_t activity = info->Activity_id();
    // Each row is handed the activity's id as well, since its exchange request needs it beside the
    // recipe's own id.
    VTRefDataExtension::UpdateListRef<ExchangeRecipeItem, Ptr<SynthesisInfo>>(
        *this, RowsGrid, RowTemplate, _items, info->SynthesisInfo(),
        [activity](ExchangeRecipeItem& row, const Ptr<SynthesisInfo>& recipe) {
          row.SetActivityId(activity);
          row.SetVTThriftData(recipe);
        },
        nullptr, nullptr, true);
    _time = info->Times();
    StartCountdown();
  }
  // Changed recipes refresh only rows that already exist: an id without a row is passed over, and
  // no row is added here.
  if (const List<Ptr<SynthesisInfo>>& changed = reply->SynthesisInfo()) {
    for (const Ptr<SynthesisInfo>& recipe : changed) {
      if (!recipe) continue;
      for (const Ref<ExchangeRecipeItem>& row : _items) {
        const Ptr<SynthesisInfo>& bound = row ? row->VTThriftData() : nullptr;
        if (bound && bound->Synthesis_id() == recipe->Synthesis_id()) row->UpdateData(recipe);
      }
    }
  }
}

// One countdown at a time: a newer activity record restarts it from its own seconds.
void ExchangeView::StartCountdown() {
  if (_timeDispose) StopRoutine(_timeDispose);
  // The flag must fall before ShowTime runs, which returns at once while it is set; the routine
  // below also ends on it.
  countdownOver = false;
  ShowTime();
  _timeDispose = StartCoroutineRepeatWaitForSeconds(
      0, kTick, [this] { ShowTime(); }, [this] { return countdownOver; }, nullptr);
}

// Shows the seconds left, then takes one off. From 2, four calls show 2, 1, 0 and 0 again: the
// fourth finds -1 and sets countdownOver, which ends the routine. A start below zero shows zero at
// once.
void ExchangeView::ShowTime() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || countdownOver) return;
  if (_time < 0) {
    countdownOver = true;
    VTRefDataExtension::SetText(*table, TimeLabel, app::Utils::GetTimeHHMMSS(0));
    return;
  }
  VTRefDataExtension::SetText(*table, TimeLabel, app::Utils::GetTimeHHMMSS(_time));
  --_time;
}

void ExchangeView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case GotoKey:
      // The command stays empty until an activity record brings one, and the key then does
      // nothing.
      if (_gotoStr.empty()) return;
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
        screens->Goto(_gotoStr, nullptr);
      }
      return;
    case CloseKey: return OnBack();
    default: return;
  }
}

// A null recipe leaves the row as it was, with the recipe its button sends.
void ExchangeRecipeItem::UpdateData(const Ptr<SynthesisInfo>& recipe) {
  Ref<core::IVTRefData> table = RefData();
  if (!recipe || !table) return;
  _netData = recipe;
  VTRefDataExtension::SetText(*table, DescLabel, recipe->SynthesisDesc().Str());
  // Only state 1 leaves the button in its normal state; every other state shows it disabled.
  VTRefDataExtension::SetButtonState(
      *table, ExchangeButton,
      recipe->State() == 1 ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  VTRefDataExtension::UpdateListPoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, CostGrid, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      _itemData6s, recipe->ChangeResourceList(),
      [](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& cost) {
        PrepareCell(cell, cost);
        cell.SetScale(kCellScale);
        // A null cost still has its cell prepared and scaled, but gets no count.
        if (!cost) return;
        // Held against needed, red while short.
        if (Ref<core::IVTRefData> parts = cell.RefData()) {
          // Holding exactly the number needed is enough: 5 of 5 is green, 4 of 5 red. This comes
          // after PrepareCell has given the cell its data, so that this text is the last one
          // written to the label.
          VTRefDataExtension::SetTextFormat(*parts, ui::ItemCellView::CountLabel, kHeldNeeded,
                                            cost->Num() < cost->Extra_num() ? kShort : kEnough,
                                            cost->Num(), cost->Extra_num());
        }
      });
  VTRefDataExtension::UpdateListPoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, RewardGrid, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      _itemData6s1, recipe->GetResourceList(),
      [](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& reward) {
        PrepareCell(cell, reward);
      });
}

void ExchangeRecipeItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ExchangeKey:
      if (!_netData) return;
      return net::RequestFactory::SendVTQ_SynthesisActivityRequest(
          ExchangeView::ExchangeOperation, activityId, _netData->Synthesis_id());
    default: return;
  }
}

void ExchangeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ExchangeView>(ui::DescribeScreen<ExchangeView>);
  registry.Register<ExchangeRecipeItem>();
}

}  // namespace vt::activities
