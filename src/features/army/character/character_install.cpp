/*
 * Registers the character screen, its tabs and the panels that belong to them, one Describe call
 * per class. It keeps no state of its own: each class states what the registry must know of it,
 * and this list decides which of them take part. The army feature's Install runs it once the
 * formation part is registered.
 */
#include "features/army/character/character_install.h"

#include "engine/describe/component_registry.h"
#include "features/army/character/character_view.h"
#include "features/army/character/dragon_soul_select_panel.h"
#include "features/army/character/dragon_soul_view.h"
#include "features/army/character/formation_array_tab.h"
#include "features/army/character/mount_list_data_panel.h"
#include "features/army/character/mount_view.h"
#include "features/army/character/nobility_view.h"
#include "features/army/character/signet_item.h"
#include "features/army/character/soldier_tab.h"
#include "features/army/character/technique_view.h"
#include "features/army/character/vtq_lord_viewer.h"
#include "features/army/character/war_drum_view.h"
#include "features/army/character/war_flag_view.h"

namespace vt::army {

void InstallCharacter(engine::ComponentRegistry& registry) {
  // CharacterView registers itself alone, so a tab is not covered by its host's line and needs one
  // of its own here.
  CharacterView::Describe(registry);
  NobilityView::Describe(registry);
  NobilityTabView::Describe(registry);
  NobilityListPanel::Describe(registry);
  NobilityAllTip::Describe(registry);
  SignetItem::Describe(registry);
  WarDrumTabView::Describe(registry);
  MountTabView::Describe(registry);
  MountListDataPanel::Describe(registry);
  FormationArrayTab::Describe(registry);
  WarFlagTabView::Describe(registry);
  VTQLordViewer::Describe(registry);
  SoldierTab::Describe(registry);
  TechniqueTabView::Describe(registry);
  DragonSoulTabView::Describe(registry);
  DragonSoulSelectPanel::Describe(registry);
}

}  // namespace vt::army
