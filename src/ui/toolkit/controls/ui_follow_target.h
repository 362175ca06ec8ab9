#pragma once

#include "base/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace vt::ui {

// Keeps a UI element over a scene object: each frame it projects the target through the game
// camera and places itself at the same point of the UI camera, hiding its children while the
// target is behind the camera (or, with `disableIfInvisible`, off the screen).
class UIFollowTarget : public engine::Component {
 public:
  Ref<engine::Transform> target;
  Ref<engine::Camera> gameCamera;
  Ref<engine::Camera> uiCamera;
  bool disableIfInvisible = true;
  // Freezes the visibility: `SetVisible` does nothing while set.
  bool isSetVisible = false;

  void SetVisible(bool value);
  bool isVisible() const { return mIsVisible; }

 protected:
  void Start() override;
  void LateUpdate() override;
  // Told each frame after placing, with whether the target is visible.
  virtual void OnUpdate(bool visible) { (void)visible; }

 private:
  engine::Transform* mTrans = nullptr;
  int mIsVisible = -1;  // -1 until the first frame decides
  glm::dvec3 ispos{0};
};

}  // namespace vt::ui
