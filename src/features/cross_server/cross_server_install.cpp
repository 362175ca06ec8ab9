#include "features/cross_server/cross_server_install.h"

#include "engine/describe/component_registry.h"

namespace vt::cross_server {

void Install(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace vt::cross_server
