#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "actors/action_records.h"
#include "actors/battle_services.h"
#include "actors/vtf_action_event.h"
#include "actors/vtf_harm_queues.h"
#include "actors/vtf_hint.h"
#include "actors/vtf_role_buffers.h"
#include "actors/vtf_role_host.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/services/i_service.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::engine {
class Animator;
}

namespace vt::actors {

class VTFAIData;
class VTFAIRole;

// One soldier of a unit, as its role drives it.
class IRoleSoldier {
 public:
  virtual ~IRoleSoldier() = default;
  virtual Ref<engine::SceneObject> SoldierObject() const = 0;
  virtual bool IsSoldierDead() const = 0;
  virtual void OnSoldierEvent(SoldierAction action) = 0;
  // Gives the soldier's model back to its pool with its general.
  virtual void ReturnToPool() {}
};

// The roles of the battle as the fight loader holds them. With none installed, hits name no
// role and are skipped, and roles show no numbers.
class IRoleDirectory : public core::IService {
 public:
  // The role of a unit's instance id, or null.
  virtual Ref<VTFAIRole> GetRole(int instanceId) = 0;
  // Every role of the battle, in the order they finished loading.
  virtual std::vector<Ref<VTFAIRole>> Roles() { return {}; }
  // The live generals of a side (0 both) that are not reinforcements, in list order.
  virtual std::vector<Ref<VTFAIRole>> GetGenerals(int teamId) {
    (void)teamId;
    return {};
  }
  // The role that `role` faces next, or null.
  virtual Ref<VTFAIRole> FindNextTarget(const Ref<VTFAIRole>& role) {
    (void)role;
    return nullptr;
  }
  // The HUD of the open battle, or null.
  virtual Ref<IFightHud> Hud() { return nullptr; }
  // The camera of the open battle, or null.
  virtual Ref<IBattleCamera> Camera() { return nullptr; }
};

// The role events the battle field listens to while a battle scene lives.
struct VTFEventDelegate {
  static inline std::function<void(const Ref<VTFAIRole>&)> onDead;
  static inline std::function<void(const Ref<VTFAIRole>&)> onReborn;
  static inline std::function<void(const Ref<VTFAIRole>&, bool)> onFree;
};

// A 3D character: a general, player figure, monster or soldier of a battle, or a model preview.
// It plays motions, moves and turns, counts as free or busy (a battle advances only when every
// role is free), drives its soldiers, and takes the hits of the actions it plays.
class VTFAIRole : public core::VTRefPoolBehaviour, public VTFRoleHost, public ui::ITimelineRole {
 public:
  static constexpr float FreeDelayTime = 0.5f;
  static constexpr const char* AnimEventFunctionName = "OnAnimatorEventEnd";
  // A role is never held busy longer than this.
  static constexpr float kLongestBusy = 5.0f;
  enum Element {
    TeamElement = 50001,
    GridElement = 50002,
    ModelElement = 20000,
    MountBase = 30000,
    DefaultMount = 30001,
    RiderMount = 70000,
  };
  enum class MoveMethod { None = 0, ToPosition = 1, FollowTarget = 2 };

  Ref<VTFAIRole> ChildRole;
  Ref<VTFAIRole> ParentRole;
  Ref<VTFAIRole> TargetRole;
  Ref<VTFAIRole> _lookAtTarget;
  std::vector<std::pair<Ref<VTFAIRole>, Ptr<messages::HarmTargetResponse>>> harmList;
  std::vector<Ref<VTFAIRole>> links;
  std::vector<Ref<IRoleSoldier>> soldiers;
  Ptr<VTFActionEvent> currentActionEvent;
  int currentMotionId = 0;
  int cacheIdleId = 0;
  float busyTime = 0;
  VTFHarmQueues harms;
  VTFRoleBuffers buffers;
  std::function<void()> onHarmExtend;

  Ref<VTFAIData> Data();
  Ref<engine::Animator> CharacterAnimator();
  int Grid();
  void SetTeamId(int team);
  void SetGrid(int grid);

