/*
 * Holds one quantity, numberValue, which plus, minus and typed text change only when the caller's
 * callback agrees. Whatever the outcome, ShowNumber then writes the held number back into the
 * field, so refused text does not stay there. Buying passes the number on and closes the panel,
 * which destroys its own object, after the closing animation if the table has one.
 */
#include "ui/framework/components/shop/shop_input_panel.h"

#include <string>

#include "base/numbers.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {

void ShopInputPanel::_OnStart() {
  VTRefComponentView::_OnStart();
  // Over the lists of the screen it is loaded under; a dialog opened later still comes above.
  UIPanel::BringToFront(Object().GetComponentsInChildren<UIPanel>(true));
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, true, false);
  }
}

// The starting value goes in without asking a callback, so it has to be one the caller accepts.
void ShopInputPanel::Init(int32_t defaultValue) {
  numberValue = defaultValue;
  ShowNumber();
}

void ShopInputPanel::ShowNumber() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(NumberInput)) return;
  // The field tells of its own change too; that echo is no typing.
  showing = true;
  VTRefDataExtension::SetInputValue(*table, NumberInput, std::to_string(numberValue));
  showing = false;
}

void ShopInputPanel::OnInput() {
  Ref<core::IVTRefData> table = RefData();
  // While ShowNumber is writing, showing is true and the call ends here; otherwise the field's
  // echo would lead back into ShowNumber.
  if (showing || !table || !table->Exist(NumberInput)) return;
  const std::string* typed = VTRefDataExtension::GetInputValue(*table, NumberInput);
  if (typed && !typed->empty()) {
    // What is not a whole number, or what the caller refuses, gives way to the last quantity.
    if (std::optional<int32_t> n = TryParseInt32(*typed); n && InputCallBack && InputCallBack(*n)) {
      numberValue = *n;
    }
  }
  ShowNumber();
}

void ShopInputPanel::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case PlusKey:
      // The callback is asked about the new value, not the present one: at 5 it gets 6, and the
      // number moves only on true.
      if (AddCallBack && AddCallBack(numberValue + 1)) ++numberValue;
      return ShowNumber();
    case MinusKey:
      if (MinusCallBack && MinusCallBack(numberValue - 1)) --numberValue;
      return ShowNumber();
    case MaxKey:
      if (MaxCallBack) numberValue = MaxCallBack();
      return ShowNumber();
    case BuyKey:
      // Without a buy action the key does nothing and the panel stays open.
      if (!BuyCallBack) return;
      BuyCallBack(numberValue);
      return OnClose();
    default: return;
  }
}

void ShopInputPanel::OnClose() {
  if (closing) return;
  // Set before the animation starts, so a second close during it neither restarts it nor destroys
  // the object twice.
  closing = true;
  Ref<core::IVTRefData> table = RefData();
  auto destroy = Bind(this, [this] { Scene().Destroy(Ref<engine::SceneObject>(&Object())); });
  if (table && table->Exist(CloseAnimation)) {
    VTRefDataExtension::StartAnimation(*table, CloseAnimation, true, false, destroy);
    return;
  }
  destroy();
}

void ShopInputPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ShopInputPanel>([](engine::ComponentDescriber<ShopInputPanel>& d) {
    d.Method(kInputMethod, &ShopInputPanel::OnInput);
    d.Method(kCloseMethod, &ShopInputPanel::OnClose);
  });
}

}  // namespace vt::ui
