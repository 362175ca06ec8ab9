/*
 * Registers the harem's screens and parts with the engine's component registry, then puts the
 * concubine screen's text into the service table.
 */
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "features/family/family_install.h"
#include "features/family/harem/belle_data.h"
#include "features/family/harem/concubine_attribute_view.h"
#include "features/family/harem/concubine_children_interaction_list_view.h"
#include "features/family/harem/concubine_event_view.h"
#include "features/family/harem/concubine_list_view.h"
#include "features/family/harem/concubine_up_lv_panel.h"
#include "features/family/harem/concubine_up_lv_view.h"
#include "features/family/harem/concubine_view.h"
#include "features/family/harem/harem_entry_view.h"

namespace vt::family {

// Installs the harem: its entry, the concubines, their events and favour, and the text the
// rank-up dialog takes from the open concubine screen.
void InstallHarem(engine::ComponentRegistry& registry) {
  ConcubineHeart::Describe(registry);
  HaremEntryView::Describe(registry);
  ConcubineListView::Describe(registry);
  ConcubineView::Describe(registry);
  ConcubineUpLVPanel::Describe(registry);
  ConcubineUpLVView::Describe(registry);
  ConcubineEventView::Describe(registry);
  ConcubineEventListView::Describe(registry);
  ConcubineAttributeView::Describe(registry);
  ConcubineChildrenInteractionListView::Describe(registry);
  // Registered under its interface, so a user of the text needs only IConcubineScreen and not the
  // screen's own header. ConcubineScreenText declares no fields, so this one object can serve
  // however often the concubine screen opens and closes.
  core::VTServices::Instance()->Register<resources::IConcubineScreen>(
      MakePtr<ConcubineScreenText>());
}

}  // namespace vt::family
