#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "actors/vtf_ai_role.h"
#include "base/random.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::actors {
class Soldier;
}  // namespace vt::actors

namespace vt::actors {

// The bridge between one soldier model of a unit and its behaviour state machine: soldier
// actions of the unit's role become named state-machine events, and the soldier's hit point
// changes float over it as numbers.
class VTAISoldier : public core::VTRefBehaviour, public IRoleSoldier {
 public:
  static constexpr const char* EventName_Die = "DIE";
  static constexpr const char* EventName_Hurt = "HURT";
  static constexpr const char* EventName_Undizzy = "UNDIZZY";
  static constexpr const char* EventName_Ready = "READY";
  static constexpr const char* EventName_Reset = "RESET";
  static constexpr const char* EventName_Escape = "ESCAPE";
  static constexpr const char* EventName_Win = "WIN";
  // The hint kind of a soldier's hit point change, and the wait before the role's next number.
  static constexpr int kSoldierHpHint = 401;
  static constexpr float kSoldierHintDelay = 0.3f;
  // How far from its general a revived soldier stands.
  static constexpr float kPlaceRadius = 2;

  // The general the soldier belongs to.
  Ref<VTFAIRole> general;

  // The soldier record on the same object, found on first use (added when missing).
  Ref<actors::Soldier> soldier();
  // The role component of the soldier's own object, found or added on first use.
  Ref<VTFAIRole> Role();

  void Event(SoldierAction action);
  // Sends a named event to the state machine on the soldier's object.
  void Event(std::string_view fsmEvent);
  void OnChangeHp(int64_t changeVal);

  Ref<engine::SceneObject> SoldierObject() const override;
  bool IsSoldierDead() const override;
  void OnSoldierEvent(SoldierAction action) override { Event(action); }
  void ReturnToPool() override;

  // Places `soldier` beside `role`, facing it (local position about the general's).
  static void SetSoldierPosition(const Ref<VTFAIRole>& role, engine::Transform& soldier,
                                 float radius);
  // A point about `transform`: x within ±radius, z on the side's own side (attackers +z).
  static glm::dvec3 GetPosition(const engine::Transform& transform, int teamId, float radius,
                                bool isWorldSpace);
  // The source of the soldiers' scatter, so that tests can seed it.
  static Random& PlaceRandom();

 private:
  void Revive();

  Ref<actors::Soldier> mSoldier;
  Ref<VTFAIRole> _role;
};

}  // namespace vt::actors
