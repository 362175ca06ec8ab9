/*
 * Sets the visibility of a window's back buttons from the device switches, once on awake, and
 * closes the enclosing dialog when a function key arrives, whatever its code.
 */
#include "app/components/support_window.h"

#include "app/config/vt_device_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::app {

void SupportWindow::_OnAwake() {
  ui::VTRefComponentView::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto show = [&](int id, bool visible) {
    // Ids the table lacks are skipped, so a window may carry only some of the buttons.
    if (table->Exist(id)) core::VTRefDataBaseExtension::SetVisibleX(*table, id, visible);
  };
  show(WindowBackButton, VTDeviceInfo::IsSupportWindowBackButton());
  show(LeftBackButton, VTDeviceInfo::IsSupportLeftBackButton());
  // The opposite of the line before: exactly one of these two is asked to show.
  show(PlainBackButton, !VTDeviceInfo::IsSupportLeftBackButton());
}

void SupportWindow::OnFunction(int keyCode) {
  (void)keyCode;
  if (Ref<resources::AbstractDialogView> dialog =
          Object().GetComponentInParent<resources::AbstractDialogView>()) {
    dialog->OnClose();
  }
}

}  // namespace vt::app
