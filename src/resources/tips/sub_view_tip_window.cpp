/*
 * Closes the sub-view container around the tip; with no such parent, nothing happens.
 */
#include "resources/tips/sub_view_tip_window.h"

#include "engine/scene/scene_object.h"

namespace vt::resources {

void SubViewTipWindow::OnFunction() {
  if (Ref<SubViewContainerTip> container = Object().GetComponentInParent<SubViewContainerTip>()) {
    container->OnClose();
  }
}

}  // namespace vt::resources
