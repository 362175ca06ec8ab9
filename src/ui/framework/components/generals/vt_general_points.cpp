/*
 * Shows and lights a row of point sprites found in the row's own binding table. Points and Table
 * look their elements up on first use and keep them for later calls. SetSize decides how many
 * sprites are active, SetSimpleLevel which of them carry the lit picture, and neither touches what
 * the other set.
 */
#include "ui/framework/components/generals/vt_general_points.h"

#include <algorithm>

#include "engine/describe/component_registry.h"
#include "ui/framework/components/component_text.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::ui {

const std::vector<Ref<UISprite>>& VTGeneralPoints::Points() {
  // The flag is set once the binding table exists, so a call made too early returns an empty row
  // and the next call looks again.
  if (!pointsFound) {
    if (Ref<core::IVTRefData> data = RefData()) {
      points = data->GetElementList<UISprite>();
      pointsFound = true;
    }
  }
  return points;
}

Ref<UITable> VTGeneralPoints::Table() {
  if (!tableFound) {
    if (Ref<core::IVTRefData> data = RefData()) {
      std::vector<Ref<UITable>> tables = data->GetElementList<UITable>();
      if (!tables.empty()) table = tables.front();
      tableFound = true;
    }
  }
  return table;
}

void VTGeneralPoints::SetSize(int32_t value) {
  size = value;
  const std::vector<Ref<UISprite>>& row = Points();
  for (size_t i = 0; i < row.size(); ++i) {
    if (!row[i]) continue;
    bool shown = static_cast<int32_t>(i) < value;
    if (row[i]->Object().ActiveSelf() != shown) row[i]->Object().SetActive(shown);
  }
  if (Ref<UITable> layout = Table()) layout->SetRepositionNow(true);
}

void VTGeneralPoints::SetSimpleLevel(int32_t value) {
  // The stored level is the wrapped one: on an empty row 3 is kept as 3 % 1 = 0, so the same call
  // paints once the sprites are found.
  if (value == simpleLevel) return;
  const std::vector<Ref<UISprite>>& row = Points();
  int32_t count = static_cast<int32_t>(row.size());
  // Past the row's end the level starts over; a row of 5 shows level 7 as 1.
  simpleLevel = value > count ? value % (count + 1) : value;
  auto& consts = components::Consts();
  std::string lit = std::to_string(consts.GetI32DictValue(kPointSprites, kLitPoint, 0));
  std::string unlit = std::to_string(consts.GetI32DictValue(kPointSprites, kUnlitPoint, 0));
  for (int32_t i = 0; i < count; ++i) {
    if (row[static_cast<size_t>(i)]) {
      row[static_cast<size_t>(i)]->SetSpriteName(i < simpleLevel ? lit : unlit);
    }
  }
}

void VTGeneralPoints::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralPoints>();
}

}  // namespace vt::ui
