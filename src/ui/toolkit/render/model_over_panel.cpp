#include "ui/toolkit/render/model_over_panel.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {

void ModelOverPanel::LateUpdate() {
  Ref<UIPanel> panel = Object().GetComponentInParent<UIPanel>();
  if (!panel) return Restore();
  const int queue = panel->startingRenderQueue + static_cast<int>(panel->drawCalls.size());
  // Set again for renderers that joined the model since (a buff, a part shown late).
  for (const Ref<engine::Renderer>& renderer :
       Object().GetComponentsInChildren<engine::Renderer>(true)) {
    if (!renderer) continue;
    for (const Ptr<engine::Material>& material : renderer->GetMaterials()) {
      if (!material || material->RenderQueue() == queue) continue;
      const bool known = std::any_of(ownQueues_.begin(), ownQueues_.end(),
                                     [&](const auto& own) { return own.first == material; });
      if (!known) ownQueues_.emplace_back(material, material->RenderQueue());
      material->SetRenderQueue(queue);
    }
  }
  applied_ = queue;
}

void ModelOverPanel::Restore() {
  for (const auto& [material, own] : ownQueues_) material->SetRenderQueue(own);
  ownQueues_.clear();
  applied_ = 0;
}

}  // namespace vt::ui
