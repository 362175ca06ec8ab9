/*
 * Fills an exchange dialog from one response record and sends the exchange when its button is
 * pressed. _OnInit widens the dialog, hides the sub-panels and hands over to one of two layouts,
 * depending on whether the record carries an image. Either layout first asks ShowSubPanel for the
 * panel that fits its entry count; Row and BindList work on that panel and do nothing without it.
 * Both end in MakeCell, which fills a pooled item cell in a callback, so a cell can appear after
 * its row and count text.
 */
#include "resources/tips/almighty_dialog_view.h"

#include <algorithm>

#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/general/almighty.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"

namespace vt::resources {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using ui::ItemCellView;
using ui::VTRefDataExtension;

// The parts of a cell that neither kind of entry shows.
const std::vector<int> kNeedHidden{4, 5, 6, 7, 9, 15, 16, 23};
// Unlike the list above, this one names parts 8 and 11 and leaves out 23. A needed entry keeps
// part 8 and has its text blanked in MakeCell instead.
const std::vector<int> kUseHidden{4, 5, 7, 6, 8, 9, 15, 16, 11};

// An absent list counts as zero, so the two lengths can be compared even when the record carries
// only one list.
int Count(const List<Ptr<messages::VTQ_ResourceResponse>>& entries) {
  return entries ? entries.Count() : 0;
}

}  // namespace

void AlmightyDialogView::_OnInit() {
  PlayAnimOn();
  responseData = Record<messages::VTQ_AlmightyResponse>();
  Ref<core::IVTRefData> table = RefData();
  if (!responseData || !table) return;
  const messages::VTQ_AlmightyResponse& record = *responseData;
  // The longer list sets the width: 2 needed and 3 used entries add 65 * 3 = 195 to the widget's
  // present width.
  const int entries = std::max(Count(record.ResourceList()), Count(record.UseResourceList()));
  if (table->Exist(WidthWidget)) {
    VTRefDataExtension::SetWidth(
        *table, WidthWidget,
        VTRefDataExtension::GetWidth(*table, WidthWidget) + kWidthPerEntry * entries);
  }
  if (table->Exist(NameLabel)) VTRefDataExtension::SetText(*table, NameLabel, record.Name().Str());
  // Ids 20 to 23 are all hidden before a layout runs, so that only the one ShowSubPanel turns on
  // is seen.
  for (int id = FirstSubPanel; id < FirstSubPanel + kSubPanels; ++id) {
    BaseExt::SetVisibleX(*table, id, false);
  }
  if (record.__isset.image_id) return WithPicture(record);
  WithoutPicture(record);
}

// Three entries lead to element 19 + 3 = 22. A count with no matching element yields null, and the
// layout then stops without making rows.
Ref<ui::VTRefData> AlmightyDialogView::ShowSubPanel(int entries) {
  Ref<core::IVTRefData> table = RefData();
  const int id = kSubPanelBase + entries;
  if (!table || !table->Exist(id)) return nullptr;
  BaseExt::SetVisible(*table, id, true);
  Ref<engine::SceneObject> node = table->GetEngineElementSceneObject(id);
  Ref<ui::VTRefData> sub = node ? node->GetComponent<ui::VTRefData>() : nullptr;
  // The sub-panel finds the row template through its own table.
  if (sub && table->Exist(RowTemplate)) {
    sub->AddItem(RowTemplate, table->GetEngineElementSceneObject(RowTemplate));
  }
  return sub;
}

// The needed entries choose the sub-panel and fill its parts by number from 1, while the used ones
// go into the list at part 5. Without a needed list no sub-panel opens, so used entries do not
// show either.
void AlmightyDialogView::WithPicture(const messages::VTQ_AlmightyResponse& record) {
  const Entries needed = record.ResourceList();
  if (!needed) return;
  panel = ShowSubPanel(needed.Count());
  if (!panel) return;
  if (panel->Exist(Picture)) {
    VTRefDataExtension::SetSpriteName(*panel, Picture, record.Image_id(), false);
  }
  for (int k = 1; k <= needed.Count(); ++k) {
    const Ptr<messages::VTQ_ResourceResponse>& entry = needed[k - 1];
    if (!entry) continue;
    // Holding 3 of 5 gives a red 3/5; holding exactly the needed number already counts as enough
    // and turns green.
    const char* colour = entry->Num() < entry->Extra_num() ? kShortColour : kEnoughColour;
    Row(k, entry, Format(kHaveNeedText, colour, entry->Num(), entry->Extra_num()), CellStyle::Need);
  }
  BindList(
      UseList, useRows, record.UseResourceList(),
      [](const messages::VTQ_ResourceResponse& entry) {
        return Format(kUseText, entry.ExpandStr().Str(), entry.Num());
      },
      CellStyle::Use);
}

