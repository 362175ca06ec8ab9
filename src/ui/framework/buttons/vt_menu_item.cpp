/*
 * Draws a function-menu entry through the button trigger on the same object, and hands the entry
 * to the function manager on a click. Without a trigger or an entry, nothing is drawn.
 */
#include "ui/framework/buttons/vt_menu_item.h"

#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::ui {

Ref<VTUIEventTrigger> VTMenuItem::Trigger() {
  if (!trigger_) trigger_ = Object().GetComponent<VTUIEventTrigger>();
  return trigger_;
}

void VTMenuItem::_OnInit() {
  core::VTRefThriftBehaviour<data::FunctionItem>::_OnInit();
  Ref<VTUIEventTrigger> trigger = Trigger();
  const Ptr<data::FunctionItem>& entry = VTThriftData();
  if (!trigger || !entry) return;
  trigger->SetButtonBackground(entry->Icon(), true, entry->IconType(), entry->IconSize().Str(),
                               entry->IconBgImage(), entry->IconBgImageSize().Str(),
                               entry->TextImage(), entry->ItemOffset().Str(),
                               entry->Item_childOffset().Str(), entry->FuncNameColor().Str(),
                               entry->FuncName().Str(), entry->WebIconUrl().Str());
  // The old dot goes back to the pool before the new count is set, so a dot left by an earlier
  // entry is not carried over.
  trigger->ClearVTNewTagView();
  trigger->OnTagNew(entry->HintNum());
  if (entry->__isset.guid) trigger->SetGuid(entry->Guid());
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(NewMarkLabel)) {
    // An entry without the corner text still writes an empty one, which clears what an earlier
    // entry left.
    VTRefDataExtension::SetText(*table, NewMarkLabel,
                                entry->__isset.isNew ? entry->IsNew().Str() : std::string());
  }
}

void VTMenuItem::OnFunction() {
  if (const Ptr<data::FunctionItem>& entry = VTThriftData()) {
    state::FunctionManager::Instance()->OnFunction(entry);
  }
}

}  // namespace vt::ui
