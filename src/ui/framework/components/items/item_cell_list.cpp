/*
 * Shows item records in a fixed set of kCells pooled cells that are created on first use and then
 * reused by hiding and refilling. Creation is asynchronous, so SetData parks the newest records in
 * pending and calls itself again once the cells have arrived. AddData instead fills one free place
 * at a time, where free means hidden or not yet created. Presses go through OnSelection to
 * MParent.
 */
#include "ui/framework/components/items/item_cell_list.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "protocol/item/bag.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/weapon.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::ui {

void ItemCellList::Style(ItemCellView& cell) {
  cell.SetMode(ItemCellView::Mode::Package);
  cell.SetScale(kCellScale);
  cell.SetClickEvent(Bind(this, &ItemCellList::OnSelection));
  if (MParent) MParent->PoolOwner().AddPoolUnits(cell);
}

void ItemCellList::SetData(const Records& records) {
  if (isLoading) {
    // The cells are on their way: the newest records are shown once they are all here.
    pending = records;
    return;
  }
  if (!made) {
    Ref<core::IVTRefData> table = RefData();
    if (!table) return;
    // The flags and pending are set before the loop, so a cell that arrives immediately already
    // finds them in place.
    made = true;
    isLoading = true;
    arrived = 0;
    pending = records;
    // Element ids run from 1 while mDatas runs from 0, hence the p - 1 passed along as the index.
    for (int p = 1; p <= kCells; ++p) {
      core::VTRefDataBaseExtension::InstantiatePoolUnitArgs<ItemCellView, int>(
          *table, table->GetEngineElementTransform(p), ItemCellView::kCellPrefab,
          VTRefDataExtension::kUIComponentResType, p - 1,
          Bind(this, [this](Ref<ItemCellView> cell, int index) {
            if (!cell) return;
            Style(*cell);
            cell->Object().SetActive(false);
            mDatas[static_cast<size_t>(index)] = cell;
            if (++arrived < kCells) return;
            // Loading must end before the nested call, or SetData would park the records again
            // instead of showing them.
            isLoading = false;
            Records latest = pending;
            pending = Records();
            SetData(latest);
          }));
    }
    return;
  }
  // A null list leaves the cells as they are, and records equal to the last ones shown are not
  // drawn again.
  if (records.IsNull() || records == caches) return;
  caches = records;
  // The loop below touches only as many cells as there are records, so a short list hides
  // everything first to remove leftovers. Records past kCells are not shown.
  if (records.Count() < kCells) Hide();
  for (int i = 0; i < records.Count() && i < kCells; ++i) {
    Ref<ItemCellView> cell = mDatas[static_cast<size_t>(i)];
    if (!cell) continue;
    if (records[i]) {
      Fill(*cell, records[i], true);
    } else {
      cell->Object().SetActive(false);
    }
  }
}

void ItemCellList::Fill(ItemCellView& cell, const Ptr<protocol::TBase>& record,
                        bool withCombineMap) {
  cell.SetResponse(record);
  if (auto bag = PtrCast<messages::VTQ_BagResponse>(record)) {
    auto detail = bag->ItemDetail();
    // A bag item is usable by itself or when enough are held to combine: needing 5, a stack of 7
    // qualifies and 4 does not. A requirement of 0 does not count as combinable.
    bool usable = detail && (detail->IsCanUse() ||
                             (bag->Synthesis_num() >= 1 && bag->Nums() >= bag->Synthesis_num()));
    if (withCombineMap && bag->__isset.combineMap && bag->CombineMap() && MParent) {
      // The parent's answer replaces the result above rather than adding to it.
      usable = MParent->CheckCombineMap(bag);
    }
    cell.SetIsCanUse(usable);
  } else if (auto entry = PtrCast<messages::VTQ_WuQiBagResponse>(record); entry && withCombineMap) {
    List<int32_t> types = components::Consts().GetI32List(kUsableEquipmentTypes);
    auto detail = entry->Detail();
    cell.SetIsCanUse(types && detail && types.Contains(detail->Type()) &&
                     entry->Num() >= detail->Synthesis_num());
  }
  // Activated last, so the cell appears with its new content already set.
  cell.Object().SetActive(true);
}

// True means a place was taken, though a new cell is filled only when it arrives. False means
// every cell is showing, or there is no table to create one from.
bool ItemCellList::AddData(const Ptr<protocol::TBase>& record) {
  for (int i = 0; i < kCells; ++i) {
    Ref<ItemCellView> cell = mDatas[static_cast<size_t>(i)];
    if (cell) {
      if (cell->Object().ActiveSelf()) continue;
      Fill(*cell, record, false);
      return true;
    }
    Ref<core::IVTRefData> table = RefData();
    if (!table) return false;
    made = true;
    core::VTRefDataBaseExtension::InstantiatePoolUnitArgs<ItemCellView, int>(
        *table, table->GetEngineElementTransform(i + 1), ItemCellView::kCellPrefab,
        VTRefDataExtension::kUIComponentResType, i,
        Bind(this, [this, record](Ref<ItemCellView> made, int index) {
          if (!made) return;
          Style(*made);
          Fill(*made, record, false);
          mDatas[static_cast<size_t>(index)] = made;
        }));
    return true;
  }
  return false;
}

void ItemCellList::Hide() {
  for (const Ref<ItemCellView>& cell : mDatas) {
    if (cell) cell->Object().SetActive(false);
  }
}

void ItemCellList::HideCell(int index) {
  if (index < 0 || index >= kCells) return;
  if (Ref<ItemCellView> cell = mDatas[static_cast<size_t>(index)]) cell->Object().SetActive(false);
}

void ItemCellList::OnSelection(Ref<ItemCellView> cell) {
  if (!cell) return;
  // Clears the new mark on the record itself, before the parent is told, so the parent already
  // sees it cleared.
  if (auto bag = cell->GetResponse<messages::VTQ_BagResponse>()) bag->SetIsNew(0);
  if (MParent) MParent->OnSelection(cell->Response());
}

void ItemCellList::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ItemCellList>();
}

}  // namespace vt::ui