  bool IsFree() const { return free_; }
  void SetIsFree(bool free);
  bool waitforDelete() const { return waitforDelete_; }
  bool IsAllFree() const;
  void AddLinkRole(const Ref<VTFAIRole>& role);
  void ClearLinkRoles() { links.clear(); }
  void ClearEvents();

  void PlayMotion(const Ptr<VTFRoleMotion>& motion, Ptr<VTFActionEvent> event, bool isIdle,
                  float animSpeed = 1);
  void PlayMotion(VTFMotionState state, Ptr<VTFActionEvent> event, bool isIdle,
                  float animSpeed = 1);
  void PlayMotion(int motionId, Ptr<VTFActionEvent> event, bool isIdle, float animSpeed = 1);
  void Idle(int motionId = 0, Ptr<VTFActionEvent> event = nullptr);
  void Hurt(int motionId = 0, Ptr<VTFActionEvent> event = nullptr);
  void Dead(int motionId = 0, Ptr<VTFActionEvent> event = nullptr);
  void Respawn(int motionId = 0, Ptr<VTFActionEvent> event = nullptr);
  // What the motions above do when they start or end, unless the caller binds an event of its
  // own: idle loops, hurt and revival return to idle, death marks the role for removal as it
  // starts and frees it and clears its buffs as it ends.
  static void OnEndIdleAction(const Ref<VTFAIRole>& host);
  static void OnEndHurtAction(const Ref<VTFAIRole>& host);
  static void OnEndRespawnAction(const Ref<VTFAIRole>& host);
  static void OnActiveDeadAction(const Ref<VTFAIRole>& host);
  static void OnEndDeadAction(const Ref<VTFAIRole>& host);
  void Win();
  // Revival without a motion: the role counts as alive again, in its data too.
  void Reborn();
  // Plays a sound at the role.
  void PlayAudio(int audioId);
  // The role's whole subtree and its shown soldiers move to `layer`.
  void SetLayer(int layer);

  // Queues a floating number at `target`; the role shows its queued numbers one after another,
  // each `delay` seconds after the one before it.
  void AddHint(const Ref<engine::Transform>& target, int64_t val, int hintId, float delay,
               const std::string& text);
  void ShowHint();
  // A floating number at once, under a cap on such labels across all roles.
  void AddHintNow(const Ref<engine::Transform>& target, int64_t val, int hintId,
                  const std::string& text);
  size_t HintCount() const { return hints.size(); }
  // Labels made by `AddHintNow` that live now, across all roles.
  static inline int BloodCount = 0;
  std::vector<Ref<IBloodLabel>> bloods;
  // End of the playing clip, from the model's animation events.
  void OnAnimatorEventEndL(int value);
  // Listens to the end-of-clip events of the model, adding one at the end of every clip that
  // has no events.
  void InitAnimatorEvent();

  void Move(const glm::dvec3& position, Ptr<VTFActionEvent> event, bool keepLookAt,
            bool isForceFree, VTFMotionState state, float speed, float stopDistance);
  void Move(const Ref<engine::Transform>& target, Ptr<VTFActionEvent> event, bool keepLookAt,
            bool isForceFree, VTFMotionState state, float speed, float stopDistance);
  void StopMove();
  void LookAt(const glm::dvec3& position);
  void LookAt(const engine::Transform& target);
  // Remembers the role faced last.
  void LookAt(const Ref<VTFAIRole>& role);
  void AddSoldier(const Ref<IRoleSoldier>& soldier) { soldiers.push_back(soldier); }
  // Buff objects keep unit scale whatever the role's model is scaled to.
  void BufferSizeAdjust();
  static void ProcessSize(engine::Transform& transform, bool includeChild);
  bool IsMoving() const { return moveFlag_; }

  void SoldierEvent(SoldierAction action, int sum) override;
  int SoldierTotalSize() const override { return static_cast<int>(soldiers.size()); }
  int SoldierRealSize() const;
  void SetSoldierSize(int size) override;

