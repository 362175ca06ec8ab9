#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/battle_services.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/services/i_service.h"
#include "core/singletons/vt_singleton.h"

namespace vt::engine {
class Camera;
class Transform;
}  // namespace vt::engine
namespace vt::messages {
class FightActionResponse;
class FightFriendDataResponse;
class RpgFightResponse;
class SkillData;
}  // namespace vt::messages
namespace vt::actors {
class VTFAIPlayer;
class VTFAIRole;
}  // namespace vt::actors

namespace vt::battle {

// Team ids, tags and element ids that the battle and its roles share.
struct VTFConst {
  static constexpr int TEAM_ID_ALL = 0;
  static constexpr int TEAM_ID_ATTACKER = 1;
  static constexpr int TEAM_ID_DEFENDER = 2;
  static constexpr int TEAM_ID_None = 9;
  static constexpr int TEAM_ID_ALL2 = 10;
  static constexpr std::string_view Tag_Attacker = "Attacker";
  static constexpr std::string_view Tag_Defender = "Defender";
  static constexpr std::string_view Tag_Reinforce = "Reinforce";
  static constexpr int RefID_TeamId = 50001;
  static constexpr int RefID_Grid = 50002;
  static constexpr int RefID_Animator = 20000;
  static constexpr int RefID_Position = 30000;
  static constexpr int TI_Default = 30001;
  static constexpr int TI_HUD_TARGET = 30002;
  static constexpr int TI_SHADOW = 30007;
  static constexpr int RefId_Reinforce = 10901;
};

// The battle field controller of the open fight scene, as the fight loader drives it.
class IFightController {
 public:
  virtual ~IFightController() = default;
  // Tries to hand out the next action; `fromNetData` when a follow-up report brought it.
  virtual void CallNextAction(bool fromNetData) = 0;
  // Shows the result; `isForce` at once, `sendReq` with the result request.
  virtual void CallFightResult(bool isForce, bool sendReq) = 0;
  // The battle camera, given to the unit labels.
  virtual Ref<engine::Camera> BattleCamera() = 0;
};

// A commander skill button of the HUD, as the skill queue holds it.
class IFightSkillButton {
 public:
  virtual ~IFightSkillButton() = default;
  // The skill record the button is bound to (its unit's instance id and skill id).
  virtual Ptr<messages::SkillData> BoundSkill() = 0;
  // Spends the button on the HUD once its skill has been sent.
  virtual void UseSkill() = 0;
};

// Where a result report goes when it arrives: the result panel takes it when it is open.
class IFightResultPanel : public core::IService {
 public:
  // False when no result panel is open.
  virtual bool TakeResult(const Ptr<messages::RpgFightResponse>& report) = 0;
};

// The battle being played back: holds the server's report and merges every follow-up of the same
// battle into it, builds both sides' roles with their soldiers, and hands the battle field one
// server action at a time while every role is free. It queues the commander skills pressed on
// the HUD and sends them with the next action, asks for more actions when the held ones run out,
// and keeps the player's playback preferences.
class VTFightLoader final : public core::VTSingleton<VTFightLoader> {
 public:
  using Report = Ptr<messages::RpgFightResponse>;
  using Action = Ptr<messages::FightActionResponse>;
  using Unit = Ptr<messages::FightFriendDataResponse>;
  using RoleRef = Ref<actors::VTFAIRole>;

  // Response ids, request kinds and constants of the battle.
  static constexpr int16_t kFightReport = 231;
  // The address of a stored battle, which plays as a replay.
  static constexpr int16_t kStoredFightAddress = 387;
  static constexpr int8_t kStoredFightReplay = 1;
  static constexpr int kFightScene = 201;
  static constexpr int kChildFightScene = 202;
  static constexpr int8_t kSendSkills = 10;
  static constexpr int8_t kRequestResult = 11;
  static constexpr int8_t kRequestActions = 16;
  static constexpr const char* PP_IsFaster = "PP_IsFaster";
  static constexpr const char* PP_IsShowFightLog = "PP_IsShowFightLog";
  static constexpr const char* PP_UserAutoUseSkill = "PP_UserAutoUseSkill_{0}";
  static constexpr const char* PP_IsCloseSkillUIAnimation = "PP_IsCloseSkillUIAnimation";
  // Soldiers per unit at most.
  static constexpr int kMostSoldiers = 30;

  // Installs the handling of the battle report and the roles' view of the battle.
  static void Install();
  static void Uninstall();

  VTFightLoader();

  // The battle field controller and the HUD of the open fight scene.
  const Ref<IFightController>& Controller() const { return _ctrl; }
  void SetController(Ref<IFightController> controller) { _ctrl = std::move(controller); }
  const Ref<actors::IFightHud>& UI() const { return _UI; }
  // Binds the held report to the HUD as its record.
  void SetUI(Ref<actors::IFightHud> ui);

  const Report& Response() const { return response; }
  // Merges a report into the held one and acts on its kind.
  void SetResponse(Report report);
  Report TempResponse;

  bool IsReplay() const;
  bool IsChildFight() const;
  bool IsLastAction() const;
  bool IsContainGuide() const;
  bool IsPause = false;
  bool IsRunToEnter = false;
  bool IsFinished = false;
  bool IsFighting = false;

