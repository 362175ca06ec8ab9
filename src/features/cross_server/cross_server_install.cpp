#include "features/cross_server/cross_server_install.h"

#include "engine/describe/component_registry.h"
#include "features/cross_server/contest/contest_install.h"

namespace vt::cross_server {

void Install(engine::ComponentRegistry& registry) {
  InstallContest(registry);
}

}  // namespace vt::cross_server
