/*
 * Looks up the parent chain for the sub-view container and, if found, closes it.
 */
#include "resources/tips/support_window.h"

#include "engine/scene/scene_object.h"

namespace vt::resources {

void SupportWindow::OnFunction() {
  if (Ref<SubViewContainerTip> container = Object().GetComponentInParent<SubViewContainerTip>()) {
    container->OnClose();
  }
}

}  // namespace vt::resources