  const std::vector<RoleRef>& Roles() const { return roles; }
  const std::map<bool, Ref<actors::VTFAIPlayer>>& Players() const { return players; }
  int ActionId() const { return actionId; }

  // The action at the cursor (the cursor starts at 1).
  Action CurrentAction();
  Action GetAction(int actionId) const;
  // Every commander skill action, in report order; moves the cursor past the last of them.
  List<Action> GetCmdSkillActions();
  // 0 go on, -1 wait for busy roles, -2 all free and no further action held.
  int RoleIsFreeInNextAction();
  bool RoleIsAllFree() const;
  // Moves the cursor on; false when it could not (paused, finished, no next action) or when
  // queued commander skills were sent instead.
  bool Next();
  void autoUseSkill();
  bool UseCachePlayerSkill();
  bool IsSubscribeSkill() const { return !cacheSkills.empty(); }
  bool OnSubscribeSkill(const Ref<IFightSkillButton>& button);
  void OnCancelSubscribeSkill(const Ref<IFightSkillButton>& button);
  void RequestLatestAction();
  void Replay();
  void ClearAll(bool reset);

  // Preferences of the playback.
  bool IsCloseSkillUIAnimation();
  void SetIsCloseSkillUIAnimation(bool value);
  bool IsFaster();
  void SetIsFaster(bool value);
  bool IsShowFightLog();
  void SetIsShowFightLog(bool value);
  bool IsHideSoldier();
  void SetIsHideSoldier(bool value);
  bool UserAutoUseSkill();
  void SetUserAutoUseSkill(bool value);
  // The playback speed factor, normal or faster.
  float GetFactor();

  // The camera record of slot `id` modulo 10 as its JSON text, or null; the records are read
  // from the constant dictionary on first use after a clear, with the two centre offsets.
  const std::string* GetCameraJson(int id);
  // The offsets added to a side's centre.
  float TeamCenterXOffset() const { return teamCenterXOffset; }
  float TeamCenterZOffset() const { return teamCenterZOffset; }
  void SetTeamCenterOffsets(float x, float z);

  // The roles of the report.
  void Load(Callback<void()> onFinish);
  void loadRoles(const Callback<void()>& onFinish);
  void CreateRole(const Unit& unit, int8_t teamId, int grid, const Callback<void()>& onFinish);
  void OnLoadedRole(const RoleRef& role, int teamId, int grid, const Callback<void()>& onFinish);
  void CreateSoldiers(const RoleRef& role);
  // How many soldiers a unit of `potential` shows on this device.
  static int SoldierCount(int potential, bool limitMemory, bool lowFrameRate);
  void CreateSoldier(const RoleRef& role);
  static void SetSoldierPosition(const RoleRef& role, engine::Transform& soldier, float radius);
  static glm::dvec3 GetPosition(const engine::Transform& transform, int teamId, float radius,
                                bool isWorldSpace);
  RoleRef GetRole(int roleInstanceId) const;
  Ref<actors::VTFAIPlayer> GetPlayer(bool isAttacker) const;
  Unit GetAttackerDataResponse(int roleInstanceId) const;
  std::vector<RoleRef> GetGenerals(int teamId) const;
  bool AllEnemyIsDead() const;
  RoleRef FindNextTarget(const RoleRef& role) const;
  RoleRef GetNearestTarget(const RoleRef& role) const;
  void ProcessAllRoles(const Callback<void(const RoleRef&)>& onProcess) const;
  void UpdateTeamCenter(glm::vec3& center, glm::vec3& size, int teamId);
  void Win(int teamId);
  void HideALL();
  void RemoveRole(const RoleRef& role);
  void RoleDead(const RoleRef& role);
  void RoleReborn(const RoleRef& role);
  void ClearDeadRole() {}

  // The handling of a battle report by the response dispatcher.
  void OnFightResponse(const Report& report);

 private:
  void Merge(const Report& held, const Report& report);
  void SpliceActions(const Report& held, const Report& report);
  void SendSkills(const std::vector<Ref<IFightSkillButton>>& buttons, int actionId);
  void RolePlaced(const Callback<void()>& onFinish);
  void ResetBox();

  void BuildCameraDatas();

  Ref<IFightController> _ctrl;
  Ref<actors::IFightHud> _UI;
  std::map<int, std::string> cameraDatas;
  bool cameraDatasBuilt = false;
  float teamCenterZOffset = 0;
  float teamCenterXOffset = 0;
  Report response;
  int actionId = 0;
  std::vector<RoleRef> roles;
  std::map<bool, Ref<actors::VTFAIPlayer>> players;
  bool _isCloseSkillUIAnimation = false;
  bool _initPP_IsCloseSkillUIAnimation = false;
  bool _isFaster = false;
  bool _initPP_IsFaster = false;
  bool _isShowFightLog = false;
  bool _initPP_IsShowFightLog = false;
  bool _isHideSoldier = false;
  bool _initPP_IsHideSoldier = false;
  bool _initUserAutoUseSkill = false;
  bool _userAutoUseSkill = false;
  int useSkillActionId = -1;
  int loadResourceCount = 0;
  int loadResourceIndex = 0;
  float minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
  std::vector<Ref<IFightSkillButton>> cacheSkills;
  int cacheSubscribeSkillActionId = -1;
  // Counts loads, so that roles of a load cleared meanwhile are not placed into the next.
  int loadGeneration = 0;
};

}  // namespace vt::battle
