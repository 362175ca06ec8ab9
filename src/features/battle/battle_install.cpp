#include "features/battle/battle_install.h"

#include "features/battle/vtf_camera_animation_controller.h"

namespace vt::battle {

void Install(engine::ComponentRegistry& registry) {
  VTFCameraAnimationController::Describe(registry);
}

}  // namespace vt::battle
