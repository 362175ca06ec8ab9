#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "features/family/hangup/child_hook_fight_simulator.h"

namespace vt::family {

// The hang-up fight's models as the game's pooled battle roles.
class HookRoleBodySource final : public IHookBodySource {
 public:
  void Load(int32_t roleId, engine::Transform* parent, OnLoaded onLoaded) override;
};

// Skill effects older than this many seconds go with each new wave.
constexpr double kOldEffectSeconds = 8;
void ClearOldEffects();

// A pooled damage number of `resourceId` under `parent`, following `target` through the
// simulator's two cameras.
void ShowDamageNumber(ChildHookFightSimulator& simulator, int32_t resourceId,
                      engine::Transform* parent, engine::Transform* target, int32_t value);

// A point of the battle seen through the battle camera, as the same spot for the number camera.
glm::dvec3 ToNumberSpace(ChildHookFightSimulator& simulator, const glm::dvec3& world);

}  // namespace vt::family
