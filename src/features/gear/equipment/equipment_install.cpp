/*
 * Hands the component registry the description of each equipment component named in Install,
 * through that component's own static Describe, and keeps no state of its own.
 */
#include "features/gear/equipment/equipment_install.h"

#include "engine/describe/component_registry.h"
#include "features/gear/equipment/equip_bag_view.h"
#include "features/gear/equipment/equip_gem_combine_view.h"
#include "features/gear/equipment/equip_gem_select_view.h"
#include "features/gear/equipment/equip_item.h"
#include "features/gear/equipment/equip_list_view.h"
#include "features/gear/equipment/equip_operation_view.h"
#include "features/gear/equipment/equip_slot_inlay_panel.h"
#include "features/gear/equipment/equip_slot_panels.h"
#include "features/gear/equipment/equipment_tab.h"

namespace vt::gear::equipment {

// The registry is borrowed for the length of the calls. A component added to this feature is not
// described through Install until its own Describe is called here as well.
void Install(engine::ComponentRegistry& registry) {
  EquipmentTab::Describe(registry);
  EquipItem::Describe(registry);
  EquipOperationView::Describe(registry);
  EquipSubItem::Describe(registry);
  EquipSlotPanel::Describe(registry);
  EquipSlotInlayPanel::Describe(registry);
  EquipGemSelectView::Describe(registry);
  EquipListView::Describe(registry);
  EquipAttributeInfoView::Describe(registry);
  EquipGemCombineView::Describe(registry);
  EquipBagView::Describe(registry);
}

}  // namespace vt::gear::equipment
