#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "base/ref.h"
#include "core/components/vt_base_mono.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::battle {

// A step of a scene's state machine (called by name when its state is entered) that puts a
// pooled particle effect into the battle world: at an anchor (its place, turn and layer, moved by
// `position`) or at `position` in the world, and hands the effect to `storeObject`.
class CreateVTParticleObject : public core::VTBaseMono {
 public:
  static constexpr int kParticleType = 11;
  static constexpr int kRenderQueue = 3000;

  // 0: nothing to spawn.
  int rid = 0;
  Ref<engine::SceneObject> spawnPoint;
  std::optional<glm::vec3> position;
  // Euler angles in degrees.
  std::optional<glm::vec3> rotation;
  Ref<engine::SceneObject> storeObject;
  // Set once the effect has loaded or failed.
  bool finished = false;

  void Reset();
  void OnEnter();

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::battle
