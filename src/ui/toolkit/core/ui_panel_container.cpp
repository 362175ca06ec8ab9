/*
 * Keeps a duplicate-free list of panels and hands cache switches and widget removal on to those
 * still alive.
 */
#include "ui/toolkit/core/ui_panel_container.h"

#include <algorithm>

#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {

void UIPanelContainer::SetIsCache(bool cache) {
  if (mCache == cache) return;
  mCache = cache;
  for (const Ref<UIPanel>& p : panels) {
    if (UIPanel* panel = p.Get()) panel->SetIsCache(cache);
  }
}

void UIPanelContainer::AddPanel(UIPanel& panel) {
  Ref<UIPanel> ref(&panel);
  if (std::find(panels.begin(), panels.end(), ref) != panels.end()) return;
  panels.push_back(ref);
  // A panel joining late takes the group's present state, so it can't stay shown in a group
  // already cached.
  panel.SetIsCache(mCache);
}

void UIPanelContainer::RemovePanel(UIPanel& panel) {
  std::erase(panels, Ref<UIPanel>(&panel));
}

void UIPanelContainer::RemoveAllWidgets() {
  for (const Ref<UIPanel>& p : panels) {
    if (UIPanel* panel = p.Get()) panel->RemoveAllWidgets();
  }
}

}  // namespace vt::ui
