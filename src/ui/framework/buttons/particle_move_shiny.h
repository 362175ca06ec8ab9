#pragma once

#include <cstdint>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/toolkit/core/pral_math.h"

namespace vt::engine {
class Transform;
}
namespace vt::ui {
struct NewTagInfo;
}

namespace vt::ui {

// A glint that runs round a widget: fits the movers of its binding table (circles or
// rectangles, by style) to the widget's bounds, shows itself and starts its animation groups;
// moves the glints once a frame.
class ParticleMoveShiny final : public core::VTRefBehaviour {
 public:
  enum class Style : std::uint8_t { Rect = 1, Circle = 2 };

  Style mStyle = Style::Rect;
  float percent = 0.05f;
  Ref<engine::Transform> mRoot;
  ui::Bounds bounds;

  // Fits to the bounds of the widgets under `root`; without a root only restarts.
  void OnStart(Ref<engine::Transform> root = nullptr);
  // Fits to `bounds` under `root` when that is a new root, then restarts.
  void OnStart(Ref<engine::Transform> root, const ui::Bounds& fitTo);
  // Fits to `fitTo`, moved and grown by the new-tag layout when given; not re-parented.
  void SetBounds(const ui::Bounds& fitTo, const ui::NewTagInfo* info);
  void ResetParticles();
  void OnStartL() { ResetParticles(); }
  void OnStop();

  // Times the movers were fitted (a test's count).
  int Refits() const { return refits_; }

 protected:
  void LateUpdate() override;

 private:
  void Fit(glm::vec3 centre, glm::vec3 size);

  int refits_ = 0;
};

}  // namespace vt::ui
