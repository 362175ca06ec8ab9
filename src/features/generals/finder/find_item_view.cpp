/*
 * Shows one source record in a row and answers taps on it. _OnInit writes the record into the
 * row's elements, and OnFunction reads the bound record again on a tap, so display and action
 * follow the same IsOpen flag. An open place is handed to the screen manager, a closed one brings
 * up a message.
 */
#include "features/generals/finder/find_item_view.h"

#include "app/config/const_dict.h"
#include "engine/describe/component_registry.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/general_growth.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::generals {
namespace {

using Ext = ui::VTRefDataExtension;
constexpr const char* kNotOpenFallback = "Not open yet.";

}  // namespace

void FindItemView::_OnInit() {
  const Ptr<messages::VTQ_FindResponse>& source = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!source || !table) return;
  Ext::SetText(*table, NameLabel, source->FindName().Str());
  Ext::SetText(*table, DescLabel, source->Desc().Str());
  Ext::SetTexture(*table, IconTexture, source->Icon(), kTextureUIImage);
  const bool open = source->IsOpen();
  Ext::SetTextureGray(*table, IconTexture, !open);
  // A closed place's button is grey, yet still answers: a tap says why it is closed.
  if (table->Exist(GoButton)) {
    Ext::SetButtonState(*table, GoButton,
                        open ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::GrayButEnable);
  }
  Ext::SetAlpha(*table, ClosedLabel, open ? 0.0f : 1.0f);
  if (!open && !source->NotOpenMsg().Str().empty()) {
    Ext::SetText(*table, ClosedLabel, source->NotOpenMsg().Str());
  }
  // A limit below 1 means there is no count to show, so the label is made transparent. With 2 of
  // 5, the text format receives 2 and then 5.
  if (source->MaxNum() < 1) {
    Ext::SetAlpha(*table, CountLabel, 0);
    return;
  }
  Ext::SetAlpha(*table, CountLabel, 1);
  Ext::SetTextFormat(*table, CountLabel, app::ConstDict::Instance()->Get(kHaveNeedText),
                     source->Num(), source->MaxNum());
}

void FindItemView::_OnFunction(int keyEvent) {
  if (keyEvent == GoKey) OnFunction();
}

void FindItemView::OnFunction() {
  const Ptr<messages::VTQ_FindResponse>& source = VTThriftData();
  if (!source) return;
  if (source->IsOpen()) {
    // The server's text is a goto command and goes through the goto interpreter only.
    if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
      screens->Goto(source->Find().View(), nullptr);
    }
    // An open place ends here even when no screen manager is found, so it is never reported as
    // closed.
    return;
  }
  // The dialog uses the general text from the constants, or the fallback if that is empty; the
  // place's own message appears only on the row.
  std::string text = app::ConstDict::Instance()->Get(kNotOpenText);
  resources::DialogMgr::Instance()->OpenMessage(text.empty() ? kNotOpenFallback : text, true,
                                                resources::DialogMgr::kMessageDialog,
                                                kMessagePriority);
}

void FindItemView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FindItemView>();
}

}  // namespace vt::generals
