/*
 * Passes one registry through the Describe function of seven formation components: the editor
 * panel, the two multi-team views, the troop, its cell, the general placed in a cell and the
 * handler that drags it.
 */
#include "features/army/formation/formation_install.h"

#include "engine/describe/component_registry.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_satrap_view.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/army/formation/vtq_battle_array_panel.h"

namespace vt::army {

void InstallFormation(engine::ComponentRegistry& registry) {
  VTQBattleArrayPanel::Describe(registry);
  MultiEmbattleView::Describe(registry);
  MultiEmbattleSatrapView::Describe(registry);
  MultiEmbattleItem::Describe(registry);
  MultiEmbattleCellItem::Describe(registry);
  MultiEmbattleGeneralItem::Describe(registry);
  MultiEmbattleDragDropItem::Describe(registry);
}

}  // namespace vt::army