// Here the used entries choose the sub-panel, and the needed ones are bound twice: as a red cost
// at part 1 and as a green gain at part 5.
void AlmightyDialogView::WithoutPicture(const messages::VTQ_AlmightyResponse& record) {
  const Entries used = record.UseResourceList();
  if (!used) return;
  panel = ShowSubPanel(used.Count());
  if (!panel) return;
  BindList(
      NeedList, needRows, record.ResourceList(),
      [](const messages::VTQ_ResourceResponse& entry) { return Format(kNeedText, entry.Num()); },
      CellStyle::Need);
  // Part 1 is the needed list in this layout, so entry 0 goes to part 2 and entry 1 to part 3.
  for (int k = 2; k < used.Count() + 2; ++k) {
    const Ptr<messages::VTQ_ResourceResponse>& entry = used[k - 2];
    if (!entry) continue;
    Row(k, entry, Format(kUseText, entry->ExpandStr().Str(), entry->Num()), CellStyle::Use);
  }
  // The needed entries once more, under what is used, as what the exchange gives.
  BindList(
      UseList, givenRows, record.ResourceList(),
      [](const messages::VTQ_ResourceResponse& entry) {
        return Format(kUseText, entry.Extra_num(), entry.Extra_num());
      },
      CellStyle::Need);
}

// Looks the row template up in the sub-panel's table, where ShowSubPanel has put it. An entry
// whose numbered part does not exist is left out.
void AlmightyDialogView::Row(int k, const Ptr<messages::VTQ_ResourceResponse>& entry,
                             const std::string& count, CellStyle style) {
  if (!panel || !panel->Exist(k)) return;
  Ref<ui::VTRefData> row = BaseExt::Instantiate<ui::VTRefData>(*panel, k, RowTemplate);
  if (!row) return;
  if (row->Exist(CountLabel)) VTRefDataExtension::SetText(*row, CountLabel, count);
  MakeCell(panel->GetEngineElementTransform(k), row, entry, style);
}

void AlmightyDialogView::BindList(
    int listId, std::vector<Ref<ui::VTRefData>>& rows, const Entries& entries,
    const std::function<std::string(const messages::VTQ_ResourceResponse&)>& count,
    CellStyle style) {
  if (!panel || !panel->Exist(listId)) return;
  // Cells of either list are created under part 1 and moved into their rows later. If the panel
  // lacks that part, rows still get their count text but MakeCell makes no cell.
  engine::Transform* createUnder =
      panel->Exist(NeedList) ? panel->GetEngineElementTransform(NeedList) : nullptr;
  Ref<AlmightyDialogView> self(this);
  VTRefDataExtension::UpdateListRef<ui::VTRefData, Ptr<messages::VTQ_ResourceResponse>>(
      static_cast<core::IVTRefData&>(*panel), listId, RowTemplate, rows, entries,
      [self, createUnder, count, style](ui::VTRefData& row,
                                        const Ptr<messages::VTQ_ResourceResponse>& entry) {
        if (!self || !entry) return;
        if (row.Exist(CountLabel)) VTRefDataExtension::SetText(row, CountLabel, count(*entry));
        self->MakeCell(createUnder, Ref<ui::VTRefData>(&row), entry, style);
      },
      nullptr, nullptr, true);
}

void AlmightyDialogView::MakeCell(engine::Transform* createUnder, const Ref<ui::VTRefData>& row,
                                  const Ptr<messages::VTQ_ResourceResponse>& entry,
                                  CellStyle style) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || createUnder == nullptr) return;
  Ref<AlmightyDialogView> self(this);
  BaseExt::InstantiatePoolUnitArgs<ItemCellView, Ptr<messages::VTQ_ResourceResponse>>(
      *table, createUnder, ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      entry,
      Unbound<void(Ref<ItemCellView>, Ptr<messages::VTQ_ResourceResponse>)>(
          [self, row, style](Ref<ItemCellView> cell, Ptr<messages::VTQ_ResourceResponse> shown) {
            if (!cell) return;
            // The dialog or its row went while the cell was on its way.
            if (!self || !row) return cell->PoolPush();
            // From here the cell belongs to the dialog. The cells list grows in the order the
            // callbacks run, which need not be the order of the entries.
            self->AddPoolUnits(*cell);
            self->cells.push_back(cell);
            engine::Transform* slot = row->Exist(CellSlot)
                                          ? row->GetEngineElementTransform(CellSlot)
                                          : &row->GetTransform();
            cell->GetTransform().SetParent(slot, false);
            cell->GetTransform().SetLocalPosition({0, 0, 0});
            cell->AddInvisible(true, style == CellStyle::Need ? kNeedHidden : kUseHidden);
            cell->SetData(shown);
            // The blanking follows SetData so that no count written there by it remains. The early
            // return also leaves needed cells without the tap handler set below.
            if (style == CellStyle::Need) {
              if (Ref<core::IVTRefData> parts = cell->RefData();
                  parts && parts->Exist(kCellCountPart)) {
                VTRefDataExtension::SetText(*parts, kCellCountPart, "");
              }
              return;
            }
            cell->ShowExpandStrTag(false);
            cell->SetClickEvent(Unbound<void(Ref<ItemCellView>)>(
                [](Ref<ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
          }),
      false);
}

// The dialog closes on the exchange key whether or not there was a record to send for, and it does
// not wait for an answer.
void AlmightyDialogView::OnFunction(int code) {
  if (code != ExchangeKey) return;
  if (responseData) {
    net::RequestFactory::SendVTQ_AlmightyRequest(kExchangeRequest, responseData->General_id(),
                                                 responseData->UseType());
  }
  OnClose();
}

}  // namespace vt::resources
