/*
 * Passes one component registry to the static Describe of the shared component types, so that
 * templates can create those components from it. DescribeComponents holds no registration details
 * itself: what is registered for a type, such as its factory helper or the methods published by
 * name, is decided in that type's own Describe, as the two buy dialog classes show. The same
 * registry goes by reference from call to call, and nothing is returned or checked in between.
 * Including a component's header is not enough to register it here; it also needs its call in the
 * list.
 */
#include "ui/framework/components/components_install.h"
#include "ui/framework/components/ranking/legend_ladder_rank_panel.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/components/widgets/label_scroll_view.h"

#include "ui/framework/components/activity/operation_concrete_activity_item.h"
#include "ui/framework/components/costs/buy_item_view.h"
#include "ui/framework/components/costs/consumable_item.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"
#include "ui/framework/components/formation/embattle_cells.h"
#include "ui/framework/components/formation/embattle_views.h"
#include "ui/framework/components/generals/general_info_view.h"
#include "ui/framework/components/generals/general_star_view.h"
#include "ui/framework/components/generals/legend_ladder_general_item.h"
#include "ui/framework/components/generals/loop_general_item.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/generals/soldier_type_item.h"
#include "ui/framework/components/generals/spirit_skill_item.h"
#include "ui/framework/components/generals/vt_general_attribute_item.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/generals/vt_general_points.h"
#include "ui/framework/components/generals/vt_general_role_creator.h"
#include "ui/framework/components/generals/vtq_general_skill_review_skill_item.h"
#include "ui/framework/components/generals/vtq_general_upgrade_skill_tip.h"
#include "ui/framework/components/items/equipment_dialogs.h"
#include "ui/framework/components/items/item_cell_list.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/mounts/mount_attribute_item.h"
#include "ui/framework/components/rewards/accumulated_award_step_item.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/shop/shop_input_panel.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/framework/components/widgets/hover_tips_widget.h"
#include "ui/framework/components/widgets/open_url_on_click.h"
#include "ui/framework/components/widgets/player_prestige_panel.h"
#include "ui/framework/components/widgets/texture_loader.h"
#include "ui/framework/components/widgets/vt_cd_time_item.h"
#include "ui/framework/components/widgets/vt_player_attribute_item.h"

namespace vt::ui {

// To add a component, include the header that declares it and add a call here. The calls are made
// on the classes themselves, so no component has to exist yet, but the full class definition must
// be visible to the compiler. One header can serve several calls: buy_item_view.h declares both
// BuyViewCostItem and BuyItemView. The function keeps no record of having run, so a second call
// passes the whole list to the registry again.
void DescribeComponents(engine::ComponentRegistry& registry) {
  // The buy dialog looks for this type on its cell part and then among the part's children; when
  // neither has one, the dialog skips filling the cell.
  ItemCellView::Describe(registry);
  AccumulatedAwardStepItem::Describe(registry);
  RankingItem::Describe(registry);
  LegendLadderRankPanel::Describe(registry);
  LabelScrollView::Describe(registry);
  OpenURLOnClick::Describe(registry);
  VTGeneralPoints::Describe(registry);
  ResourcePrefabControl::Describe(registry);
  // A row of this type refers to a ResourcePrefabControl through its `ctrl` field, so the two
  // types are used together.
  OperationConcreteActivityItem::Describe(registry);
  AwardReview::Describe(registry);
  GeneralOneVsStrategyListView::Describe(registry);
  ShopInputPanel::Describe(registry);
  SlotUIItem::Describe(registry);
  ItemCellList::Describe(registry);
  ItemViewer::Describe(registry);
  // The item tip service asks the panel it has loaded for this type and shows no tip when the
  // panel has none.
  ItemDescription::Describe(registry);
  // The panel for an item that generals need is first found as an ItemDescription and then cast to
  // this type. If the cast fails, the tip still opens, but without its list of generals.
  ItemGeneralDescription::Describe(registry);
  ResDetail::Describe(registry);
  RecycleView::Describe(registry);
  UseItemView::Describe(registry);
  ConsumablePrefabControl::Describe(registry);
  MountAttributeItem::Describe(registry);
  ConsumableItem::Describe(registry);
  Consumables::Describe(registry);
  // The buy dialog fills both its price list and its owned list with rows of this type, made from
  // one row template. This call also publishes the row's OnFunction by name.
  BuyViewCostItem::Describe(registry);
  // Registered through the DescribeScreen helper, unlike its rows, because the dialog is a screen
  // built on VTSceneViewer.
  BuyItemView::Describe(registry);
  VTPlayerAttributeItem::Describe(registry);
  PlayerPrestigePanel::Describe(registry);
  VTPlayerBagItem::Describe(registry);
  VTGeneralAttributeItem::Describe(registry);
  VTGeneralInventoryItem::Describe(registry);
  VTGeneralIconItem::Describe(registry);
  VTGeneralChildIconItem::Describe(registry);
  VTGeneralIconHelper::Describe(registry);
  VTGeneralHalfImageItem::Describe(registry);
  VTGeneralNewHalfImageItem::Describe(registry);
  LegendLadderGeneralItem::Describe(registry);
  VTGeneralChildImageItem::Describe(registry);
  VTGeneralChildNewHalfImageItem::Describe(registry);
  VTGeneralRoleCreator::Describe(registry);
  GeneralStarView::Describe(registry);
  GeneralInfoView::Describe(registry);
  LoopGeneralItem::Describe(registry);
  VTQGeneralUpgradeSkillTip::Describe(registry);
  VTQGeneralSKillViewTip::Describe(registry);
  VTQGeneralSkillReviewSkillItem::Describe(registry);
  SpiritSkillItem::Describe(registry);
  SoldierTypeItem::Describe(registry);
  RoleSurface::Describe(registry);
  PlayerSurface::Describe(registry);
  ArticleSurface::Describe(registry);
  PlayerPotoItem::Describe(registry);
  VTCDTimeItem::Describe(registry);
  VTPlayerItem::Describe(registry);
  VTRenderDelayActive::Describe(registry);
  VTWidgetDimensionsChangedHelper::Describe(registry);
  ConstStringGetter::Describe(registry);
  AttributeItem::Describe(registry);
  AttributeLabelItem::Describe(registry);
  VTAttributeDiffItem::Describe(registry);
  CountdownUICtrl::Describe(registry);
  BubbleUICtrl::Describe(registry);
  EmptyItem::Describe(registry);
  ActionItem::Describe(registry);
  ActionGotoItem::Describe(registry);
  AnimationGlueItem::Describe(registry);
  SpriteItem::Describe(registry);
  FeedbackInformationControl::Describe(registry);
  HoverTipsWidget::Describe(registry);
  TextureLoader::Describe(registry);
  SM_destroyThisTimedC::Describe(registry);
  SM_StopEffect::Describe(registry);
  EmbattleCellItem::Describe(registry);
  EmbattleGeneralItem::Describe(registry);
  EmbattleDragDropItem::Describe(registry);
  EmbattleSimpleView::Describe(registry);
  EmbattleConditionItemView::Describe(registry);
  EmbattleConditionView::Describe(registry);
}

}  // namespace vt::ui
