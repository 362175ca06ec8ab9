#pragma once

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace vt::ui {

// Springs its object to a target position and switches itself off on arrival. Grids move
// their children with it.
class SpringPosition final : public engine::Component {
 public:
  // Closer than this (squared) counts as arrived.
  static constexpr float kArrivedSquared = 0.01f;
  static constexpr float kDefaultStrength = 10;

  static Ref<SpringPosition> current;

  glm::vec3 target{0};
  float strength = kDefaultStrength;
  bool worldSpace = false;
  bool ignoreTimeScale = false;
  bool updateScrollView = false;
  Callback<void()> onFinished;

  static Ref<SpringPosition> Begin(engine::SceneObject& go, const glm::vec3& pos, float strength);
  // Jumps to the target, tells the listener and switches off.
  void Finish();

 protected:
  void Update() override;

 private:
  void NotifyListeners();
};

}  // namespace vt::ui
