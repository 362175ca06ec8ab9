/*
 * Carries one item from the bag through preview, slot and operation for the tabs derived from it.
 * A bag tap reaches OnCellTapped, which opens the operation view; a put-in event then reaches
 * OnPutInEvent, which marks the bag row and fills the slot and costs. Operate plays the animation
 * and sends the request, and Clear empties everything again. Derived panels supply Ids,
 * PreviewSettings, OnPutIn, StyleCosts and ClearOwn. Cells and the cost control load through
 * callbacks, so planRecord_ and pendingCosts_ hold the latest wish until they arrive.
 */
#include "features/gear/godhead/godhead_furnace_panel.h"

#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/gear/godhead/godhead_bag_panel.h"
#include "net/request_factory.h"
#include "protocol/item/equipment.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

}  // namespace

// 30 of 120 gives 0.25; the casts keep the division from truncating to 0. A maximum of zero or
// less gives a full bar. The result is not clamped, so 150 of 120 gives 1.25.
float GodheadFurnacePanel::BarValue(int32_t exp, int32_t expMax) {
  if (expMax <= 0) return 1.0f;
  return static_cast<float>(exp) / static_cast<float>(expMax);
}

// The put-in event is heard from awake to destroy, the bag's tap event only while enabled. Both
// tabs share the tap event, so a disabled tab must not answer it, whereas each has its own put-in
// event.
void GodheadFurnacePanel::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kArtifactResponse);
  app::GameEventManager::Instance()->Register(Ids().putInEvent,
                                              Bind(this, &GodheadFurnacePanel::OnPutInEvent));
}

// The binding table is complete once the panel starts: the first clear waits for it.
void GodheadFurnacePanel::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  Clear();
}

void GodheadFurnacePanel::_OnEable() {
  VTRefThriftBehaviour::_OnEable();
  // A tab that is enabled again starts with an empty slot and no marked row.
  Clear();
  app::GameEventManager::Instance()->Register(GodheadBagPanel::kCellTappedEvent,
                                              Bind(this, &GodheadFurnacePanel::OnCellTapped));
}

void GodheadFurnacePanel::_OnDisable() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(GodheadBagPanel::kCellTappedEvent,
                                                  Bind(this, &GodheadFurnacePanel::OnCellTapped));
  }
  VTRefThriftBehaviour::_OnDisable();
}

// Only this panel's handler goes: the other tab's panel listens to its own event beside it.
void GodheadFurnacePanel::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(Ids().putInEvent,
                                                  Bind(this, &GodheadFurnacePanel::OnPutInEvent));
  }
  _OnUnregisterResponseHandler(kArtifactResponse);
  VTRefThriftBehaviour::_OnDestroy();
}

// Asks for the tab's starting data; the answer comes back through _OnInit of the derived panel.
void GodheadFurnacePanel::ComponentLoadFinish() {
  net::RequestFactory::SendVTQ_ArtifactMakeRequest(Ids().loadRequest, 0, 0, 0, nullptr, 0);
}

// Needs both the cell and the record: while the cell is still loading this returns null, so
// Operate treats the slot as empty.
GodheadFurnacePanel::Item GodheadFurnacePanel::PlanRecord() const {
  return _planItem ? planRecord_ : nullptr;
}

Ptr<app::OutEventParam> GodheadFurnacePanel::OnCellTapped(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  Ref<ui::ItemCellView> cell = param->GetParam<Ref<ui::ItemCellView>>(0);
  Ref<GodheadBagItem> row = param->GetParam<Ref<GodheadBagItem>>(1);
  Item item = cell ? cell->GetResponse<messages::VTQ_WuQiBagResponse>() : nullptr;
  if (!item) return nullptr;
  // With row A in use, a tap in row B makes A the undetermined row and B the current one. Closing
  // the view brings A back; putting the item in unmarks A and forgets it, leaving nothing to
  // restore.
  if (_bagItem && _bagItem != row) _undeterminedItem = _bagItem;
  _bagItem = row;
  GodheadOperationSettings settings = PreviewSettings(item);
  settings.item = item;
  const int8_t preview = Ids().previewRequest;
  const int32_t instanceId = item->Instance_id();
  // Captures two plain numbers, so sending the preview request needs neither the panel nor the
  // record.
  settings.onShown = Unbound<void()>([preview, instanceId] {
    net::RequestFactory::SendVTQ_ArtifactMakeRequest(preview, 0, instanceId,
                                                     app::VTUserInfo::GameUserId, nullptr, 0);
  });
  // Leaving the view without putting the item in keeps the row worked on before.
  settings.onClose = Bind(this, [this](Item) {
    if (_undeterminedItem) _bagItem = _undeterminedItem;
  });
  OpenGodheadOperation(std::move(settings));
  return nullptr;
}

