#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/components/i_vt_ref_data.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::testing {

// How many of the rows `first` to `last` of `table` lie wholly inside the view of the scrolled
// list `list`, clear of its soft edges; a row that shows only in part (cut by the list's foot, or
// a sliver of it peeping over the foot) fails the test.
inline int WholeRows(core::IVTRefData& table, int list, int first, int last) {
  Ref<ui::UIPanel> panel = table.GetEngineElement<ui::UIPanel>(list);
  EXPECT_TRUE(panel);
  if (!panel) return 0;
  const glm::vec4 clip = panel->finalClipRegion();
  const glm::vec2 soft = panel->clipSoftness();
  const float top = clip.y + clip.w / 2 - soft.y + 0.5f;
  const float foot = clip.y - clip.w / 2 + soft.y - 0.5f;
  int whole = 0;
  for (int id = first; id <= last; ++id) {
    Ref<engine::SceneObject> row = table.GetEngineElementSceneObject(id);
    if (!row || !row->ActiveInHierarchy()) continue;
    const ui::Bounds box =
        ui::PralMath::CalculateRelativeWidgetBounds(&panel->GetTransform(), &row->GetTransform());
    const bool inside = box.max().y <= top && box.min().y >= foot;
    // Wholly past the soft edge, where nothing of it is drawn.
    const bool past = box.max().y <= foot - soft.y + 1.0f || box.min().y >= top + soft.y - 1.0f;
    EXPECT_TRUE(inside || past) << "row " << id << " from " << box.min().y << " to " << box.max().y
                                << " cut by the list's edges at " << foot << " and " << top;
    whole += inside ? 1 : 0;
  }
  return whole;
}

}  // namespace vt::testing
