/*
 * Registers the multi-view as a component and leaves its description to the one shared by the
 * screens, adding nothing of its own.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_multi_view.h"

#include "engine/describe/component_registry.h"

namespace vt::cross_server {

void CrossClanFightMultiView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightMultiView>(
      [](engine::ComponentDescriber<CrossClanFightMultiView>& d) {
        ui::DescribeScreen<CrossClanFightMultiView>(d);
      });
}

}  // namespace vt::cross_server
