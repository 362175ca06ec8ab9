#pragma once

#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"

namespace vt::core {
class IVTRefData;
class VTRefBehaviour;
}  // namespace vt::core
namespace vt::ui {
class ItemCellView;
class VTGeneralHalfImageItem;
}  // namespace vt::ui

namespace vt::world_map {

// The lists a city's panels share: what the city yields and who defends it.

// Item cells of `owner`'s list `grid`, copies of `cellTemplate` at `scale`: a yield whose flag
// (the part of `expandStr` after ':') is "0" is greyed; a tapped cell shows its item tip. The list
// is laid out again once filled.
void FillOutputCells(core::VTRefBehaviour& owner, int grid, int cellTemplate, float scale,
                     std::vector<Ref<ui::ItemCellView>>& cells,
                     const List<Ptr<messages::VTQ_ResourceResponse>>& yields);

// Half-body cards of `owner`'s list `grid`, copies of `cellTemplate`, of another player's generals:
// each shows its general's portrait and opens that general's page when tapped.
void FillGeneralCards(core::VTRefBehaviour& owner, int grid, int cellTemplate,
                      std::vector<Ref<ui::VTGeneralHalfImageItem>>& cards,
                      const List<Ptr<messages::VTQ_GeneralResponse>>& generals);

// Names typed by other players reach the label `id` as they stand, never as markup.
void SetTyped(core::IVTRefData& table, int id, const std::string& text);

}  // namespace vt::world_map
