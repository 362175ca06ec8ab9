#include "ui/toolkit/render/model_over_panel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {
namespace {

// What the clipping panels from `panel` up leave of the world, as left, bottom, right, top;
// zero when none of them clips. An area clipped away whole keeps a rectangle of no size, so
// that the model draws nothing rather than everything.
glm::vec4 ClipOf(UIPanel* panel) {
  bool clipped = false;
  glm::vec4 area(0);
  for (UIPanel* p = panel; p != nullptr; p = p->parentPanel().Get()) {
    if (!p->hasClipping()) continue;
    const std::array<glm::vec3, 4>& c = p->worldCorners();
    glm::vec4 own(
        std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
        std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y}));
    if (clipped) {
      own = glm::vec4(std::max(own.x, area.x), std::max(own.y, area.y), std::min(own.z, area.z),
                      std::min(own.w, area.w));
      own.z = std::max(own.z, own.x);
      own.w = std::max(own.w, own.y);
    }
    area = own;
    clipped = true;
  }
  // A rectangle at the origin with no size would read as "off": move it aside.
  if (clipped && area == glm::vec4(0)) area = glm::vec4(1, 1, 1, 1);
  return area;
}

}  // namespace

void ModelOverPanel::LateUpdate() {
  Ref<UIPanel> panel = Object().GetComponentInParent<UIPanel>();
  if (!panel) return Restore();
  const int queue = panel->startingRenderQueue + static_cast<int>(panel->drawCalls.size());
  const glm::vec4 clip = ClipOf(panel.Get());
  constexpr std::string_view clipArea = engine::shader_properties::kClipArea;
  // Set again for renderers that joined the model since (a buff, a part shown late).
  for (const Ref<engine::Renderer>& renderer :
       Object().GetComponentsInChildren<engine::Renderer>(true)) {
    if (!renderer) continue;
    for (const Ptr<engine::Material>& material : renderer->GetMaterials()) {
      if (!material) continue;
      if (material->GetVector(clipArea) != clip) material->SetVector(clipArea, clip);
      if (material->RenderQueue() == queue) continue;
      const bool known = std::any_of(ownQueues_.begin(), ownQueues_.end(),
                                     [&](const auto& own) { return own.first == material; });
      if (!known) ownQueues_.emplace_back(material, material->RenderQueue());
      material->SetRenderQueue(queue);
    }
  }
  applied_ = queue;
  clip_ = clip;
}

void ModelOverPanel::Restore() {
  for (const auto& [material, own] : ownQueues_) material->SetRenderQueue(own);
  ownQueues_.clear();
  if (clip_ != glm::vec4(0)) {
    for (const Ref<engine::Renderer>& renderer :
         Object().GetComponentsInChildren<engine::Renderer>(true)) {
      if (!renderer) continue;
      for (const Ptr<engine::Material>& material : renderer->GetMaterials()) {
        if (material) material->SetVector(engine::shader_properties::kClipArea, glm::vec4(0));
      }
    }
  }
  applied_ = 0;
  clip_ = glm::vec4(0);
}

}  // namespace vt::ui
