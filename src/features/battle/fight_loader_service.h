/*
 * Declares the adapter through which battle code reaches the running fight loader without
 * depending on its concrete class. Battle state stays in the loader, and the overrides pass
 * requests and answers along. The object itself owns just the parsed camera moves: GetCameraData
 * fills that cache slot by slot, and ClearAll drops it along with the loader's battle.
 */
#pragma once

#include <map>
#include <string>

#include "features/battle/i_fight_loader.h"

namespace vt::battle {

// The battle field's view of the fight loader of the moment; the camera moves of its slots are
// read from their texts once per text.
class FightLoaderService final : public IFightLoader {
 public:
  Ptr<messages::RpgFightResponse> Response() override;
  void SetResponse(const Ptr<messages::RpgFightResponse>& response) override;
  Ptr<messages::RpgFightResponse> TempResponse() override;
  void SetTempResponse(const Ptr<messages::RpgFightResponse>& response) override;
  Ref<VTFBattleFieldController> Controller() override;
  void SetController(const Ref<VTFBattleFieldController>& controller) override;
  Ref<VTFightView> UI() override;
  void SetUI(const Ref<VTFightView>& ui) override;
  bool IsPause() override;
  void SetIsPause(bool pause) override;
  bool IsFighting() override;
  void SetIsFighting(bool fighting) override;
  bool IsRunToEnter() override;
  bool IsFinished() override;
  bool IsReplay() override;
  bool IsChildFight() override;
  bool IsLastAction() override;
  bool HasGuide() override;
  ActionPtr CurrentAction() override;
  List<ActionPtr> GetCmdSkillActions() override;
  // Repeated requests return the same object while the slot's text is unchanged, so a caller that
  // modifies it changes it for the others too.
  Ptr<data::VTFCameraAnimation> GetCameraData(int id) override;
  int RoleIsFreeInNextAction() override;
  bool RoleIsAllFree() override;
  bool AllEnemyIsDead() override;
  RoleRef FindNextTarget(const RoleRef& host) override;
  bool Next() override;
  void RequestLatestAction() override;
  // `onFinish` may be empty; it is tested when the loader reports back, not when loading starts.
  void Load(std::function<void()> onFinish) override;
  void CreateRole(const Ptr<messages::FightFriendDataResponse>& data, int teamId, int grid,
                  std::function<void()> onFinish) override;
  RoleRef GetPlayerRole(bool isAttacker) override;
  void FollowTeams() override;
  RoleRef GetRole(int roleInstanceId) override;
  Ptr<messages::FightFriendDataResponse> GetAttackerDataResponse(int roleInstanceId) override;
  void ProcessAllRoles(const std::function<void(const RoleRef&)>& onProcess) override;
  void RoleDead(const RoleRef& role) override;
  void RoleReborn(const RoleRef& role) override;
  void UpdateTeamCenter(glm::vec3& center, glm::vec3& size, int teamId) override;
  void Win(int teamId) override;
  void HideALL() override;
  void Replay() override;
  // Has an effect on this object as well as on the loader: the cached camera moves go too.
  void ClearAll(bool reset) override;
  bool IsShowFightLog() override;
  void SetIsShowFightLog(bool value) override;
  bool IsFaster() override;
  void SetIsFaster(bool value) override;
  float GetFactor() override;
  bool IsCloseSkillUIAnimation() override;
  void SetIsCloseSkillUIAnimation(bool value) override;
  bool IsHideSoldier() override;
  void SetIsHideSoldier(bool value) override;
  bool UserAutoUseSkill() override;
  void SetUserAutoUseSkill(bool value) override;
  bool IsSubscribeSkill() override;
  bool OnSubscribeSkill(const Ref<IFightSkillButton>& button) override;
  void OnCancelSubscribeSkill(const Ref<IFightSkillButton>& button) override;

 private:
  // Keeps a parsed move together with the exact text it came from, so that a stale move can be
  // recognised by comparing texts.
  struct Slot {
    std::string text;
    // Null until a parse succeeds; while it is null, GetCameraData parses again even if the text
    // matches.
    Ptr<data::VTFCameraAnimation> anim;
  };
  // Keyed by id modulo 10, so ids from 0 upwards fill at most ten slots, and 4 and 14 take turns
  // in slot 4 when their texts differ.
  std::map<int, Slot> cameras_;
};

}  // namespace vt::battle
