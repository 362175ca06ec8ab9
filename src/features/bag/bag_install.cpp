/*
 * Passes the component registry to the describing function of the bag, the chest, the market, the
 * shops and the recharge screens in turn, so that the registry learns the component types behind
 * them. The work is one straight list without branches or results, and nothing is kept here
 * between calls.
 */
#include "features/bag/bag_install.h"

#include "engine/describe/component_registry.h"
#include "features/bag/item_chest_view.h"
#include "features/bag/market_view.h"
#include "features/bag/player_package_viewer.h"
#include "features/bag/prop_select_view.h"
#include "features/bag/recharge/first_recharge_view.h"
#include "features/bag/recharge/general_growth_shop_view.h"
#include "features/bag/recharge/growth_fund_view.h"
#include "features/bag/recharge/pay_gain_general_view.h"
#include "features/bag/recharge/privilege_card_view.h"
#include "features/bag/recharge/recharge_frame_view.h"
#include "features/bag/recharge/recharge_quest_shop_view.h"
#include "features/bag/recharge/welfare_card_view.h"
#include "features/bag/shops/cost_effective_gift_shop_view.h"
#include "features/bag/shops/customization_shop_view.h"
#include "features/bag/shops/free_buy_shop_view.h"
#include "features/bag/shops/gift_shop_item.h"
#include "features/bag/shops/gift_shop_view.h"
#include "features/bag/shops/groceries_shop_view.h"
#include "features/bag/shops/smithy_view.h"

namespace vt::bag {

// One call may cover several types: the chest's Describe also registers its reward card, its drop
// player and the flying item, so those have no line of their own here.
void Install(engine::ComponentRegistry& registry) {
  PlayerPackageViewer::Describe(registry);
  PropSelectView::Describe(registry);
  ItemChestView::Describe(registry);
  MarketView::Describe(registry);
  SmithyView::Describe(registry);
  GroceriesShopView::Describe(registry);
  DescribeGiftCells(registry);
  GiftShopView::Describe(registry);
  ContinuityBuyShopView::Describe(registry);
  FreeBuyShopView::Describe(registry);
  CostEffectiveGiftShopView::Describe(registry);
  CustomizationShopView::Describe(registry);
  RechargeFrameView::Describe(registry);
  WelfareCardView::Describe(registry);
  FirstRechargeView::Describe(registry);
  PrivilegeCardView::Describe(registry);
  PayGainGeneralView::Describe(registry);
  // Takes no registry, unlike its neighbours, so describing the view above does not replace this
  // step.
  InstallPayGainGeneralCase();
  RechargeQuestShopView::Describe(registry);
  GeneralGrowthShopView::Describe(registry);
  GrowthFundView::Describe(registry);
}

}  // namespace vt::bag
