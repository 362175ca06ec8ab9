/*
 * Fits particle movers to a widget's bounds and drives them along their paths. The starting calls
 * fit when they get a new root and then activate the object and start its tween groups; the late
 * update advances the movers by the frame time. Movers and groups are looked up in the binding
 * table at each use, and the style picks which kind of mover is fitted and moved.
 */
#include "ui/framework/buttons/particle_move_shiny.h"

#include <algorithm>

#include "app/effects/particle_mover.h"
#include "core/extensions/scene_extensions.h"
#include "core/singletons/engine_host.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::ui {

void ParticleMoveShiny::OnStart(Ref<engine::Transform> root) {
  if (!root) return ResetParticles();
  OnStart(root, ui::PralMath::CalculateRelativeWidgetBounds(root.Get()));
}

void ParticleMoveShiny::OnStart(Ref<engine::Transform> root, const ui::Bounds& fitTo) {
  // A root that is already set is neither attached nor fitted again, even if `fitTo` has changed;
  // SetBounds fits anew without this test.
  if (root && root.Get() != mRoot.Get()) {
    mRoot = root;
    bounds = fitTo;
    core::TransformExtension::Default(GetTransform(), root.Get(), true);
    glm::vec3 size = fitTo.size();
    Fit(glm::vec3(fitTo.center.x, fitTo.center.y, 0), glm::vec3(size.x, size.y, 0));
  }
  ResetParticles();
}

void ParticleMoveShiny::SetBounds(const ui::Bounds& fitTo, const ui::NewTagInfo* info) {
  glm::vec3 centre = fitTo.center;
  glm::vec3 size = fitTo.size();
  if (info != nullptr) {
    // The layout moves the centre and adds to the whole size: a width of 100 with a boundsSize of
    // 20 becomes 120, which is 10 more on each side.
    centre += glm::vec3(info->boundsOffset, 0);
    size += glm::vec3(info->boundsSize, 0);
  }
  centre.z = 0;
  size.z = 0;
  Fit(centre, size);
}

void ParticleMoveShiny::Fit(glm::vec3 centre, glm::vec3 size) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ++refits_;
  if (mStyle == Style::Circle) {
    for (const Ref<app::ParticleMoveCircle>& mover :
         table->GetElementList<app::ParticleMoveCircle>()) {
      mover->center = centre;
      mover->percent = percent;
      // The circle follows the longer side: a 200 by 80 widget gets a radius of 100.
      mover->radius = std::max(size.x, size.y) / 2;
      // The path is generated last, from the values set just above.
      mover->GeneratePath();
    }
  } else if (mStyle == Style::Rect) {
    for (const Ref<app::ParticleMoveLine>& mover : table->GetElementList<app::ParticleMoveLine>()) {
      mover->center = centre;
      mover->rect = glm::vec2(size);
      mover->percent = percent;
      mover->GeneratePath();
    }
  }
}

void ParticleMoveShiny::ResetParticles() {
  // The object is activated before its groups start, as OnStop leaves it inactive.
  Object().SetActive(true);
  if (Ref<core::IVTRefData> table = RefData()) {
    for (const Ref<ui::nTweenGroup>& group : table->GetElementList<ui::nTweenGroup>()) {
      group->OnStart(false, 1.0f);
    }
  }
}

void ParticleMoveShiny::OnStop() {
  if (Ref<core::IVTRefData> table = RefData()) {
    for (const Ref<ui::nTweenGroup>& group : table->GetElementList<ui::nTweenGroup>()) {
      group->StopImmediate();
      group->Clear();
    }
  }
  Object().SetActive(false);
}

// Only movers of the current style advance, so changing `mStyle` leaves those of the other kind
// standing.
void ParticleMoveShiny::LateUpdate() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  engine::Engine* engine = core::EngineHost::Get();
  if (engine == nullptr) return;
  float delta = static_cast<float>(engine->GetTime().DeltaTime());
  if (mStyle == Style::Circle) {
    for (const Ref<app::ParticleMoveCircle>& mover :
         table->GetElementList<app::ParticleMoveCircle>()) {
      mover->OnUpdate(delta);
    }
  } else if (mStyle == Style::Rect) {
    for (const Ref<app::ParticleMoveLine>& mover : table->GetElementList<app::ParticleMoveLine>()) {
      mover->OnUpdate(delta);
    }
  }
}

}  // namespace vt::ui
