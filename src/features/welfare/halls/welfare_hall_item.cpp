#include "features/welfare/halls/welfare_hall_item.h"

#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::welfare {

using ui::VTRefDataExtension;

void WelfareHallItem::_OnInit() {
  const Ptr<messages::VTQ_TableButton>& button = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!button || !table) return;
  if (table->Exist(NameLabel))
    VTRefDataExtension::SetText(*table, NameLabel, button->Button_name().Str());
  if (Ref<ui::VTUIEventTrigger> trigger =
          table->Exist(Trigger) ? table->GetEngineElement<ui::VTUIEventTrigger>(Trigger)
                                : nullptr) {
    trigger->SetGuid(button->Guide_id());
  }
}

void WelfareHallItem::_OnEable() {
  core::VTRefThriftBehaviour<messages::VTQ_TableButton>::_OnEable();
  ResetButton();
}

Ref<ui::UIToggle> WelfareHallItem::Toggle() {
  if (_toggle) return _toggle;
  _toggle = Object().GetComponent<ui::UIToggle>();
  // A themed tab carries its toggle on the trigger inside the item.
  if (!_toggle) _toggle = Object().GetComponentInChildren<ui::UIToggle>(true);
  return _toggle;
}

void WelfareHallItem::ResetButton() {
  if (Ref<ui::UIToggle> toggle = Toggle()) toggle->Set(false, true);
}

void WelfareHallItem::OnHandleTrigger() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTUIEventTrigger> trigger = table && table->Exist(Trigger)
                                          ? table->GetEngineElement<ui::VTUIEventTrigger>(Trigger)
                                          : nullptr;
  if (!trigger) return _OnFunction(PressKey);
  // A themed tab hands its key by a click entry, which leaves its toggle alone: the tab is
  // switched on here, as a toggle entry would be, without telling the group's listeners.
  if (Ref<ui::UIToggle> toggle = Toggle()) toggle->Set(true, false);
  trigger->HandleTriggers(true, false);
}

void WelfareHallItem::_OnFunction(int keyEvent) {
  if (keyEvent != PressKey || !OnClickThis) return;
  OnClickThis(Ref<WelfareHallItem>(this), SelectId);
}

void WelfareHallItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WelfareHallItem>([](engine::ComponentDescriber<WelfareHallItem>& d) {
    d.Method("OnHandleTrigger", &WelfareHallItem::OnHandleTrigger)
        .Method("ResetButton", &WelfareHallItem::ResetButton);
  });
}

}  // namespace vt::welfare
