#include "ui/toolkit/render/model_over_panel.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {

void ModelOverPanel::LateUpdate() {
  Ref<UIPanel> panel = Object().GetComponentInParent<UIPanel>();
  if (!panel) return;
  const int queue = panel->startingRenderQueue + static_cast<int>(panel->drawCalls.size());
  // Set again for renderers that joined the model since (a buff, a part shown late).
  for (const Ref<engine::Renderer>& renderer :
       Object().GetComponentsInChildren<engine::Renderer>(true)) {
    if (!renderer) continue;
    for (const Ptr<engine::Material>& material : renderer->GetMaterials()) {
      if (material && material->RenderQueue() != queue) material->SetRenderQueue(queue);
    }
  }
  applied_ = queue;
}

}  // namespace vt::ui
