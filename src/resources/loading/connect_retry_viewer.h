#pragma once

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::resources {

// The connection-retry screen: in front it only shows itself and takes input focus, none of the
// ordinary top-screen work (guide conditions, dialog priority, music).
class ConnectRetryViewer final : public ui::VTSceneViewerNoneResponse {
 public:
  void _OnForceground(bool topViewerIsfullScreen) override;
  // Closes through the ordinary back action of screens.
  void UnLockNet() { OnBack(); }

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::resources
