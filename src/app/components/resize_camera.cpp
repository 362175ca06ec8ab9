/*
 * Reads the designed size from the camera once on Awake, then derives each new size from it, so
 * repeated calls to Resize do not add up.
 */
#include "app/components/resize_camera.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace vt::app {

void ResizeCamera::Awake() {
  curCamera = Object().GetComponent<engine::Camera>();
  if (!curCamera) return;
  DesignOrthographicSize = curCamera->OrthographicSize();
  DesignAspect = DesignAspectHeight != 0 ? DesignAspectWidth / DesignAspectHeight : 0;
  DesignWidth = DesignOrthographicSize * DesignAspect;
  Resize();
}

void ResizeCamera::Resize() {
  if (!curCamera) return;
  float aspect = curCamera->Aspect();
  // Size 5 at 1280/800 gives a DesignWidth of 8; a 4:3 screen then needs 8 / 1.333 = 6, while 16:9
  // would need 4.5 and keeps 5.
  float fitted = aspect > 0 ? DesignWidth / aspect : DesignOrthographicSize;
  curCamera->SetOrthographicSize(std::max(DesignOrthographicSize, fitted));
}

}  // namespace vt::app
