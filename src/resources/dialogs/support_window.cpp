/*
 * Sets three optional back buttons from device flags as the view awakes, and turns a button press
 * into closing the enclosing dialog.
 */
#include "resources/dialogs/support_window.h"

#include "app/config/vt_device_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::resources {

void SupportWindow::_OnAwake() {
  ui::VTRefComponentView::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto show = [&](int id, bool visible) {
    if (table->Exist(id)) core::VTRefDataBaseExtension::SetVisibleX(*table, id, visible);
  };
  show(WindowBackButton, app::VTDeviceInfo::IsSupportWindowBackButton());
  show(LeftBackButton, app::VTDeviceInfo::IsSupportLeftBackButton());
  // The same flag, negated, drives this button, so of the left and plain ones exactly one is asked
  // to show.
  show(PlainBackButton, !app::VTDeviceInfo::IsSupportLeftBackButton());
}

void SupportWindow::OnFunction(int keyCode) {
  (void)keyCode;
  if (Ref<AbstractDialogView> dialog = Object().GetComponentInParent<AbstractDialogView>()) {
    dialog->OnClose();
  }
}

}  // namespace vt::resources
