#include "features/generals/generals_install.h"

#include "engine/describe/component_registry.h"
#include "features/generals/pages/pages_install.h"
#include "features/generals/vt_general_list_view.h"

namespace vt::generals {

void Install(engine::ComponentRegistry& registry) {
  VTGeneralListView::Describe(registry);
  InstallPages(registry);
}

}  // namespace vt::generals
