/*
 * Binds lists of goods and generals to cells cloned from a template inside a grid. Both binders
 * check the owner's reference table, let the shared list helper reuse or clone the cells, and pass
 * it one callback that fills a cell and another that lays the grid out again.
 */
#include "features/world_map/escort/escort_cells.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;

// The parts of an item cell that the goods lists leave out.
const std::vector<int> kHiddenCellParts = {4, 5, 7, 8, 9, 15, 16, 23};

// Fetches the table afresh and checks the grid again, so it does not rely on what the binder saw
// when it started.
void Relayout(core::VTBaseRefBehaviour& owner, int gridId) {
  if (Ref<core::IVTRefData> table = owner.RefData(); table && table->Exist(gridId)) {
    Ext::Reposition(*table, gridId);
  }
}

}  // namespace

void BindGoodsItems(core::VTBaseRefBehaviour& owner, int gridId, int templateId,
                    std::vector<Ref<ui::ItemCellView>>& cells,
                    const List<Ptr<messages::VTQ_ResourceResponse>>& records) {
  Ref<core::IVTRefData> table = owner.RefData();
  // With no table, grid or template nothing is bound, and the caller's cells stay as they were.
  if (!table || !table->Exist(gridId) || !table->Exist(templateId)) return;
  // The layout callback captures this reference and the grid id by value, since a captured C++
  // reference to the owner could dangle if the callback outlived it.
  Ref<core::VTBaseRefBehaviour> host(&owner);
  Ext::UpdateListRef<ui::ItemCellView, Ptr<messages::VTQ_ResourceResponse>>(
      *table, gridId, templateId, cells, records,
      [](ui::ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& record) {
        cell.AddInvisible(kHiddenCellParts);
        cell.SetData(record);
        cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
      },
      [host, gridId] {
        if (host) Relayout(*host, gridId);
      });
}

void BindGeneralIcons(core::VTBaseRefBehaviour& owner, int gridId, int templateId,
                      std::vector<Ref<ui::VTGeneralIconItem>>& icons,
                      const List<Ptr<messages::VTQ_GeneralResponse>>& generals, float scale) {
  Ref<core::IVTRefData> table = owner.RefData();
  if (!table || !table->Exist(gridId) || !table->Exist(templateId)) return;
  Ref<core::VTBaseRefBehaviour> host(&owner);
  Ext::UpdateListRef<ui::VTGeneralIconItem, Ptr<messages::VTQ_GeneralResponse>>(
      *table, gridId, templateId, icons, generals,
      [scale](ui::VTGeneralIconItem& icon, const Ptr<messages::VTQ_GeneralResponse>& general) {
        // Shrunk to a row's height, the level would be too small to read.
        icon.AddInvisible({ui::VTGeneralAbstractItem::LevelLabel});
        icon.SetGeneral(general, false);
        // The scale is set for every icon bound, so an icon that is used again also takes the
        // scale of the present call.
        icon.SetScaleProperty(scale);
      },
      [host, gridId] {
        if (host) Relayout(*host, gridId);
      });
}

}  // namespace vt::world_map
