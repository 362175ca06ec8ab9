/*
 * Registers what the Lumo privileges hall is built from: the hall panels through their own
 * describe call, then the tab button and the screen.
 */
#include "features/welfare/halls/lumo_player_privileges_hall_view.h"

#include "engine/describe/component_registry.h"
#include "features/welfare/halls/lumo_hall_panels.h"

namespace vt::welfare {

void LumoPlayerPrivilegesHallView::Describe(engine::ComponentRegistry& registry) {
  DescribeLumoHallPanels(registry);
  registry.Register<LumoPlayerPrivilegesHallButtonItem>();
  registry.Register<LumoPlayerPrivilegesHallView>(ui::DescribeScreen<LumoPlayerPrivilegesHallView>);
}

}  // namespace vt::welfare
