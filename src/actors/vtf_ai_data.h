#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "actors/role_listeners.h"
#include "actors/role_records.h"
#include "actors/vtf_role_host.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/random.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::messages {
class FightFriendDataResponse;
class HarmTargetResponse;
}  // namespace vt::messages

namespace vt::engine {
class Transform;
}

namespace vt::actors {

// The numbers of the unit a battle role plays (hit points, rage, marks), the motion tables it
// plays from and its dead state. Every change is passed on to the unit's label and, for a
// general, to its commander skill button; hit points also decide how many soldiers are shown.
class VTFAIData : public engine::Component {
 public:
  int64_t MaxHp = 0;
  int64_t Hp = 0;
  int MaxDander = 0;
  int Dander = 0;
  int InstanceId = 0;
  int GeneralId = 0;
  bool IsReinforce = false;
  bool IsGeneral = false;
  bool isEnemyLeader = false;
  int GeneralMountImageId = 0;
  Ref<engine::Transform> moveToPosition;
  std::map<int, int> motionId2Hash;
  std::map<int, int> hash2MotionId;
  std::map<VTFMotionState, std::vector<Ptr<VTFRoleMotion>>> motions;

  const Ptr<messages::FightFriendDataResponse>& Response() const { return response_; }
  // Takes the unit's numbers from its record; without one the unit holds 100 of 100 hit points.
  void SetResponse(Ptr<messages::FightFriendDataResponse> response);

  const Ptr<VTFRole>& Data() const { return data_; }
  // Builds the motion tables, unless they were built from this same role record.
  void SetData(Ptr<VTFRole> data);

  const Ref<VTFRoleHost>& Host() const { return host_; }
  void SetHost(Ref<VTFRoleHost> host) { host_ = std::move(host); }
  const Ptr<VTFRoleAttribute>& Attribute() const { return attribute_; }
  void SetAttribute(Ptr<VTFRoleAttribute> attribute) { attribute_ = std::move(attribute); }

  bool IsDead() const { return isDead_; }
  // True kills the unit: no hit points, soldiers flee; false revives it. Either way the skill
  // button learns of it.
  void SetIsDead(bool isDead);

  const Ref<VTFRoleUIListener>& UIListener() const { return listener_; }
  void SetUIListener(Ref<VTFRoleUIListener> listener);
  const Ref<VTFRoleSkillListener>& SkillListener() const { return skillListener_; }
  void SetSkillListener(Ref<VTFRoleSkillListener> listener);

  // The first motion of the role record with this id; null without a record or such a motion.
  Ptr<VTFRoleMotion> GetMotion(int motionId) const;
  // A motion of the state, drawn at random when there are several; null when there is none.
  Ptr<VTFRoleMotion> GetMotion(VTFMotionState state);
  int GetMotionSize(VTFMotionState state) const;
  // The motion id of an animation state hash; -1 for a hash of no motion.
  int GetMotionIdFromHash(int stateHash) const;

  // Hit points from a hit of the report: assigned from it, never worked out here.
  void SetHp(const messages::HarmTargetResponse& hit);
  void SetDander(int dander);
  void SetSkillDander(int changeDander);
  void SetDefense(int8_t defenseType, int defenseValue);
  void UpdateDeadState(bool isDead);
  void UpdateSkillState(bool isLock);
  void UpdateAttribute(const List<std::string>& attributes);
  // Empties the numbers for the role's next use from its pool; the motion tables stay.
  void ResetData();

  // The source of the random motion choice, so that tests and replays can seed it.
  Random& MotionRandom() { return random_; }

 private:
  void SoldiersFlee();

  Ptr<messages::FightFriendDataResponse> response_;
  Ref<VTFRoleHost> host_;
  int cacheRoleId_ = 0;
  bool hasCachedRole_ = false;
  Ptr<VTFRole> data_;
  Ptr<VTFRoleAttribute> attribute_;
  bool isDead_ = false;
  Ref<VTFRoleSkillListener> skillListener_;
  Ref<VTFRoleUIListener> listener_;
  Random random_;
};

}  // namespace vt::actors
