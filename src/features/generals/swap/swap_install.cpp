/*
 * Registers the swap screen's component types with the engine's registry by handing the same
 * registry to the Describe function of three classes.
 */
#include "features/generals/swap/swap_install.h"

#include "engine/describe/component_registry.h"
#include "features/generals/swap/general_match_view.h"
#include "features/generals/swap/general_swap_view.h"
#include "features/generals/swap/swap_general_item.h"

namespace vt::generals {

void InstallSwap(engine::ComponentRegistry& registry) {
  SwapGeneralItem::Describe(registry);
  GeneralSwapView::Describe(registry);
  GeneralMatchView::Describe(registry);
}

}  // namespace vt::generals
