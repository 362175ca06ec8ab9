/*
 * Registers the ladder's components by handing the registry to `LegendLadderView`'s `Describe`.
 */
#include "features/cross_server/ladder/ladder_install.h"

#include "features/cross_server/ladder/legend_ladder_view.h"

namespace vt::cross_server {

void InstallLadder(engine::ComponentRegistry& registry) {
  LegendLadderView::Describe(registry);
}

}  // namespace vt::cross_server
