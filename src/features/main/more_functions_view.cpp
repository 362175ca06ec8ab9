/*
 * Fills a screen with buttons for the function entries of one menu type. Entries() merges the
 * function table's rows with the server's notices and sorts them, and Build() turns the result
 * into buttons copied from a template in the screen's binding table. Build() runs when the screen
 * starts, after the base class has started, and reads the entries at that moment.
 */
#include "features/main/more_functions_view.h"

#include <algorithm>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_grid.h"

namespace vt::main {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using Row = Ptr<data::FunctionItem>;

}  // namespace

std::vector<Row> MoreFunctionsView::Entries() {
  auto functions = state::FunctionManager::Instance();
  std::vector<Row> entries;
  for (const Row& row : functions->getFunctions(kMoreMenu)) {
    if (row) entries.push_back(row);
  }
  for (const state::FunctionManager::Entry& notice : functions->Operations()) {
    if (!notice || notice->Type() != kMoreMenu) continue;
    Row row = state::FunctionManager::translate(*notice);
    if (!row) continue;
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&](const Row& e) { return e->Id() == row->Id(); });
    // With a table row of id 7 and a notice of id 7, the notice's row is written over the table's
    // and the list keeps its length. A later notice of id 7 replaces it again.
    if (same != entries.end()) {
      *same = row;
    } else {
      entries.push_back(row);
    }
  }
  std::sort(entries.begin(), entries.end(), [](const Row& a, const Row& b) {
    // Ids 5 and 9 of priority 1 and id 8 of priority 2 come out as 9, 5, 8. Equal rows compare
    // false both ways, as std::sort requires.
    if (a->Priority() != b->Priority()) return a->Priority() < b->Priority();
    return a->Id() > b->Id();
  });
  return entries;
}

void MoreFunctionsView::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  Build();
}

void MoreFunctionsView::Build() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The old buttons go at once, so they no longer take up cells when the grid is laid out below.
  for (const Ref<VTMenuItem>& button : buttons_) {
    if (button) Scene().DestroyImmediate(Ref<engine::SceneObject>(&button->Object()));
  }
  buttons_.clear();
  const std::vector<Row> entries = Entries();
  for (const Row& entry : entries) {
    Ref<VTMenuItem> button =
        VTRefDataBaseExtension::Instantiate<VTMenuItem>(*table, FunctionGrid, ButtonTemplate);
    if (!button) continue;
    button->Object().SetActive(true);
    button->SetVTThriftData(entry);
    if (Ref<core::IVTRefData> parts = button->RefData(); parts && parts->Exist(DescriptionLabel))
      VTRefDataExtension::SetText(*parts, DescriptionLabel, entry->Desc().Str());
    buttons_.push_back(button);
  }
  VTRefDataBaseExtension::SetVisible(*table, EmptyLabel, entries.empty());
  if (Ref<engine::SceneObject> grid = table->GetEngineElementSceneObject(FunctionGrid)) {
    if (Ref<ui::UIGrid> layout = grid->GetComponent<ui::UIGrid>()) layout->Reposition();
  }
}

void MoreFunctionsView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: return;
  }
}

void MoreFunctionsView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MoreFunctionsView>(ui::DescribeScreen<MoreFunctionsView>);
}

}  // namespace vt::main