  // Plays a configured action against the server action's target entries: pieces in game time,
  // each item once its delay has passed.
  void ActiveAction(const Ptr<VTFAction>& action, int pieceSize, Ptr<VTFActionEvent> event,
                    const Ptr<messages::FightActionResponse>& response);
  void ActiveAction(Ptr<VTFRTAction> action, int pieceSize, Ptr<VTFActionEvent> event);
  void OnUpdateAction(float seconds);
  void UpdateTargetHarmList(const VTFRTActionPiece& piece);
  bool IsActing() const { return actionFlag_; }
  // The runtime form of a configured action; piece i faces target entry i of the response.
  static Ptr<VTFRTAction> GetRuntimeData(const VTFAction& action, int pieceSize,
                                         const Ptr<messages::FightActionResponse>& response);

  // Divides the hits of a server action before it plays.
  void PreprocessHarm(const std::vector<int>& harmSums,
                      const Ptr<messages::FightActionResponse>& response);
  // A skill of piece `pieceIndex` struck: its next hit list lands.
  void ProcessHarm(int pieceIndex) override;
  // Applies one hit to this role: hit points, rage, defence, death, hurt.
  void Harm(const messages::HarmTargetResponse& hit, bool playMotion);
  // Shows the whole server action's outcome at once.
  void recover();

  // Companion interface.
  Ref<engine::Transform> HostTransform() const override;
  Ref<engine::Transform> GetSafePosition(int index, bool safe) override;
  void ProcessVTFMotion(const Ptr<VTFMotion>& motion) override;
  int TeamId() const override;
  Ref<VTFRoleHost> Target() const override;
  std::vector<HarmEntry> HarmList() const override;

  void OnPoolPop() override;
  void OnPoolPush() override;
  // Back to its pool; a timeline that loaded the role hands it back this way too.
  void PoolPush() override { core::VTRefPoolBehaviour::PoolPush(); }

 protected:
  void _OnAwake() override;
  void _OnEable() override;
  // What waits on the role (its free timer, hint spacing, size changes) ends with it.
  void _OnDisable() override { StopAllRoutines(); }
  void Update() override;

 private:
  void Step(float seconds);
  void OnUpdateMove(float seconds);
  void BindEvent(Ptr<VTFActionEvent> event);
  void SetIsFreeLater();
  // The element `id` of this model's binding table, else of the attached models; null when none.
  Ref<engine::Transform> FindMountPoint(int id);
  Ref<VTFAIRole> Self() { return Ref<VTFAIRole>(this); }
  // The battle's role of a unit's instance id, or null.
  static Ref<VTFAIRole> FindRole(int instanceId);
  // Gives the queued numbers back to their pool.
  void ClearHints();

  // Speeds, delays and scales of the records are in thousandths.
  static constexpr float kThousandths = 1000;

  Ref<VTFAIData> data_;
  bool free_ = true;
  bool waitforDelete_ = false;
  bool moveFlag_ = false;
  MoveMethod moveMethod_ = MoveMethod::None;
  glm::dvec3 moveToPosition_{0};
  Ref<engine::Transform> moveFollowTarget_;
  float moveSpeed_ = 0;
  float moveStopDistance_ = 0;
  bool moveKeepLookAt_ = false;
  engine::RoutineHandle freeTimer_;
  std::deque<Ptr<VTFHint>> hints;
  bool isHintFree = true;
  bool actionFlag_ = false;
  Ptr<VTFRTAction> action_;
  float actionTime_ = 0;
  int pieceIndex_ = 0;
  int pieceSize_ = 0;

  void ProcessItem(const VTFRTActionPiece& piece, const VTFActionData& item);
  // The parts of an action item, in the order they apply. Forces and interface parts carry
  // nothing the battle shows.
  void _onProcessVTFMotion(const Ptr<VTFMotion>& motion);
  void _onProcessCamAnim(const VTFCameraAnim& animation);
  void _onProcessSkill(const VTFRTActionPiece& piece, const Ptr<VTFSkill>& skill);
  void _onProcessBufferTrigger(const VTFBufferTrigger& trigger);
  void _onProcessTimeScale(int timeScale);
  // Lands one list of a piece's hits on the roles they name.
  void processHarmHandle(const VTFHarmQueues::HitList& hits, bool isLastHarm);
};

}  // namespace vt::actors
