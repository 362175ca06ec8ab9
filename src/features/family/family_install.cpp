/*
 * Installs the family feature by calling its three part installers in turn.
 */
#include "features/family/family_install.h"

namespace vt::family {

void Install(engine::ComponentRegistry& registry) {
  InstallHarem(registry);
  InstallChildren(registry);
  InstallHangup(registry);
}

}  // namespace vt::family
