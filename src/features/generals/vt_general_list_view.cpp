#include "features/generals/vt_general_list_view.h"

#include "engine/describe/component_registry.h"

namespace vt::generals {

void VTGeneralListView::_OnInit() {
  // Fill the template's elements by id through VTRefDataExtension here.
}

void VTGeneralListView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
  }
}

void VTGeneralListView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralListView>(ui::DescribeScreen<VTGeneralListView>);
}

}  // namespace vt::generals
