/*
 * Passes the registry to each concrete collider type's own Register function.
 */
#include "engine/input/input_install.h"

#include "engine/input/collider.h"

namespace vt::engine {

void InstallInput(ComponentRegistry& registry) {
  BoxCollider::Register(registry);
  BoxCollider2D::Register(registry);
}

}  // namespace vt::engine
