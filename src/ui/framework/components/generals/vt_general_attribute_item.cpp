/*
 * Shows one attribute of a general, or one weapon slot, and keeps it current through listeners.
 * The attribute part registers with GeneralMgr on awake if it has an attribute, SetGeneralId reads
 * the starting values, and later changes arrive in UpdateGeneralAttribute. Both routes pass
 * through SetCurrent and SetMaximum, which store the number before anything is drawn. The weapon
 * part registers with the slot itself, moves that registration in SetItem and redraws its cell in
 * Refresh.
 */
#include "ui/framework/components/generals/vt_general_attribute_item.h"

#include "app/utils/utils.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_listen_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/tween/tween_more_kinds.h"

namespace vt::ui {
namespace {
using Ext = VTRefDataExtension;
}  // namespace

void VTGeneralAttributeItem::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  if (attribute != 0) state::GeneralMgr::Instance()->Register(this, false);
}

void VTGeneralAttributeItem::_OnDestroy() {
  VTRefBehaviour::_OnDestroy();
  // At teardown the manager may already be gone, so it is asked for only while it still exists.
  // The attribute test mirrors _OnAwake, so attribute must not change between the two.
  if (attribute != 0 && state::GeneralMgr::HasInstance()) {
    state::GeneralMgr::Instance()->Unregister(this);
  }
}

void VTGeneralAttributeItem::SetGeneralId(int32_t id) {
  generalId = id;
  auto generals = state::GeneralMgr::Instance();
  // With a maximum set, this first call draws against the maxVal held so far; SetMaximum then
  // draws again with both values in place.
  if (attribute != 0) SetCurrent(generals->GetAttribute(id, attribute));
  if (maxAttribute != 0) SetMaximum(generals->GetAttribute(id, maxAttribute));
}

void VTGeneralAttributeItem::UpdateGeneralAttribute(const std::any& val, const std::any&,
                                                    int32_t key, int32_t attributeType,
                                                    state::AttributeValueType) {
  // The key is a general's id, and changes of another general are dropped. If both fields name the
  // same attribute, the value counts as the current one.
  if (key != generalId) return;
  if (attributeType == attribute && attribute != 0) {
    SetCurrent(val);
  } else if (attributeType == maxAttribute && maxAttribute != 0) {
    SetMaximum(val);
  }
}

bool VTGeneralAttributeItem::Switch(int id, bool missing) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(id)) return missing;
  // Starts from the fallback, which stands if the callback is not run.
  bool on = missing;
  table->VTRefSet<bool>(id, [&on](const bool& v) { on = v; });
  return on;
}

void VTGeneralAttributeItem::SetCurrent(const std::any& value) {
  int64_t v = 0;
  if (!value.has_value() || !ConsumableListenItem::AnyToInt64(value, v)) return;
  // Stored before the simulation test, so a change during a simulated run is kept without
  // disturbing the bar. Clearing IsSimulating draws nothing by itself; the next value does.
  curVal = v;
  if (IsSimulating) return;
  if (maxAttribute != 0) return Draw(curVal, maxVal, kBarSeconds, nullptr);
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetText(*table, ValueLabel,
                 Switch(ShortSwitch, true) ? app::Utils::GetValString(v) : std::to_string(v));
  }
}

void VTGeneralAttributeItem::SetMaximum(const std::any& value) {
  int64_t v = 0;
  if (!value.has_value() || !ConsumableListenItem::AnyToInt64(value, v)) return;
  maxVal = v;
  if (!IsSimulating) Draw(curVal, maxVal, kBarSeconds, nullptr);
}

void VTGeneralAttributeItem::Simulate(int64_t cur, int64_t max, float duration,
                                      std::function<void()> onFinish) {
  // Leaves curVal and maxVal alone, so the run can show its own numbers. IsSimulating is not set
  // here: the screen must set it, or a store change would redraw the bar in the middle of the run.
  Draw(cur, max, duration, std::move(onFinish));
}

void VTGeneralAttributeItem::Draw(int64_t cur, int64_t max, float duration,
                                  std::function<void()> onFinish) {
  // A maximum of 0 would divide by zero below. As on the other early exits, onFinish still runs,
  // so a caller that chains steps does not stall.
  if (max == 0) {
    if (onFinish) onFinish();
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) {
    if (onFinish) onFinish();
    return;
  }
  if (table->Exist(ValueLabel)) {
    bool plain = table->Exist(ShortSwitch) && !Switch(ShortSwitch, true);
    auto text = [plain](int64_t n) {
      return plain ? std::to_string(n) : app::Utils::GetValString(n);
    };
    Ext::SetText(*table, ValueLabel, text(cur) + "/" + text(max));
  }
  Ref<UIProgressBar> bar = table->GetEngineElement<UIProgressBar>(ValueBar);
  if (!bar) {
    if (onFinish) onFinish();
    return;
  }
  // Cast before dividing: 30 / 120 in whole numbers is 0, while here it gives 0.25.
  float value = static_cast<float>(cur) / static_cast<float>(max);
  // Without the switch the bar jumps to its value, duration goes unused and onFinish runs before
  // Draw returns.
  if (Switch(AnimateSwitch, false)) {
    TweenSlider::Begin(*bar, duration, value, Unbound<void()>([onFinish] {
      if (onFinish) onFinish();
    }));
  } else {
    bar->SetValue(value);
    if (onFinish) onFinish();
  }
}

void VTGeneralAttributeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralAttributeItem>(
      [](engine::ComponentDescriber<VTGeneralAttributeItem>& d) {
        d.Field("attribute", &VTGeneralAttributeItem::attribute)
            .Field("maxAttribute", &VTGeneralAttributeItem::maxAttribute);
      });
}

// The weapon slot. --------------------------------------------------------------------------

void VTGeneralInventoryItem::SetItem(const Ptr<state::VTGeneralWeaponItem>& value) {
  // A cell given another slot stops hearing the slot it showed.
  if (item && item != value) item->Unregister(this);
  item = value;
  if (item) item->Register(this, false);
  Refresh();
}

void VTGeneralInventoryItem::UpdateGeneralWeapon(const Ptr<state::VTGeneralWeaponItem>& val,
                                                 state::GeneralWeaponItemState, int32_t,
                                                 state::AttributeValueType) {
  // A null val keeps the present slot and just redraws it.
  if (val) item = val;
  Refresh();
}

void VTGeneralInventoryItem::Refresh() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !item || !item->Data()) return;
  if (Ref<ItemCellView> cell = table->GetEngineElement<ItemCellView>(CellElement)) {
    cell->SetResponse(item->Data());
    // A weapon in any state but Wear is greyed. The mark below is set on each refresh, by alpha,
    // so it fades out again once the state leaves EnoughNum.
    cell->SetIsGray(item->State() != state::GeneralWeaponItemState::Wear);
  }
  Ext::SetAlpha(*table, EnoughMark,
                item->State() == state::GeneralWeaponItemState::EnoughNum ? 1.0f : 0.0f);
}

void VTGeneralInventoryItem::_OnDestroy() {
  VTRefBehaviour::_OnDestroy();
  if (item) item->Unregister(this);
}

void VTGeneralInventoryItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralInventoryItem>();
}

}  // namespace vt::ui