Ptr<app::OutEventParam> GodheadFurnacePanel::OnPutInEvent(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  Item item = param->GetParam<Item>(0);
  Costs costs = param->GetParam<Costs>(1);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  // The parameters are the record, the costs and the ratio text. The text is set even when no
  // record comes, so an event can update the ratio or costs alone.
  VTRefDataExtension::SetText(*table, Ids().ratioLabel, param->GetParam<std::string>(2));
  if (item) {
    OnPutIn(item);
    // The earlier row must lose its mark before the new one gets it, or both rows would show a
    // choice.
    if (_undeterminedItem) Forget(_undeterminedItem);
    if (_bagItem) {
      // Old choices go before the new mark is set, so the row does not keep the mark of an item
      // replaced by another from the same row.
      _bagItem->ClearSelectItems();
      _bagItem->UnSelectItem();
      _bagItem->SelectItem(item->Instance_id(), true);
    } else {
      // No row is known when the item did not come from a tap in the list; the bag panel then gets
      // the record to select.
      GodheadBagPanel::SelectItem(item);
    }
    // Stored before the cell loads because the callback below reads this field. If X is put in and
    // then Y while the cell loads, no second load starts and the one cell shows Y.
    planRecord_ = item;
    if (_planItem) {
      _planItem->SetData(item);
    } else if (!planLoading_) {
      planLoading_ = true;
      VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
          *table, Ids().planParent, ui::ItemCellView::kCellPrefab,
          VTRefDataExtension::kUIComponentResType, Bind(this, [this](Ref<ui::ItemCellView> cell) {
            planLoading_ = false;
            if (!cell) return;
            // The slot was emptied while the cell loaded: it goes back unused.
            if (!planRecord_) return cell->PoolPush();
            cell->SetMode(ui::ItemCellView::Mode::Simple);
            cell->SetData(planRecord_);
            _planItem = cell;
          }));
    }
    VTRefDataBaseExtension::SetVisible(*table, PutInAnimation, true);
    VTRefDataExtension::StartAnimation(*table, PutInAnimation, true, true);
  }
  if (costs) BuildCosts(costs);
  return nullptr;
}

void GodheadFurnacePanel::BuildCosts(const Costs& costs) {
  // Kept for the load callback: costs that arrive while the control loads replace the earlier
  // ones, and only the latest are built.
  pendingCosts_ = costs;
  ShowCostRow(costs && costs.Count() > 0);
  // The control is loaded once and then reused; Clear only deactivates it, so it must be activated
  // again here.
  if (_consumable) {
    _consumable->Object().SetActive(true);
    return _consumable->Build(costs);
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table || costsLoading_ || !table->Exist(Ids().costMount)) return;
  costsLoading_ = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(Ids().costMount)),
      [self = Ref<GodheadFurnacePanel>(this)](const Ref<ui::ConsumablePrefabControl>& made) {
        if (!self) return;
        self->costsLoading_ = false;
        if (!made) return;
        self->_consumable = made;
        self->StyleCosts(*made);
        made->Object().SetActive(true);
        made->Build(self->pendingCosts_ ? self->pendingCosts_ : Costs::Make());
      });
}

void GodheadFurnacePanel::ShowCostRow(bool shown) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Ids().costMount)) return;
  // The mount stands in the row beside its words; the panel's column closes up without them.
  engine::Transform* mount = table->GetEngineElementTransform(Ids().costMount);
  engine::Transform* row = mount ? mount->Parent() : nullptr;
  // A mount placed directly under the panel has the panel itself as parent; deactivating that
  // would hide the whole tab.
  if (row && row != &GetTransform()) row->Object().SetActive(shown);
}

