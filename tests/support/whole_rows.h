#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/i_vt_ref_data.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::testing {

// How many of the active `rows` lie wholly inside the view of the scrolled list `panel`, clear of
// its soft edges; a row that shows only in part (cut by the list's foot, or a sliver of it peeping
// over the foot) fails the test.
inline int WholeRows(ui::UIPanel& panel, const std::vector<engine::Transform*>& rows) {
  const glm::vec4 clip = panel.finalClipRegion();
  const glm::vec2 soft = panel.clipSoftness();
  const float top = clip.y + clip.w / 2 - soft.y + 0.5f;
  const float foot = clip.y - clip.w / 2 + soft.y - 0.5f;
  int whole = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    engine::Transform* row = rows[k];
    if (!row || !row->Object().ActiveInHierarchy()) continue;
    const ui::Bounds box = ui::PralMath::CalculateRelativeWidgetBounds(&panel.GetTransform(), row);
    const bool inside = box.max().y <= top && box.min().y >= foot;
    // Wholly past the soft edge, where nothing of it is drawn.
    const bool past = box.max().y <= foot - soft.y + 1.0f || box.min().y >= top + soft.y - 1.0f;
    EXPECT_TRUE(inside || past) << "row " << row->Object().Name() << " (" << k << ") from "
                                << box.min().y << " to " << box.max().y
                                << " cut by the list's edges at " << foot << " and " << top;
    whole += inside ? 1 : 0;
  }
  return whole;
}

// The same for the items of a list, each a component on its row.
template <class Items>
int WholeRowsOf(ui::UIPanel& panel, const Items& items) {
  std::vector<engine::Transform*> rows;
  for (const auto& item : items) rows.push_back(&item->GetTransform());
  return WholeRows(panel, rows);
}

// The same for the rows `first` to `last` of `table` in the list `list`.
inline int WholeRows(core::IVTRefData& table, int list, int first, int last) {
  Ref<ui::UIPanel> panel = table.GetEngineElement<ui::UIPanel>(list);
  EXPECT_TRUE(panel);
  if (!panel) return 0;
  std::vector<engine::Transform*> rows;
  for (int id = first; id <= last; ++id) rows.push_back(table.GetEngineElementTransform(id));
  return WholeRows(*panel, rows);
}

}  // namespace vt::testing
