#pragma once

#include <functional>
#include <vector>

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {

// A reward cell in the shared cell's simple look shows its picture and count alone: its name and
// description would spill over its neighbours; its tip tells them.
inline void ShowCountOnly(ui::ItemCellView& cell) {
  Ref<core::IVTRefData> parts = cell.RefData();
  if (!parts) return;
  for (int id : parts->Ids()) {
    if (id != ui::ItemCellView::CountLabel && parts->GetEngineElement<ui::UILabel>(id)) {
      core::VTRefDataBaseExtension::SetVisible(*parts, id, false);
    }
  }
}

// Binds `rewards` as the shared reward cells under `parent`, each in `mode`, opening its item tip
// when touched; `fill` finishes a cell the way its screen shows it.
template <class Owner>
void BindRewardCells(
    Owner& owner, int parent, std::vector<Ref<ui::ItemCellView>>& cells,
    const List<Ptr<messages::VTQ_ResourceResponse>>& rewards, ui::ItemCellView::Mode mode,
    std::function<void(ui::ItemCellView&, const messages::VTQ_ResourceResponse&)> fill = nullptr) {
  ui::VTRefDataExtension::UpdateListPoolUnitRef<ui::ItemCellView,
                                                Ptr<messages::VTQ_ResourceResponse>>(
      owner, parent, ui::ItemCellView::kCellPrefab, ui::VTRefDataExtension::kUIComponentResType,
      cells, rewards,
      [mode, fill](ui::ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& reward) {
        cell.SetMode(mode);
        cell.SetResponse(PtrCast<protocol::TBase>(reward));
        cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
        if (fill && reward) fill(cell, *reward);
      });
}

// The real-name screens' reward cells: the full look, with the reward's name under the picture.
template <class Owner>
void BindNamedRewardCells(Owner& owner, int parent, std::vector<Ref<ui::ItemCellView>>& cells,
                          const List<Ptr<messages::VTQ_ResourceResponse>>& rewards) {
  BindRewardCells(owner, parent, cells, rewards, ui::ItemCellView::Mode::Normal,
                  [](ui::ItemCellView& cell, const messages::VTQ_ResourceResponse& reward) {
                    if (Ref<core::IVTRefData> parts = cell.RefData()) {
                      ui::VTRefDataExtension::SetText(*parts, ui::ItemCellView::NameLabel,
                                                      reward.Resource().Str());
                    }
                  });
}

}  // namespace vt::welfare