void GodheadFurnacePanel::Operate(int buttonId, int8_t reqType) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !PlanRecord()) return;
  // Disabled before the animation starts, so the button does not stay pressable while the request
  // is still waiting to be sent.
  VTRefDataExtension::SetButtonState(*table, buttonId, VTUITriggerState::ShowButDisable);
  // Stays true until the request has gone out, which with an animation is when its callback runs.
  GodheadBagPanel::SetIsOpertaing(true);
  // Copied now, so the request names the item that was in the slot when the button was pressed.
  const int32_t instanceId = planRecord_->Instance_id();
  const int32_t userId = Ids().operateAsPlayer ? app::VTUserInfo::GameUserId : 0;
  auto send = Bind(this, [reqType, instanceId, userId] {
    net::RequestFactory::SendVTQ_ArtifactMakeRequest(reqType, 0, instanceId, userId, nullptr, 0);
    GodheadBagPanel::SetIsOpertaing(false);
  });
  VTRefDataBaseExtension::SetVisible(*table, OperationAnimation, true);
  // A template without the timeline operates at once.
  if (!table->GetEngineElement<ui::nTweenGroup>(OperationAnimation)) return send();
  VTRefDataExtension::StartAnimation(*table, OperationAnimation, true, true, send);
}

void GodheadFurnacePanel::ShowBar(int id, int32_t exp, int32_t expMax) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetSliderValue(*table, id, BarValue(exp, expMax), true);
  }
}

// The cell arrives through a callback, and onPlaced runs only if it does: work that depends on the
// new cell belongs there, not after this call.
void GodheadFurnacePanel::PlaceNewItem(const Item& record,
                                       Callback<void(Ref<ui::ItemCellView>)> onPlaced) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !record) return;
  // Only the latest result stays on show: the one before goes back to its pool.
  ReturnNewItem();
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, NewItemParent, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this, record, onPlaced](Ref<ui::ItemCellView> cell) {
        if (!cell) return;
        cell->SetMode(ui::ItemCellView::Mode::Simple);
        cell->SetData(record);
        // Set before onPlaced runs, so the callback can already return the cell through
        // ReturnNewItem.
        newItem_ = cell;
        if (onPlaced) onPlaced(cell);
      }));
}

void GodheadFurnacePanel::ReturnNewItem() {
  // Does nothing when no result is on show, so it can be called repeatedly.
  if (newItem_) newItem_->PoolPush();
  newItem_ = nullptr;
}

// Takes the field by reference and nulls it, so the panel does not go on using a row it has
// unmarked.
void GodheadFurnacePanel::Forget(Ref<GodheadBagItem>& row) {
  if (row) {
    row->ClearSelectItems();
    row->UnSelectItem();
  }
  row = nullptr;
}

// Puts the panel back to its empty state and does nothing without a table. The result cell in
// newItem_ is left alone, as it may have to outlast the item it was made from.
void GodheadFurnacePanel::Clear() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // An operation still playing is dropped with the item: it sends nothing.
  VTRefDataExtension::StopAnimation(*table, OperationAnimation, true);
  VTRefDataExtension::SetText(*table, Ids().ratioLabel, "");
  VTRefDataBaseExtension::SetVisible(*table, PutInAnimation, false);
  VTRefDataBaseExtension::SetVisible(*table, OperationAnimation, false);
  VTRefDataExtension::SetButtonState(*table, Ids().actionButton, VTUITriggerState::ShowButDisable);
  if (_planItem) _planItem->PoolPush();
  _planItem = nullptr;
  // Nulled even while a cell is loading; this is how the load callback learns that the slot was
  // emptied.
  planRecord_ = nullptr;
  if (_consumable) _consumable->Object().SetActive(false);
  ShowCostRow(false);
  // Runs after the shared reset, so a derived panel can adjust the buttons and mount on top of it.
  ClearOwn();
  Forget(_bagItem);
  _undeterminedItem = nullptr;
}

void GodheadFurnacePanel::OpenHelp(const std::string& text) {
  // Without a help service the press has no effect.
  if (Ptr<ui::IHelpService> help = ui::Service<ui::IHelpService>()) help->OpenView(text, false, "");
}

}  // namespace vt::gear
