#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/ref.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace vt::app {

// The outline that the particles of the particle system on its object follow, each one lap over
// its lifetime.
class ParticlePathFollower : public engine::Component {
 public:
  glm::vec3 center{0};
  float percent = 0.1f;
  bool TR = true;
  std::vector<glm::vec3> positions;

  virtual void GeneratePath() = 0;
  void InitializeIfNeeded();
  // A world position: the object's, plus the centre and the path's point for t.
  glm::vec3 GetPoint(float t) const;
  // Where a particle of that age and lifetime stands on the path.
  glm::vec3 PointForAge(float age, float lifetime) const;

 protected:
  // After the frame's updates, every living particle is put on the path at its age.
  void LateUpdate() override;

  Ref<engine::ParticleSystem> _system;
  std::vector<engine::ParticleSystem::Particle> _particles;
};

// Round a rectangle, (int)(1 / percent) steps on every edge.
class ParticlesLine final : public ParticlePathFollower {
 public:
  glm::vec2 rect{1, 1};
  void GeneratePath() override;
};

// Round a circle.
class ParticlesCircle final : public ParticlePathFollower {
 public:
  float radius = 0;
  void GeneratePath() override;
};

}  // namespace vt::app
