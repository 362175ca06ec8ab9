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

// The panels of floating parts, which parts ranked later stay beneath.
std::vector<Ref<UIPanel>> sFloating;

bool Listed(std::vector<Ref<UIPanel>>& panels, const Ref<UIPanel>& panel) {
  std::erase_if(panels, [](const Ref<UIPanel>& p) { return !p; });
  return std::find(panels.begin(), panels.end(), panel) != panels.end();
}

bool Given(const Ref<UIPanel>& panel) {
  return Listed(sGiven, panel);
}

// Gives `part` a panel of its own, unless it has one; the widgets and panels that took the
// panel above it move to the part's own.
Ref<UIPanel> OwnPanel(engine::SceneObject& part) {
  Ref<UIPanel> own = part.GetComponent<UIPanel>();
  if (own) return own;
  own = part.AddComponent<UIPanel>();
  sGiven.push_back(own);
  for (const Ref<UIRect>& rect : part.GetComponentsInChildren<UIRect>(true)) {
    if (rect != own) rect->ParentHasChanged();
  }
  return own;
}

// Whether a panel stands under another, looked up where it stands now: the panel's own record of
// its parent is taken when it wakes, and a screen moved under the interface's root after that
// kept none, so the same screen was ranked on one opening and not on the next.
bool StandsUnderPanel(UIPanel& panel) {
  engine::Transform* up = panel.GetTransform().Parent();
  return up != nullptr && up->Object().GetComponentInParent<UIPanel>();
}

}  // namespace

void LoadedPartRanking::Rank(engine::SceneObject& part, engine::Transform& mount) {
  Ref<UIPanel> own = part.GetComponent<UIPanel>();
  if (own && !Given(own)) return;
  // Only a part that would draw in the screen's root panel: one under a list's panel belongs to
  // the list.
  Ref<UIPanel> top = mount.Object().GetComponentInParent<UIPanel>();
  if (!top || StandsUnderPanel(*top) || top->hasClipping()) return;
  if (!own && part.GetComponentsInChildren<UIWidget>(true).empty()) return;
  int depth = top->depth();
  for (const Ref<UIPanel>& panel : top->Object().GetComponentsInChildren<UIPanel>()) {
    if (panel != own && !Listed(sFloating, panel)) depth = std::max(depth, panel->depth());
  }
  own = OwnPanel(part);
  own->SetDepth(depth);
  UIPanel::BringToFront({own});
}

void LoadedPartRanking::Float(engine::SceneObject& part, engine::Transform& screen) {
  std::vector<Ref<UIPanel>> inner = part.GetComponentsInChildren<UIPanel>(true);
  auto isInner = [&inner](const Ref<UIPanel>& panel) {
    return std::find(inner.begin(), inner.end(), panel) != inner.end();
  };
  int depth = 0;
  if (Ref<UIPanel> above = screen.Object().GetComponentInParent<UIPanel>()) depth = above->depth();
  for (const Ref<UIPanel>& panel : screen.Object().GetComponentsInChildren<UIPanel>(true)) {
    if (!isInner(panel) && !Listed(sFloating, panel)) depth = std::max(depth, panel->depth());
  }
  Ref<UIPanel> own = OwnPanel(part);
  std::erase(inner, own);
  // The inner panels (a scrolled row of the tip) keep their order and come after the part's own.
  int innerLeast = 0;
  for (size_t i = 0; i < inner.size(); ++i) {
    innerLeast = i == 0 ? inner[i]->depth() : std::min(innerLeast, inner[i]->depth());
  }
  own->SetDepth(depth + 1);
  for (const Ref<UIPanel>& panel : inner) panel->SetDepth(depth + 2 + panel->depth() - innerLeast);
  inner.insert(inner.begin(), own);
  for (const Ref<UIPanel>& panel : inner) {
    if (!Listed(sFloating, panel)) sFloating.push_back(panel);
  }
  UIPanel::BringToFront(inner);
}

}  // namespace vt::ui
