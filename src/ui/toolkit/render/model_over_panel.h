#pragma once

#include <utility>
#include <vector>

#include "base/ptr.h"
#include "engine/scene/component.h"

namespace vt::engine {
class Material;
}

namespace vt::ui {

// Draws a 3D model (a role, a figure) that stands inside a window over that window's widgets.
// Meshes draw in the opaque queue, before every panel, so the window's own background would
// cover them; this component moves the model's materials just past the last queue of the panel
// it stands in, and follows that queue as panels open and close. Taken out of every panel (a
// pooled role that goes back to a battle), the model's materials draw in their own queues again.
class ModelOverPanel : public engine::Component {
 public:
  int appliedQueue() const { return applied_; }

 protected:
  void LateUpdate() override;

 private:
  void Restore();

  int applied_ = 0;
  std::vector<std::pair<Ptr<engine::Material>, int>> ownQueues_;
};

}  // namespace vt::ui
