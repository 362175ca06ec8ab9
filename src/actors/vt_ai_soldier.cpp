/*
 * Turns a role's soldier actions into named state-machine events, with the IsDead flag of the
 * soldier record deciding which of them get through. Death and escape set the flag, and reviving
 * clears it, shows the object again and scatters the soldier around its general. The soldier
 * record and the role are looked up on the same object at first use, added when missing, and kept.
 */
#include "actors/vt_ai_soldier.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "actors/soldier.h"
#include "engine/animation/state_machine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::actors {
namespace {

constexpr int kAttacker = 1;
constexpr double kNoDirection = 1e-9;
Random gPlaceRandom;

}  // namespace

Random& VTAISoldier::PlaceRandom() {
  return gPlaceRandom;
}

Ref<actors::Soldier> VTAISoldier::soldier() {
  if (!mSoldier) {
    mSoldier = GetComponent<actors::Soldier>();
    if (!mSoldier) mSoldier = Object().AddComponent<actors::Soldier>();
  }
  return mSoldier;
}

Ref<VTFAIRole> VTAISoldier::Role() {
  if (!_role) {
    _role = GetComponent<VTFAIRole>();
    if (!_role) _role = Object().AddComponent<VTFAIRole>();
  }
  return _role;
}

Ref<engine::SceneObject> VTAISoldier::SoldierObject() const {
  return Ref<engine::SceneObject>(&Object());
}

bool VTAISoldier::IsSoldierDead() const {
  // Reads the kept record without fetching one, so a soldier whose record was never asked for
  // counts as alive.
  return mSoldier ? mSoldier->IsDead : false;
}

void VTAISoldier::Event(SoldierAction action) {
  Ref<actors::Soldier> record = soldier();
  bool dead = record->IsDead;
  switch (action) {
    case SoldierAction::DIE:
      if (dead) return;
      // The flag is set before the event goes out, so a second DIE, even one raised by that event,
      // returns above.
      record->IsDead = true;
      return Event(EventName_Die);
    case SoldierAction::HURT:
      if (!dead) Event(EventName_Hurt);
      return;
    case SoldierAction::UNDIZZY:
      if (!dead) Event(EventName_Undizzy);
      return;
    case SoldierAction::REBORN:
      // A living soldier ignores REBORN, whereas Reset reaches the state machine either way and
      // revives first only when needed.
      if (!dead) return;
      Revive();
      return Event(EventName_Ready);
    case SoldierAction::READY: return Event(EventName_Ready);
    case SoldierAction::Reset:
      if (dead) Revive();
      return Event(EventName_Reset);
    case SoldierAction::Escape:
      if (dead) return;
      record->IsDead = true;
      return Event(EventName_Escape);
    case SoldierAction::Win:
      if (!dead) Event(EventName_Win);
      return;
    default: return;
  }
}

void VTAISoldier::Revive() {
  soldier()->IsDead = false;
  if (!Object().ActiveSelf()) Object().SetActive(true);
  if (general) SetSoldierPosition(general, GetTransform(), kPlaceRadius);
}

void VTAISoldier::Event(std::string_view fsmEvent) {
  if (Ref<engine::StateMachine> machine = GetComponent<engine::StateMachine>()) {
    machine->SendEvent(fsmEvent);
  }
}

void VTAISoldier::OnChangeHp(int64_t changeVal) {
  Role()->AddHint(Ref<engine::Transform>(&GetTransform()), changeVal, kSoldierHpHint,
                  kSoldierHintDelay, "");
}

void VTAISoldier::ReturnToPool() {
  Role()->PoolPush();
}

glm::dvec3 VTAISoldier::GetPosition(const engine::Transform& transform, int teamId, float radius,
                                    bool isWorldSpace) {
  glm::dvec3 position = isWorldSpace ? transform.Position() : transform.LocalPosition();
  position.x += gPlaceRandom.Range(-radius, radius);
  double side = teamId == kAttacker ? 1.0 : -1.0;
  // With radius 2 the factor is 0.5 * 2 = 1 and the draw runs from 1 to 2, so attackers land 1 to
  // 2 units towards +z and the other side as far towards -z. The least distance keeps a soldier
  // off its general's own line.
  position.z += side * 0.5 * radius * gPlaceRandom.Range(0.5f * radius, radius);
  return position;
}

void VTAISoldier::SetSoldierPosition(const Ref<VTFAIRole>& role, engine::Transform& soldier,
                                     float radius) {
  if (!role) return;
  engine::Transform& general = role->GetTransform();
  soldier.SetLocalPosition(GetPosition(general, role->TeamId(), radius, false));
  // The facing is worked out from world positions, after the move, and without height so that the
  // soldier stays upright.
  glm::dvec3 direction = general.Position() - soldier.Position();
  direction.y = 0;
  double length = glm::length(direction);
  // Written as a negation so that a NaN length returns too; a soldier right on its general keeps
  // its rotation.
  if (!(length > kNoDirection)) return;
  glm::vec3 forward(direction / length);
  soldier.SetRotation(glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)));
}

}  // namespace vt::actors
