/*
 * Fills the yield cells and the general cards of a city panel, and writes player-typed names. Both
 * fillers give UpdateListRef the caller's own vector together with a function that binds one
 * record to one cell, its tap handler included. The yield list also passes a closing step that
 * lays out the grid, while the card list leaves the layout to its caller.
 */
#include "features/world_map/satrap/city_card_lists.h"

#include <string>

#include "app/utils/utils.h"
#include "core/components/vt_ref_behaviour.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using messages::VTQ_GeneralResponse;
using messages::VTQ_ResourceResponse;

// The picture and the frame of an item cell, greyed for a yield the city does not give now.
constexpr int kGreyParts[] = {2, 3};
constexpr const char* kNotGiven = "0";

// The text after the first colon must be exactly "0": "5:0" is greyed, "5:1" and "5:00" are not. A
// null yield, or a text without a colon, counts as given.
bool NotGiven(const Ptr<VTQ_ResourceResponse>& yield) {
  const std::string expand = yield ? yield->ExpandStr().Str() : std::string();
  const size_t colon = expand.find(':');
  return colon != std::string::npos && expand.substr(colon + 1) == kNotGiven;
}

}  // namespace

// The markup is switched off before the text is set, so the name is not read as markup even once.
// It is not switched on again here, so the label stays plain for later texts too.
void SetTyped(core::IVTRefData& table, int id, const std::string& text) {
  if (Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id)) {
    label->SetSupportEncoding(false);
  }
  Ext::SetText(table, id, text);
}

void FillOutputCells(core::VTRefBehaviour& owner, int grid, int cellTemplate, float scale,
                     std::vector<Ref<ui::ItemCellView>>& cells,
                     const List<Ptr<VTQ_ResourceResponse>>& yields) {
  // The closing step below keeps this handle rather than the reference `owner`, and tests both it
  // and the table when it runs.
  Ref<core::VTRefBehaviour> self(&owner);
  Ext::UpdateListRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      owner, grid, cellTemplate, cells, yields,
      [scale](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& yield) {
        cell.SetMode(ui::ItemCellView::Mode::Normal);
        cell.SetData(yield);
        cell.SetScale(scale);
        // The kind and flag are the cell's state, not a text for the player.
        cell.ShowExpandStrTag(false);
        // The grey is written for a given yield as well, so a cell that was grey for an earlier
        // yield gets its colours back.
        const bool grey = NotGiven(yield);
        if (Ref<core::IVTRefData> parts = cell.RefData()) {
          for (int part : kGreyParts) {
            // A cell template may lack one of these parts; it is passed over.
            if (parts->Exist(part)) Ext::SetSpriteGray(*parts, part, grey);
          }
        }
        // The handler captures nothing: the tapped cell comes in as its argument, so it cannot
        // hold on to an old cell or yield.
        cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
      },
      [self, grid] {
        Ref<core::IVTRefData> table = self ? self->RefData() : nullptr;
        if (table) Ext::Reposition(*table, grid);
      });
}

// Does not lay out the grid; the caller repositions it afterwards.
void FillGeneralCards(core::VTRefBehaviour& owner, int grid, int cellTemplate,
                      std::vector<Ref<ui::VTGeneralHalfImageItem>>& cards,
                      const List<Ptr<VTQ_GeneralResponse>>& generals) {
  Ext::UpdateListRef<ui::VTGeneralHalfImageItem, Ptr<VTQ_GeneralResponse>>(
      owner, grid, cellTemplate, cards, generals,
      [](ui::VTGeneralHalfImageItem& card, const Ptr<VTQ_GeneralResponse>& record) {
        if (Ref<core::IVTRefData> parts = card.RefData()) {
          // A null record still sets the portrait, with icon 0, instead of leaving the one the
          // card had.
          Ext::SetGeneralSpriteIcon(*parts, ui::VTGeneralAbstractItem::Portrait,
                                    record ? record->Icon() : 0, false, false);
        }
        card.SetGeneral(record, false);
        // The record is captured by value, because the reference this function was given may be
        // gone by the time of a tap.
        card.SetClickEvent(
            Unbound<void(Ref<ui::VTGeneralAbstractItem>)>([record](Ref<ui::VTGeneralAbstractItem>) {
              if (!record) return;
              // The service is looked up at the tap, not at the fill; without one the tap does
              // nothing.
              if (auto screens = state::FindService<state::IGeneralScreens>()) {
                screens->OpenGeneralNotOwn(record);
              }
            }));
      });
}

}  // namespace vt::world_map
