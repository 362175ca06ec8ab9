/*
 * Registers the viewer with the component registry: the base list panel's description runs first,
 * then the viewer's own, handed to the shared screen description.
 */
#include "features/clan_fight/troops/satrap_viewer.h"

#include "engine/describe/component_registry.h"
#include "features/clan_fight/troops/clan_fight_troops_list_panel.h"

namespace vt::clan_fight {

void SatrapViewer::Describe(engine::ComponentRegistry& registry) {
  ClanFightTroopsListPanel::Describe(registry);
  registry.Register<SatrapViewer>(
      [](engine::ComponentDescriber<SatrapViewer>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::clan_fight
