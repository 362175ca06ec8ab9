#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class UILabel;
}

namespace vt::startup {

// The frames-per-second display (template 302): the rate over the last interval and the
// average since the display woke, both by unscaled time, refreshed every `interval` seconds.
class VTRuntimeTracker final : public engine::Component {
 public:
  static constexpr int kSceneTemplate = 302;
  static constexpr const char* kFormat = "FPS:{0} Average:{1}";

  Ref<ui::UILabel> labelInfo;
  float interval = 1;
  float fps = 0;
  float averageFps = 0;

  // Loads the display under `root`, kept across scene loads.
  static void Load(engine::Transform* root);
  // One refresh at unscaled time `now` with `frameCount` frames drawn so far.
  void Refresh(double now, int64_t frameCount);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;
  // Refreshes at once, then every `interval` seconds of unscaled time.
  void Update() override;

 private:
  int64_t startFrames = 0;
  int64_t frames = 0;
  double duration = 0;
  double startTime = 0;
  double nextRefresh_ = 0;
};

// The device's capabilities written to the engine log, one fact a line: a diagnostic that no
// ordinary flow runs.
class EngineSystemInfoHelper {
 public:
  static void LogAll();
  static void LogSupportTextureformat();
};

}  // namespace vt::startup
