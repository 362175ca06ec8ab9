#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include "actors/role_records.h"
#include "actors/skill_records.h"
#include "actors/vtf_action_event.h"
#include "actors/vtf_role_host.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_base_mono.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/services/i_service.h"

namespace vt::engine {
class Transform;
}

namespace vt::actors {

class VTFParticle;
class VTFAIRole;

// Hands out the runtime records of the skills an action piece fires, and takes them back once
// their last stage has ended. Found through the services registry; with none installed a record
// is made afresh and simply dropped.
class ISkillRecordRelease : public core::IService {
 public:
  virtual Ptr<VTFRTSkill> GetRuntimeData(const Ptr<VTFSkill>& skill, int pieceIndex) = 0;
  virtual void ReleaseRuntimeData(const Ptr<VTFRTSkill>& skill) = 0;
};

// The visible effect of one stage of a skill: it shows at a launch point, may fly to a target
// point on a straight line or a homing arc, lands the action piece's hits at its configured
// moment, and ends by arriving, by its flight time or by its duration, starting the skill's
// second stage when there is one. Live objects are registered with the time they appeared, so
// that objects that lived too long can be cleared.
class VTFSkillObject : public core::VTMono {
 public:
  // A player skill: a whole role model charging from its side's start point to the other's.
  static void LaunchPlayer(const Ref<VTFRoleHost>& lanucher, const VTFSkillData& data);
  // Places `runner` at its side's start point `launch` and runs it to the other side's `target`.
  static void RunAcross(const Ref<VTFAIRole>& runner, int team, int launch, int target, float scale,
                        float speed, VTFMotionState state, bool keepLookAt,
                        Ptr<VTFActionEvent> event);
  static constexpr float moveDistance = 0.001f;
  static constexpr float _MinDistance = 1.0f;
  static constexpr int kPrefabParticle = 11;
  static constexpr int kEffectPriority = 50;
  static constexpr int kEffectRenderQueue = 3000;

  // Fires the current stage of `skill`; nothing without a launcher or its current target.
  // Player skills (a charging role model) need the role loader and are not shown here.
  static void Launch(const Ref<VTFRoleHost>& lanucher, const Ptr<VTFRTSkill>& skill);
  // Destroys every object registered more than `seconds` ago.
  static void ClearByTime(double seconds);
  static int LiveCount();
  static void GetTargetList(const Ref<VTFRoleHost>& lanucher, VTFTargetType type, int positionIndex,
                            std::vector<Ref<engine::Transform>>& list);

  // Sets up a launch by hand (the launch itself does this once the effect has loaded).
  void Setup(const Ref<VTFRoleHost>& lanucher, const Ref<engine::Transform>& host,
             const Ref<engine::Transform>& target, const Ptr<VTFRTSkill>& skill,
             const Ref<VTFParticle>& particle);
  void ResetToBegin();
  void DestroySkillObject();
  void PoolPush();

  bool HitApplied() const { return _processSkillEffect; }
  bool Destroyed() const { return _processDestroy; }
  float FlyDuration() const { return _flyDuration; }

 protected:
  void Update() override;

 private:
  void processSkillEffect();
  // The stage's sound at the effect as it starts.
  void PlayLaunchSound(int audioId);
  void Step(float seconds);
  void Register();
  void Unregister();

  Ref<VTFRoleHost> _lanucher;
  Ptr<VTFRTSkill> _skill;
  Ptr<VTFSkillData> _skillData;
  Ref<engine::Transform> _host;
  Ref<engine::Transform> _target;
  Ref<VTFParticle> prefabData;
  float _lifeTime = 0;
  float _flyDuration = 0;
  bool _processSkillEffect = false;
  bool _processDestroy = false;
  bool _processCollider = false;

  static inline std::mutex mLock;
  static inline std::vector<std::pair<Ref<VTFSkillObject>, double>> skills;
};

// A battle scene's runner: loads one role and runs it across the field from a start point of its
// side to one of the other side, as a player skill does.
class VTFSkillHelper : public core::VTRefBehaviour {
 public:
  int roleId = 0;
  int teamId = 1;
  int startPosition = 0;
  int targetPosition = 0;

 protected:
  void _OnStart() override;
};

}  // namespace vt::actors
