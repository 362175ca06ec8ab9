#include "app/effects/particle_path_follower.h"

#include "app/effects/particle_path.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::app {

void ParticlePathFollower::InitializeIfNeeded() {
  if (!_system) _system = Object().GetComponent<engine::ParticleSystem>();
  if (positions.empty()) GeneratePath();
}

glm::vec3 ParticlePathFollower::GetPoint(float t) const {
  if (positions.empty()) return glm::vec3(0);
  return glm::vec3(GetTransform().Position()) + center + ParticlePath::PointAt(positions, t);
}

glm::vec3 ParticlePathFollower::PointForAge(float age, float lifetime) const {
  return GetPoint(lifetime > 0 ? age / lifetime : 0.0f);
}

void ParticlesLine::GeneratePath() {
  int steps = ParticlePath::Steps(percent);
  positions = ParticlePath::Rect(rect, steps, steps, TR);
}

void ParticlesCircle::GeneratePath() {
  positions = ParticlePath::Circle(radius, percent, TR);
}

}  // namespace vt::app
