#include "features/bag/recharge/reward_list.h"

#include <algorithm>

#include "app/utils/utils.h"
#include "base/callback.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::bag {

void RewardList::Show(Trackable& owner, core::IVTRefData& table, int mountId,
                      const Records& awards) {
  shown = awards;
  if (control) return Build();
  if (loading || !table.Exist(mountId)) return;
  Ref<engine::Transform> mount(table.GetEngineElementTransform(mountId));
  if (!mount) return;
  auto arrived =
      Bind(&owner, [this](const Ref<ui::ResourcePrefabControl>& cells) { Arrived(cells); });
  ui::ViewUtils::LoadAwards(
      mount, loading, [arrived](const Ref<ui::ResourcePrefabControl>& cells) { arrived(cells); });
}

void RewardList::Arrived(const Ref<ui::ResourcePrefabControl>& cells) {
  if (!cells) return;
  control = cells;
  control->StylePivot(pivot);
  if (itemScale) control->StyleItemScale(*itemScale);
  if (itemPadding) control->StyleItemPadding(*itemPadding);
  if (cellTemplate) control->SetPrefabItemID(*cellTemplate);
  if (cellClick) control->ClickCallBack(cellClick);
  FitCellsApart();
  if (named) {
    control->AttachCallBack(Unbound<void(const std::vector<Ref<ui::ItemCellView>>&)>(
        [width = NameWidth()](const std::vector<Ref<ui::ItemCellView>>& cells) {
          NameCells(cells, width);
        }));
  }
  Build();
}

// The list lays its cells on a grid whose cell width suits cells of the usual size: a list of
// larger cells widens the grid's cells by as much, so that neighbours keep their gap. Named cells
// lie far enough apart for a name of two words under each.
void RewardList::FitCellsApart() {
  constexpr float kNamedCellWidth = 156.0f;
  Ref<core::IVTRefData> parts = control->RefData();
  Ref<ui::UIGrid> grid =
      parts ? parts->GetEngineElement<ui::UIGrid>(ui::ResourcePrefabControl::CellTable) : nullptr;
  if (!grid) return;
  if (itemScale && *itemScale > ui::ViewUtils::kAwardItemScale) {
    grid->cellWidth *= *itemScale / ui::ViewUtils::kAwardItemScale;
  }
  if (named) grid->cellWidth = std::max(grid->cellWidth, kNamedCellWidth);
}

void RewardList::Build() {
  control->Build(shown ? shown : Records::Make(), hiddenParts.empty() ? nullptr : &hiddenParts);
}

float RewardList::NameWidth() const {
  constexpr float kNameGap = 8.0f;
  Ref<core::IVTRefData> parts = control->RefData();
  Ref<ui::UIGrid> grid =
      parts ? parts->GetEngineElement<ui::UIGrid>(ui::ResourcePrefabControl::CellTable) : nullptr;
  if (grid) return grid->cellWidth - kNameGap;
  // A table lays each cell with its padding on both sides.
  constexpr float kCellSide = 96.0f;
  const float padding = itemPadding ? itemPadding->x : 0.0f;
  return kCellSide * itemScale.value_or(1.0f) + 2.0f * padding - kNameGap;
}

// A cell keeps the name of what it shows but leaves its name part empty for its screen to write.
void RewardList::NameCells(const std::vector<Ref<ui::ItemCellView>>& cells, float width) {
  for (const Ref<ui::ItemCellView>& cell : cells) {
    Ref<core::IVTRefData> parts = cell ? cell->RefData() : nullptr;
    if (!parts || !parts->Exist(ui::ItemCellView::NameLabel)) continue;
    if (Ref<ui::UILabel> name = parts->GetEngineElement<ui::UILabel>(ui::ItemCellView::NameLabel);
        name && width > static_cast<float>(name->width())) {
      name->SetWidth(static_cast<int>(width));
    }
    core::VTRefDataBaseExtension::SetVisible(*parts, ui::ItemCellView::NameLabel,
                                             !cell->ItemName().empty());
    ui::VTRefDataExtension::SetText(*parts, ui::ItemCellView::NameLabel, cell->ItemName());
  }
}

}  // namespace vt::bag
