/*
 * Replaces the positions of particles with points on a fixed outline. Each late update copies the
 * particles out of the system, moves them by age and writes them back. The subclasses supply the
 * outline, which is built once and kept, so a later change of shape or percent needs its own
 * GeneratePath call.
 */
#include "app/effects/particle_path_follower.h"

#include <algorithm>

#include "app/effects/particle_path.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::app {

void ParticlePathFollower::InitializeIfNeeded() {
  if (!_system) _system = Object().GetComponent<engine::ParticleSystem>();
  if (_system) {
    auto capacity = static_cast<std::size_t>(std::max(_system->Main().maxParticles, 0));
    if (_particles.size() != capacity) _particles.resize(capacity);
  }
  if (positions.empty()) GeneratePath();
}

void ParticlePathFollower::LateUpdate() {
  InitializeIfNeeded();
  if (!_system || positions.empty()) return;
  int count = _system->GetParticles(_particles);
  // A system that simulates in its object's space takes positions in that space.
  bool world = _system->Main().simulationSpace == engine::SimulationSpace::World;
  const engine::Transform& transform = GetTransform();
  for (int i = 0; i < count; ++i) {
    engine::ParticleSystem::Particle& particle = _particles[static_cast<std::size_t>(i)];
    glm::dvec3 at(PointForAge(particle.age, particle.lifetime));
    particle.position = world ? at : transform.InverseTransformPoint(at);
  }
  _system->SetParticles(_particles, count);
}

glm::vec3 ParticlePathFollower::GetPoint(float t) const {
  if (positions.empty()) return glm::vec3(0);
  // Only the object's position is added; its rotation and scale do not turn or stretch the
  // outline.
  return glm::vec3(GetTransform().Position()) + center + ParticlePath::PointAt(positions, t);
}

glm::vec3 ParticlePathFollower::PointForAge(float age, float lifetime) const {
  return GetPoint(lifetime > 0 ? age / lifetime : 0.0f);
}

void ParticlesLine::GeneratePath() {
  // One count serves both sides: 200 x 100 at 0.1 gives points 20 apart along the width and 10
  // along the height.
  int steps = ParticlePath::Steps(percent);
  positions = ParticlePath::Rect(rect, steps, steps, TR);
}

void ParticlesCircle::GeneratePath() {
  positions = ParticlePath::Circle(radius, percent, TR);
}

}  // namespace vt::app
