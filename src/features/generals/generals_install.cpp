#include "features/generals/generals_install.h"

#include "engine/describe/component_registry.h"
#include "features/generals/swap/swap_install.h"
#include "features/generals/vt_general_list_view.h"

namespace vt::generals {

void Install(engine::ComponentRegistry& registry) {
  VTGeneralListView::Describe(registry);
  InstallSwap(registry);
}

}  // namespace vt::generals
