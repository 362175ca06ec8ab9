/*
 * Fills a list part of a board with pooled cells, one per record that is not null. Both public
 * functions follow the same path: give back the cells under the list, request new ones, and let a
 * shared callback fill each as it arrives and lay the list out again. Requests are answered by
 * callback, so whatever a cell needs later is captured by value.
 */
#include "features/campaign/board/board_cells.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"

namespace vt::campaign::board {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr int kChildIconPrefab = 100020001;

// Gives the cells of one type found under the list back to their pool. Children of another type
// stay, so a list must be refilled with the same cell type it was filled with.
template <class Cell>
void ReturnCells(core::IVTRefData& table, int listId) {
  Ref<engine::SceneObject> list = table.GetEngineElementSceneObject(listId);
  if (!list) return;
  for (const Ref<Cell>& cell : list->template GetComponentsInChildren<Cell>(true)) {
    if (cell) cell->PoolPush();
  }
}

// Lays the list out again once a cell has arrived, while the screen is still there.
template <class Cell>
Callback<void(Ref<Cell>)> Arrived(core::IVTRefData& table, int listId,
                                  std::function<void(Cell&)> fill) {
  // A counted reference, as the callback outlives the table reference the caller passed in.
  Ref<core::IVTRefData> owner(&table);
  return Unbound<void(Ref<Cell>)>([owner, listId, fill](Ref<Cell> cell) {
    if (!cell || !owner) return;
    // The cell is filled before the list is laid out, so that the layout sees it with its content.
    fill(*cell);
    VTRefDataExtension::Reposition(*owner, listId, true, true);
  });
}

}  // namespace

void ShowDropCells(core::IVTRefData& table, int listId,
                   const List<Ptr<messages::VTQ_ResourceResponse>>& drops) {
  // A screen without this list asks for no cells at all.
  if (!table.Exist(listId)) return;
  ReturnCells<ui::ItemCellView>(table, listId);
  // Checked after the old cells went back, so a null list empties the display instead of leaving
  // the former rewards in place.
  if (!drops) return;
  for (const Ptr<messages::VTQ_ResourceResponse>& drop : drops) {
    if (!drop) continue;
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
        table, listId, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
        Arrived<ui::ItemCellView>(table, listId, [drop](ui::ItemCellView& cell) {
          cell.SetMode(ui::ItemCellView::Mode::Package);
          cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
              [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
          cell.SetData(drop);
        }));
  }
}

void ShowGeneralIcons(core::IVTRefData& table, int listId,
                      const List<Ptr<messages::VTQ_GeneralResponse>>& generals) {
  if (!table.Exist(listId)) return;
  ReturnCells<ui::VTGeneralChildIconItem>(table, listId);
  // As with the drops, a null list still clears the icons shown before.
  if (!generals) return;
  for (const Ptr<messages::VTQ_GeneralResponse>& general : generals) {
    if (!general) continue;
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::VTGeneralChildIconItem>(
        table, listId, kChildIconPrefab, VTRefDataExtension::kUIComponentResType,
        Arrived<ui::VTGeneralChildIconItem>(
            table, listId,
            [general](ui::VTGeneralChildIconItem& icon) { icon.SetGeneral(general, false); }));
  }
}

}  // namespace vt::campaign::board
