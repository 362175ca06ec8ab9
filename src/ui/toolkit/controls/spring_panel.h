#pragma once

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace vt::ui {

class UIPanel;
class UIScrollView;

// Springs a scroll view's panel to a place, moving its clip offset back by the same amount so
// that the window stays and the content scrolls. Switches itself off on arrival.
class SpringPanel final : public engine::Component {
 public:
  using OnFinished = Callback<void()>;

  // Within this distance (squared) of the target counts as arrived.
  static constexpr float kArrivedSquared = 0.01f;
  // A rounded step this short (squared) moves nothing this frame.
  static constexpr float kStallSquared = 0.01f;
  // A restriction that puts the content back within this of where it was makes no progress.
  static constexpr float kNoProgress = 0.001f;
  static constexpr float kDefaultStrength = 10;

  static Ref<SpringPanel> current;

  glm::vec3 target{0};
  bool restrictWithinBounds = false;
  float strength = kDefaultStrength;
  OnFinished onFinished;

  static Ref<SpringPanel> Begin(engine::SceneObject& go, const glm::vec3& pos, float strength,
                                bool restrictWithinBounds = false, OnFinished onFinish = nullptr);
  static void Stop(engine::SceneObject& go);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ReportFinished();

  Ref<UIPanel> mPanel;
  Ref<UIScrollView> mDrag;
  float mDelta = 0;
};

}  // namespace vt::ui
