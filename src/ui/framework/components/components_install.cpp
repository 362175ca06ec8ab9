#include "ui/framework/components/components_install.h"

#include "ui/framework/components/costs/buy_item_view.h"
#include "ui/framework/components/costs/consumable_item.h"
#include "ui/framework/components/costs/consumable_prefab_contrl.h"
#include "ui/framework/components/generals/vt_general_points.h"
#include "ui/framework/components/items/item_data6.h"
#include "ui/framework/components/items/resource_prefab_contrl.h"
#include "ui/framework/components/widgets/vt_player_attribute_item.h"

namespace vt::ui {

void DescribeComponents(engine::ComponentRegistry& registry) {
  ItemData6::Describe(registry);
  VTGeneralPoints::Describe(registry);
  ResourcePrefabContrl::Describe(registry);
  SlotUIItem::Describe(registry);
  ConsumablePrefabContrl::Describe(registry);
  ConsumableItem::Describe(registry);
  Consumables::Describe(registry);
  BuyViewCostItem::Describe(registry);
  BuyItemView::Describe(registry);
  VTPlayerAttributeItem::Describe(registry);
  VTPlayerBagItem::Describe(registry);
}

}  // namespace vt::ui
