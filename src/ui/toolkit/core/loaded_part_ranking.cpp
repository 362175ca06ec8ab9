#include "ui/toolkit/core/loaded_part_ranking.h"

#include <algorithm>
#include <vector>

#include "base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {
namespace {

// The panels given to parts, which a pool hands out again with the panel on.
std::vector<Ref<UIPanel>> sGiven;

bool Given(const Ref<UIPanel>& panel) {
  std::erase_if(sGiven, [](const Ref<UIPanel>& p) { return !p; });
  return std::find(sGiven.begin(), sGiven.end(), panel) != sGiven.end();
}

}  // namespace

void LoadedPartRanking::Rank(engine::SceneObject& part, engine::Transform& mount) {
  Ref<UIPanel> own = part.GetComponent<UIPanel>();
  if (own && !Given(own)) return;
  // Only a part that would draw in the screen's root panel: one under a list's panel belongs to
  // the list.
  Ref<UIPanel> top = mount.Object().GetComponentInParent<UIPanel>();
  if (!top || top->parentPanel() || top->hasClipping()) return;
  if (!own && part.GetComponentsInChildren<UIWidget>(true).empty()) return;
  int depth = top->depth();
  for (const Ref<UIPanel>& panel : top->Object().GetComponentsInChildren<UIPanel>()) {
    if (panel != own) depth = std::max(depth, panel->depth());
  }
  if (!own) {
    own = part.AddComponent<UIPanel>();
    sGiven.push_back(own);
    // The widgets and panels that took the screen's panel move to the part's own.
    for (const Ref<UIRect>& rect : part.GetComponentsInChildren<UIRect>(true)) {
      if (rect != own) rect->ParentHasChanged();
    }
  }
  own->SetDepth(depth);
  UIPanel::BringToFront({own});
}

}  // namespace vt::ui
