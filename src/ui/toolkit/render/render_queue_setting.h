#pragma once

#include "core/extensions/scene_extensions.h"
#include "engine/scene/component.h"

namespace vt::ui {

// Forces one render queue onto every material under its object, once per change of `rendQ`,
// as soon as the object is active.
class RenderQueueSetting : public engine::Component {
 public:
  int rendQ = 0;
  float delay = 0;

  void setRenderQueue();
  int appliedQueue() const { return _rendQ; }

 protected:
  void Start() override;
  void Update() override;

 private:
  int _rendQ = 0;
  double mDelayUntil = 0;
};

// Sets a render queue on every material of every renderer of an object, each renderer's own
// copy, so that materials shared with other objects keep theirs. The kit installs it as the
// framework's render-queue service.
class UIRenderQueues final : public core::IRenderQueues {
 public:
  void SetRenderQueue(engine::SceneObject& object, int renderQ) override;
};

}  // namespace vt::ui
