/*
 * Frame time adds up until it passes the check interval, then the battle's roles are measured in
 * turn, and the first one in range starts the flight, which happens once because a flag stops
 * further steps.
 */
#include "actors/vtf_ai_animal.h"

#include <glm/glm.hpp>

#include "actors/vtf_ai_role.h"
#include "core/services/vt_services.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace vt::actors {

void VTFAIAnimal::Update() {
  Step(static_cast<float>(Scene().GetTime().DeltaTime()));
}

void VTFAIAnimal::Step(float seconds) {
  if (_activated) return;
  time += seconds;
  // The test is strict: with a tick of 0.5, a total of exactly 0.5 still waits.
  if (time <= tick) return;
  time = 0;
  checkDistance();
}

void VTFAIAnimal::checkDistance() {
  Ptr<IRoleDirectory> directory = core::VTServices::Find<IRoleDirectory>();
  if (!directory) return;
  glm::dvec3 here = GetTransform().Position();
  for (const auto& role : directory->Roles()) {
    if (!role) continue;
    dis = static_cast<float>(glm::distance(here, role->GetTransform().Position()));
    if (dis <= distance) return goAway();
  }
}

void VTFAIAnimal::goAway() {
  if (_activated) return;
  _activated = true;
  if (auto animator = GetComponent<engine::Animator>()) animator->Play(animationName);
  // The delayed callback tests this reference before using it.
  Ref<engine::SceneObject> self(&Object());
  StartCoroutineWaitForSeconds(destroyDelayTime, [self] {
    if (self) self->Scene().Destroy(self);
  });
}

}  // namespace vt::actors
