#include "features/bag/bag_install.h"

#include "engine/describe/component_registry.h"
#include "features/bag/player_package_viewer.h"
#include "features/bag/prop_select_view.h"
#include "features/bag/shops/groceries_shop_view.h"
#include "features/bag/shops/smithy_view.h"

namespace vt::bag {

void Install(engine::ComponentRegistry& registry) {
  PlayerPackageViewer::Describe(registry);
  PropSelectView::Describe(registry);
  SmithyView::Describe(registry);
  GroceriesShopView::Describe(registry);
}

}  // namespace vt::bag
