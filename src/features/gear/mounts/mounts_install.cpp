/*
 * Describes the general mount panel to the component registry first, then enters it in the shared
 * page registry under its hub key with its component id.
 */
#include "features/gear/mounts/mounts_install.h"

#include "features/gear/mounts/general_mount_panel.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::gear::mounts {

void Install(engine::ComponentRegistry& registry) {
  GeneralMountPanel::Describe(registry);
  ui::GeneralPageRegistry::Instance()->Register(
      GeneralMountPanel::kHubKey, {GeneralMountPanel::kComponentId, GeneralMountPanel::kHubMount,
                                   GeneralMountPanel::kHubMount, false});
}

}  // namespace vt::gear::mounts
