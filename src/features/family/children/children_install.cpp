/*
 * Registers the component types of the children feature with the engine's registry and hands the
 * manager's start and stop to the business loader. It runs no feature code itself: the screens are
 * only described here, and the manager's request goes out when the loader calls the start
 * callback.
 */
#include "app/helpers/business_center_loader_manager.h"
#include "engine/describe/component_registry.h"
#include "features/family/abilities/child_ability_study_view.h"
#include "features/family/abilities/child_all_ability_view.h"
#include "features/family/abilities/child_save_ability_view.h"
#include "features/family/abilities/child_skill_item.h"
#include "features/family/children/child_basic_panel.h"
#include "features/family/children/child_detail_info_view.h"
#include "features/family/children/child_info_panel.h"
#include "features/family/children/child_list_view.h"
#include "features/family/children/child_master_card_item.h"
#include "features/family/children/child_up_star_all_ability_view.h"
#include "features/family/children/child_up_star_panel.h"
#include "features/family/children/child_view.h"
#include "features/family/children/children_attribute_view.h"
#include "features/family/children/children_manager.h"
#include "features/family/equipment/child_equips_drop_view.h"
#include "features/family/equipment/child_equips_panel.h"
#include "features/family/equipment/child_fight_result_view.h"
#include "features/family/family_install.h"

namespace vt::family {

// Installs the children: their manager and screens, abilities and equipment.
void InstallChildren(engine::ComponentRegistry& registry) {
  ChildSkillItem::Describe(registry);
  ChildAbilityStudyView::Describe(registry);
  ChildSaveAbilityView::Describe(registry);
  ChildAllAbilityView::Describe(registry);
  ChildAbilityDetailView::Describe(registry);
  ChildEquipsPanel::Describe(registry);
  ChildEquipBagView::Describe(registry);
  EquipDetailView::Describe(registry);
  ChildFightResultView::Describe(registry);
  // This one call also covers the map card, the stage panel and the stage cell, because the
  // screen's Describe registers its own parts. Those types therefore have no entry of their own in
  // this list.
  ChildEquipsDropView::Describe(registry);
  ChildUpStarPanel::Describe(registry);
  ChildUpStarAllAbilityView::Describe(registry);
  ChildBasicPanel::Describe(registry);
  ChildTotalShowPanel::Describe(registry);
  ChildView::Describe(registry);
  ChildDetailInfoView::Describe(registry);
  ChildInfoPanel::Describe(registry);
  ChildMasterCardItem::Describe(registry);
  ChildListView::Describe(registry);
  ChildrenAttributeView::Describe(registry);
  // The start callback fetches the singleton when it runs, not when it is registered.
  app::BusinessCenterLoaderManager::RegisterManager(
      "ChildrenManager", [] { ChildrenManager::Instance()->Start(); },
      [] {
        // The check comes first so that a stop without an earlier start does not touch an instance
        // that is not there.
        if (ChildrenManager::HasInstance()) ChildrenManager::Instance()->Destroy();
      });
}

}  // namespace vt::family
