#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::engine {
class SceneObject;
}
namespace vt::actors {
class VTAISoldier;
}

namespace vt::actors {

// A soldier of a battle role, as its template sets it up: its general, target, speeds and
// ranges, side, weapons and hit points. Half its sounds are left out, so that a squad does not
// play the same one many times over.
class Soldier final : public engine::Component {
 public:
  // Of every 101 draws from 0 to 100, those up to this one play the sound.
  static constexpr int kSoundChanceLimit = 49;

  Ref<engine::SceneObject> MyGeneral;
  std::string TargetTag;
  float MoveSpeed = 5;
  float AttackRange = 5;
  float AttackRangeC = 0;
  float SafeDistance = 5;
  bool IsAttackerSide = false;
  glm::vec3 bornPosition{0};
  int BufferId = 0;
  Ref<engine::SceneObject> WeaponA;
  Ref<engine::SceneObject> WeaponB;
  bool IsDead = false;
  int Hp = 0;

 private:
  Ref<actors::VTAISoldier> _ai;

 public:
  // Plays `audioId` as a sound on the soldier, one time in two.
  void PlaySound(int audioId);
  // The soldier's behaviour bridge on the same model, added when the model has none; kept.
  Ref<actors::VTAISoldier> ai();
  // Hit points changed by `changeVal`: the bridge floats the number over the soldier.
  void ChangeHp(int64_t changeVal);
};

}  // namespace vt::actors
