#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::engine {
class Transform;
}

namespace vt::app {

// Moves one object (the glint, `particleRoot`) round an outline in `duration` seconds, a lap at
// a time; driven by its container once a frame.
class ParticleMover : public engine::Component {
 public:
  glm::vec3 center{0};
  float percent = 0.1f;
  bool TR = true;
  std::vector<glm::vec3> positions;
  Ref<engine::Transform> particleRoot;
  float duration = 1;
  float time = 0;

  virtual void GeneratePath() = 0;
  void InitializeIfNeeded() {
    if (positions.empty()) GeneratePath();
  }
  // A local position: the centre plus the path's point for t.
  glm::vec3 GetPoint(float t) const;
  void OnUpdate(float deltaTime);
};

// Round a rectangle, its points spaced by the longer side.
class ParticleMoveLine final : public ParticleMover {
 public:
  glm::vec2 rect{1, 1};
  void GeneratePath() override;
};

// Round a circle.
class ParticleMoveCircle final : public ParticleMover {
 public:
  float radius = 0;
  void GeneratePath() override;
};

}  // namespace vt::app
