/*
 * Fits the outlines of particle paths to a widget's bounds and then shows the object. The short
 * OnStart measures the bounds and passes them on to the long one, which does the fitting. Fitting
 * depends on a change of root, so a repeated call with the same root and other bounds only shows
 * the effect again.
 */
#include "app/effects/particles_shiny.h"

#include <algorithm>

#include "app/effects/particle_path_follower.h"
#include "core/extensions/scene_extensions.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::app {

void ParticlesShiny::OnStart(Ref<engine::Transform> root) {
  if (!root) return ResetParticles();
  OnStart(root, ui::PralMath::CalculateRelativeWidgetBounds(root.Get()));
}

void ParticlesShiny::OnStart(Ref<engine::Transform> root, const ui::Bounds& fitTo) {
  if (root && root.Get() != mRoot.Get()) {
    mRoot = root;
    bounds = fitTo;
    core::TransformExtension::Default(GetTransform(), root.Get(), true);
    glm::vec3 centre(fitTo.center.x, fitTo.center.y, 0);
    glm::vec3 size = fitTo.size();
    if (Ref<core::IVTRefData> table = RefData()) {
      if (mStyle == Style::Rect) {
        for (const Ref<ParticlesLine>& path : table->GetElementList<ParticlesLine>()) {
          path->center = centre;
          path->rect = glm::vec2(size);
          path->percent = percent;
          // Called outright because a path that already has points would not rebuild itself.
          path->GeneratePath();
        }
      } else if (mStyle == Style::Circle) {
        for (const Ref<ParticlesCircle>& path : table->GetElementList<ParticlesCircle>()) {
          path->center = centre;
          path->percent = percent;
          // 120 x 80 gives a radius of 60, so the circle spans the longer side.
          path->radius = std::max(size.x, size.y) / 2;
          path->GeneratePath();
        }
      }
    }
  }
  ResetParticles();
}

}  // namespace vt::app
