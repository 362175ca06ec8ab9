/*
 * Registers the hexagram page of a general and its panels as components, then enters the page in
 * the general page registry under its hub key, with its component id and mount.
 */
#include "features/gear/hexagram/hexagram_install.h"

#include "features/gear/hexagram/general_resignation_panel.h"
#include "features/gear/hexagram/general_resignation_panels.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::gear::hexagram {

void Install(engine::ComponentRegistry& registry) {
  GeneralResignationPanel::Describe(registry);
  GeneralResignationItemPanel::Describe(registry);
  // This call also registers GeneralResignationSelectItem, the list's row, which is why the row
  // has no line of its own here.
  GeneralResignationListPanel::Describe(registry);
  GeneralResignationAllAttributePanel::Describe(registry);
  ui::GeneralPageRegistry::Instance()->Register(
      GeneralResignationPanel::kHubKey,
      {GeneralResignationPanel::kComponentId, GeneralResignationPanel::kHubMount,
       GeneralResignationPanel::kHubMount, true});
}

}  // namespace vt::gear::hexagram
