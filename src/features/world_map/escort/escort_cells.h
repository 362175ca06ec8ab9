#pragma once

#include <cstdint>
#include <vector>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"

namespace vt::core {
class VTBaseRefBehaviour;
}

namespace vt::ui {
class ItemCellView;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::world_map {

// Fighting power above this shows shortened.
inline constexpr int64_t kShortenPower = 99999999;

// The goods' items as item cells cloned from `templateId` into the grid `gridId`, each with its
// tip on a tap.
void BindGoodsItems(core::VTBaseRefBehaviour& owner, int gridId, int templateId,
                    std::vector<Ref<ui::ItemCellView>>& cells,
                    const List<Ptr<messages::VTQ_ResourceResponse>>& records);

// Generals as icon cards cloned from `templateId` into the grid `gridId`, at `scale`, without
// following the generals' later changes.
void BindGeneralIcons(core::VTBaseRefBehaviour& owner, int gridId, int templateId,
                      std::vector<Ref<ui::VTGeneralIconItem>>& icons,
                      const List<Ptr<messages::VTQ_GeneralResponse>>& generals, float scale);

}  // namespace vt::world_map
