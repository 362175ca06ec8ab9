#include "features/pve/pve_install.h"

#include "engine/describe/component_registry.h"
#include "features/pve/grotto/grotto_challenge_view.h"

namespace vt::pve {

void Install(engine::ComponentRegistry& registry) {
  GrottoChallengeView::Describe(registry);
}

}  // namespace vt::pve
