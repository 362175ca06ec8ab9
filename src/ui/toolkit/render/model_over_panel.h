#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "engine/scene/component.h"

namespace vt::engine {
class Material;
}

namespace vt::ui {

// Draws a 3D model (a role, a figure) that stands inside a window over that window's widgets.
// Meshes draw in the opaque queue, before every panel, so the window's own background would
// cover them; this component moves the model's materials just past the last queue of the panel
// it stands in, and follows that queue as panels open and close. A panel that clips its widgets
// (a scrolled list, a framed scene) clips the model too: the model draws nothing outside the
// rectangle that every clipping panel around it leaves. Taken out of every panel (a pooled role
// that goes back to a battle), the model's materials draw in their own queues, unclipped, again.
class ModelOverPanel : public engine::Component {
 public:
  int appliedQueue() const { return applied_; }
  // The world rectangle (left, bottom, right, top) the model is clipped to; zero when no panel
  // around it clips.
  const glm::vec4& appliedClip() const { return clip_; }

 protected:
  void LateUpdate() override;

 private:
  void Restore();

  int applied_ = 0;
  glm::vec4 clip_{0};
  std::vector<std::pair<Ptr<engine::Material>, int>> ownQueues_;
};

}  // namespace vt::ui
