/*
 * Runs the country hub around the tabs that NavigationView supplies: it names the transforms for
 * the tab buttons and the pages, opens the first tab, hides the loading line and handles leaving.
 * The close key leaves the hub at once, while the back key first gives the shown page the chance
 * to close a panel.
 */
#include "features/clan/country/country_parent_view.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/country/country_page.h"

namespace vt::clan {

void CountryParentView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void CountryParentView::_OnProcessBackKey() {
  if (Ref<engine::SceneObject> shown = currentShowItem()) {
    for (const Ref<core::VTBaseRefBehaviour>& part :
         shown->GetComponents<core::VTBaseRefBehaviour>()) {
      // ICountryPage is an interface beside the component class, so the cast finds the pages and
      // gives null for other parts. One closed panel uses up the key press.
      auto* page = dynamic_cast<ICountryPage*>(part.Get());
      if (page != nullptr && page->CloseInnerPanel()) return;
    }
  }
  OnBack();
}

engine::Transform* CountryParentView::ItemParent() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElementTransform(TabParent) : nullptr;
}

engine::Transform* CountryParentView::ComponentParent() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElementTransform(TabComponentParent) : nullptr;
}

// The hub opens on its first tab, the overview.
void CountryParentView::NavigationItemPostProcess() {
  const auto& items = NavigationItems();
  // Nothing is opened when there are no tabs or when a page is already shown.
  if (items.empty() || !items.front() || currentShowItem()) return;
  items.front()->_OnFunction(0);
}

// The loading line stands only until a page is there to take its place.
void CountryParentView::LoadPanelFinish(engine::SceneObject& currentPanel) {
  (void)currentPanel;
  if (Ref<core::IVTRefData> table = RefData())
    core::VTRefDataBaseExtension::SetVisible(*table, LoadingLabel, false);
}

void CountryParentView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryParentView>([](engine::ComponentDescriber<CountryParentView>& d) {
    ui::DescribeScreen<CountryParentView>(d);
  });
}

}  // namespace vt::clan
