#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/services/i_service.h"

namespace vt::actors {
class VTFAIRole;
}
namespace vt::data {
class VTFCameraAnimation;
}
namespace vt::messages {
class FightActionResponse;
class FightFriendDataResponse;
class RpgFightResponse;
}  // namespace vt::messages

namespace vt::battle {

class IFightSkillButton;
class VTFBattleFieldController;
class VTFightView;

// What the battle field, its screens and the report handling need of the fight loader, the
// holder of the battle being played: its report, its roles and commanders, its action pointer,
// its queue of fired skills and the player's battle switches. Found through `VTServices`; with
// none installed the battle scene does nothing and the screens show their records only.
class IFightLoader : public core::IService {
 public:
  using RoleRef = Ref<actors::VTFAIRole>;
  using ActionPtr = Ptr<messages::FightActionResponse>;

  // The report being played, or null.
  virtual Ptr<messages::RpgFightResponse> Response() = 0;
  // Merges a follow-up record into the report (or takes a new one) and acts on its kind.
  virtual void SetResponse(const Ptr<messages::RpgFightResponse>& response) = 0;
  // A result record kept for the result panel until it opens.
  virtual Ptr<messages::RpgFightResponse> TempResponse() = 0;
  virtual void SetTempResponse(const Ptr<messages::RpgFightResponse>& response) = 0;

  virtual Ref<VTFBattleFieldController> Controller() = 0;
  virtual void SetController(const Ref<VTFBattleFieldController>& controller) = 0;
  virtual Ref<VTFightView> UI() = 0;
  // Keeps the HUD and binds the report to it.
  virtual void SetUI(const Ref<VTFightView>& ui) = 0;

  virtual bool IsPause() = 0;
  virtual void SetIsPause(bool pause) = 0;
  virtual bool IsFighting() = 0;
  virtual void SetIsFighting(bool fighting) = 0;
  virtual bool IsRunToEnter() = 0;
  virtual bool IsFinished() = 0;
  // `respType` 5 or 6.
  virtual bool IsReplay() = 0;
  virtual bool IsChildFight() = 0;
  virtual bool IsLastAction() = 0;
  // The battle has guide steps.
  virtual bool HasGuide() = 0;

  // The action at the pointer, or null.
  virtual ActionPtr CurrentAction() = 0;
  // Every commander-skill action in report order (null when none); moves the pointer past them.
  virtual List<ActionPtr> GetCmdSkillActions() = 0;
  // The camera move of slot `id` modulo 10, or null.
  virtual Ptr<data::VTFCameraAnimation> GetCameraData(int id) = 0;
  // 0 no action at the pointer or all free with one to follow; -1 some living role busy;
  // -2 all free and nothing follows.
  virtual int RoleIsFreeInNextAction() = 0;
  virtual bool RoleIsAllFree() = 0;
  virtual bool AllEnemyIsDead() = 0;
  virtual RoleRef FindNextTarget(const RoleRef& host) = 0;
  // The next-action step; true when the pointer moved on.
  virtual bool Next() = 0;
  // Pauses and asks the server for the actions that follow.
  virtual void RequestLatestAction() = 0;

  virtual void Load(std::function<void()> onFinish) = 0;
  virtual void CreateRole(const Ptr<messages::FightFriendDataResponse>& data, int teamId, int grid,
                          std::function<void()> onFinish) = 0;
  // The role of side 1's (true) or side 2's commander, or null.
  virtual RoleRef GetPlayerRole(bool isAttacker) = 0;
  // Every commander moves with its side.
  virtual void FollowTeams() = 0;
  virtual RoleRef GetRole(int roleInstanceId) = 0;
  virtual Ptr<messages::FightFriendDataResponse> GetAttackerDataResponse(int roleInstanceId) = 0;
  virtual void ProcessAllRoles(const std::function<void(const RoleRef&)>& onProcess) = 0;
  virtual void RoleDead(const RoleRef& role) = 0;
  virtual void RoleReborn(const RoleRef& role) = 0;
  // The box of the living non-reinforcement generals of a side (both for 0 and 10).
  virtual void UpdateTeamCenter(glm::vec3& center, glm::vec3& size, int teamId) = 0;
  virtual void Win(int teamId) = 0;
  virtual void HideALL() = 0;
  virtual void Replay() = 0;
  virtual void ClearAll(bool reset) = 0;

  // The player's switches, kept in preferences.
  virtual bool IsShowFightLog() = 0;
  virtual void SetIsShowFightLog(bool value) = 0;
  virtual bool IsFaster() = 0;
  virtual void SetIsFaster(bool value) = 0;
  virtual float GetFactor() = 0;
  virtual bool IsCloseSkillUIAnimation() = 0;
  virtual void SetIsCloseSkillUIAnimation(bool value) = 0;
  virtual bool IsHideSoldier() = 0;
  virtual void SetIsHideSoldier(bool value) = 0;
  virtual bool UserAutoUseSkill() = 0;
  virtual void SetUserAutoUseSkill(bool value) = 0;

  // The queue of fired skills.
  virtual bool IsSubscribeSkill() = 0;
  // False when the button is already queued.
  virtual bool OnSubscribeSkill(const Ref<IFightSkillButton>& button) = 0;
  virtual void OnCancelSubscribeSkill(const Ref<IFightSkillButton>& button) = 0;
};

}  // namespace vt::battle
