#include "ui/framework/components/components_install.h"

#include "ui/framework/components/generals/vt_general_points.h"
#include "ui/framework/components/items/item_data6.h"
#include "ui/framework/components/items/resource_prefab_contrl.h"

namespace vt::ui {

void DescribeComponents(engine::ComponentRegistry& registry) {
  ItemData6::Describe(registry);
  VTGeneralPoints::Describe(registry);
  ResourcePrefabContrl::Describe(registry);
  SlotUIItem::Describe(registry);
}

}  // namespace vt::ui
