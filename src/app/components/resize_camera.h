#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::engine {
class Camera;
}

namespace vt::app {

// Keeps the designed width of an orthographic camera in view on every screen shape: a screen
// wider than the design keeps the designed height, a narrower one (4:3) sees more height.
class ResizeCamera final : public engine::Component {
 public:
  float DesignOrthographicSize = 0;
  float DesignAspect = 0;
  float DesignWidth = 0;
  Ref<engine::Camera> curCamera;
  float DesignAspectHeight = 800;
  float DesignAspectWidth = 1280;

  void Resize();

 protected:
  void Awake() override;
};

}  // namespace vt::app
