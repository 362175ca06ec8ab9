#include "app/effects/particle_mover.h"

#include <algorithm>

#include "app/effects/particle_path.h"
#include "engine/scene/transform.h"

namespace vt::app {

glm::vec3 ParticleMover::GetPoint(float t) const {
  if (positions.empty()) return glm::vec3(0);
  return center + ParticlePath::PointAt(positions, t);
}

void ParticleMover::OnUpdate(float deltaTime) {
  InitializeIfNeeded();
  time += deltaTime;
  // A lap ends: this frame shows its first point.
  if (time >= duration) time = 0;
  if (particleRoot && duration > 0) {
    particleRoot->SetLocalPosition(glm::dvec3(GetPoint(time / duration)));
  }
}

void ParticleMoveLine::GeneratePath() {
  // The longer side sets the spacing, so points lie as far apart on both.
  int longer = static_cast<int>(std::max(rect.x, rect.y));
  if (longer < 1 || !(percent > 0) || 1.0f / percent > 1e6f) {
    positions.clear();
    return;
  }
  int horizontal = static_cast<int>(rect.x / static_cast<float>(longer) / percent);
  int vertical = static_cast<int>(rect.y / static_cast<float>(longer) / percent);
  positions = ParticlePath::Rect(rect, horizontal, vertical, TR);
}

void ParticleMoveCircle::GeneratePath() {
  positions = ParticlePath::Circle(radius, percent, TR);
}

}  // namespace vt::app
