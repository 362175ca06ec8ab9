/*
 * Brings the retry screen forward by showing it and then giving it focus, and registers UnLockNet
 * with the component registry by name.
 */
#include "resources/loading/connect_retry_viewer.h"

#include "engine/describe/component_registry.h"

namespace vt::resources {

void ConnectRetryViewer::_OnForceground(bool) {
  SetVisible(true);
  _SetFocus(true);
}

void ConnectRetryViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConnectRetryViewer>([](engine::ComponentDescriber<ConnectRetryViewer>& d) {
    d.Method("UnLockNet", &ConnectRetryViewer::UnLockNet);
  });
}

}  // namespace vt::resources
