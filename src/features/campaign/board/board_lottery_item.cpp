/*
 * Shows one slot or card of a lottery and passes its taps to the lottery that owns it. The stage
 * decides whether the face shows and whether the collider takes touches. The reward's cell is
 * requested once from the pool and then reused, while the count is written to the slot's own label
 * at once. Missing parts or components make the matching call do nothing.
 */
#include "features/campaign/board/board_lottery_item.h"

#include <string>

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "protocol/activity/treasure_chest.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"

namespace vt::campaign::board {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

// False also when the object has no box collider.
bool BoardLotteryItem::ColliderOn() const {
  Ref<engine::BoxCollider> box = Object().GetComponent<engine::BoxCollider>();
  return box && box->Enabled();
}

void BoardLotteryItem::SetStep(int32_t drawType) {
  // Switched on for a start, so that the default case below, the pick stage, is left with touches
  // on. Stages 0, 1 and 2 switch it off again.
  ActiveCollider(true);
  Ref<core::IVTRefData> table = RefData();
  switch (drawType) {
    case 0:
      if (table) VTRefDataExtension::SetAlpha(*table, FacePart, 1);
      ActiveCollider(false);
      return;
    case 1:
    case 2:
      if (table) VTRefDataExtension::SetAlpha(*table, FacePart, 0);
      ActiveCollider(false);
      return;
    // The face keeps the alpha it had; only the collider has changed.
    default: return;
  }
}

void BoardLotteryItem::ActiveCollider(bool on) {
  if (Ref<engine::BoxCollider> box = Object().GetComponent<engine::BoxCollider>()) {
    box->SetEnabled(on);
  }
}

void BoardLotteryItem::ActiveDragScroll(bool on) {
  if (Ref<ui::UIDragScrollView> drag = Object().GetComponent<ui::UIDragScrollView>()) {
    drag->SetEnabled(on);
  }
}

void BoardLotteryItem::PlayAnimationCover() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(CoverAnim)) {
    VTRefDataExtension::StartAnimation(*table, CoverAnim, true, true);
  }
}

void BoardLotteryItem::PlayAnimationOpen() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnim)) {
    VTRefDataExtension::StartAnimation(*table, OpenAnim, true, true);
  }
}

void BoardLotteryItem::EnableAniComp(int partId, bool on) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, partId, on);
  }
}

void BoardLotteryItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  // Hands over a counted reference to this item, so one action can serve many slots and still know
  // which was tapped.
  if (OnClickItem) OnClickItem(Ref<BoardLotteryItem>(this));
}

// Writes the count and then shows the cell, made on the first call. The scale and the frame choice
// count only for the call that requests the cell; later calls change the record and the count
// alone. A null resource leaves the slot as it is.
void BoardLotteryItem::ShowResource(const Ptr<messages::VTQ_ResourceResponse>& resource,
                                    float cellScale, bool hideCellFrame) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resource) return;
  VTRefDataExtension::SetText(*table, CountLabel, std::to_string(resource->Num()));
  // Stored before the checks below, so that a cell still on its way shows the newest record rather
  // than the one it was requested for.
  cellRecord = resource;
  if (_item) {
    _item->SetData(resource);
    return;
  }
  if (cellLoading || !table->Exist(CellHolder)) return;
  cellLoading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, CellHolder, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this, cellScale, hideCellFrame](Ref<ui::ItemCellView> cell) {
        // Cleared before the null check, so a failed request does not block the next one.
        cellLoading = false;
        if (!cell) return;
        _item = cell;
        cell->SetMode(ui::ItemCellView::Mode::Simple);
        // The count shows in the slot's own label; the simple mode's hidden parts stay hidden.
        cell->AddInvisible(false, hideCellFrame ? std::vector<int>{ui::ItemCellView::QualityFrame,
                                                                   ui::ItemCellView::CountLabel}
                                                : std::vector<int>{ui::ItemCellView::CountLabel});
        cell->SetScale(cellScale);
        cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
        // Reads the field, not a captured record. If A requested the cell and B came while it
        // loaded, the cell shows B.
        cell->SetData(cellRecord);
      }));
}

}  // namespace vt::campaign::board
