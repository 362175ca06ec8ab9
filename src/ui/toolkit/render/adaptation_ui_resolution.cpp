/*
 * Runs once at start: it settles the anchor target, makes a widget's box collider follow its size,
 * and then anchors the rect with the given margins.
 */
#include "ui/toolkit/render/adaptation_ui_resolution.h"

#include "engine/input/collider.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui {

void AdaptationUIResolution::Start() {
  if (!anchorTarget) {
    // The search begins at this object itself and goes up to the root. If it finds no unclipped
    // panel, the anchors stay untouched, though the collider setting below still applies.
    for (engine::Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
      Ref<UIPanel> p = t->Object().GetComponent<UIPanel>();
      if (p && p->clipping() == UIPanel::Clipping::None) {
        anchorTarget = Ref<engine::SceneObject>(&p->Object());
        break;
      }
    }
  }
  uiRect = GetComponent<UIRect>();
  if (GetComponent<engine::BoxCollider>() || GetComponent<engine::BoxCollider2D>()) {
    if (auto* w = dynamic_cast<UIWidget*>(uiRect.Get());
        w != nullptr && !w->autoResizeBoxCollider) {
      w->autoResizeBoxCollider = true;
    }
  }
  if (UIRect* rect = uiRect.Get(); rect != nullptr && anchorTarget) {
    rect->updateAnchors = anchorUpdate;
    rect->SetAnchor(anchorTarget, left, bottom, right, top);
  }
}

}  // namespace vt::ui
