#include "features/generals/generals_install.h"

#include "engine/describe/component_registry.h"
#include "features/generals/general_screens.h"
#include "features/generals/hub/general_infomation_view.h"
#include "features/generals/roster/vt_general_list_view.h"

namespace vt::generals {

void Install(engine::ComponentRegistry& registry) {
  InstallScreenServices();
  VTGeneralListView::Describe(registry);
  GeneralInfomationView::Describe(registry);
}

}  // namespace vt::generals
