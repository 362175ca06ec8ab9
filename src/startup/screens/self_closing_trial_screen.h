#pragma once

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// A screen for trying the screen stack by hand: it says in the log that it started, closes
// itself half a second later and says so again when it is gone.
class SelfClosingTrialScreen final : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr const char* kStartedLine = "MonoTestV7 started";
  static constexpr const char* kDestroyedLine = "MonoTestV7 destroyed";
  static constexpr float kLifeSeconds = 0.5f;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
};

}  // namespace vt::startup
