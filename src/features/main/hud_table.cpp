/*
 * Lets the HUD treat a table and a grid alike: Of looks for both controls at one element, and each
 * method works on whichever was found. With neither, the calls do nothing or return an empty
 * result.
 */
#include "features/main/hud_table.h"

#include "core/components/i_vt_ref_data.h"
#include "engine/scene/scene_object.h"
#include "features/main/vt_menu_item.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_rect.h"

namespace vt::main {

HudTable HudTable::Of(core::IVTRefData& data, int element) {
  if (!data.Exist(element)) return {};
  return {data.GetEngineElement<ui::UITable>(element), data.GetEngineElement<ui::UIGrid>(element)};
}

std::vector<engine::Transform*> HudTable::Children() {
  if (table) return table->GetChildList();
  if (grid) return grid->GetChildList();
  return {};
}

// The table's count comes first, then the grid's limit per line; 0 means that neither is there.
int HudTable::Columns() const {
  return table ? table->columns : grid ? grid->maxPerLine : 0;
}

// Replaces the callback set before, so one listener is kept per layout.
void HudTable::OnLaidOut(Callback<void()> callback) {
  if (table) table->onReposition = callback;
  if (grid) grid->onReposition = callback;
}

void HudTable::SortByFunction() {
  auto byId = Callback<int(engine::Transform&, engine::Transform&)>::FromFunction(
      CallbackOwner{}, [](engine::Transform& a, engine::Transform& b) {
        Ref<VTMenuItem> x = ButtonOn(a);
        Ref<VTMenuItem> y = ButtonOn(b);
        if (!x || !y) return 0;
        // A negative result puts the first child ahead: ids 30 and 12 give -1, so 30 leads.
        // Comparing instead of subtracting cannot overflow.
        return x->FunctionId() > y->FunctionId() ? -1 : x->FunctionId() < y->FunctionId() ? 1 : 0;
      });
  if (table) {
    table->sorting = ui::UITable::Sorting::Custom;
    table->onCustomSort = byId;
  }
  if (grid) {
    grid->sorting = ui::UIGrid::Sorting::Custom;
    grid->onCustomSort = byId;
  }
}

Ref<VTMenuItem> ButtonOn(engine::Transform& child) {
  if (Ref<VTMenuItem> button = child.Object().GetComponent<VTMenuItem>()) return button;
  return child.Object().GetComponentInChildren<VTMenuItem>(true);
}

void SetOwnAlpha(engine::SceneObject& object, float alpha) {
  if (Ref<ui::UIRect> rect = object.GetComponent<ui::UIRect>()) rect->SetAlpha(alpha);
}

}  // namespace vt::main
