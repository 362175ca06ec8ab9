#pragma once

#include <cstdint>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/toolkit/core/pral_math.h"

namespace vt::engine {
class Transform;
}

namespace vt::app {

// A stream of particles round a widget: fits the particle paths of its binding table
// (rectangles or circles, by style) to the widget's bounds and shows itself.
class ParticlesShiny final : public core::VTRefBehaviour {
 public:
  enum class Style : std::int32_t { Rect = 0, Circle = 1 };

  Style mStyle = Style::Rect;
  float percent = 0.05f;
  Ref<engine::Transform> mRoot;
  ui::Bounds bounds;

  void OnStart(Ref<engine::Transform> root = nullptr);
  void OnStart(Ref<engine::Transform> root, const ui::Bounds& fitTo);
  void ResetParticles() { Object().SetActive(true); }
  void OnStop() { Object().SetActive(false); }
};

}  // namespace vt::app
