#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/fight_playback.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/battle/fight_loader.h"
#include "features/battle/i_fight_loader.h"

namespace vt::engine {
class Camera;
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::battle {

// The root of the battle scene: plays the server's battle report from loading to the result.
// It loads the HUD, the scenery and the roles, runs the opening (camera, commander skills,
// run-in, guide holds), processes the server's actions one by one as the roles become free,
// asks the server for more actions, and ends the battle with the result screen.
class VTFBattleFieldController : public core::VTRefBehaviour, public IFightController {
 public:
  // Which roles the camera follows.
  enum FollowTeam { FollowBothZoomed = 0, FollowAttackers = 1, FollowBoth = 10, FollowNobody = 9 };
  // Camera slots of the opening.
  enum CameraSlot {
    OpeningCamera = 1,
    CmdSkillCamera = 2,
    PlaybackCamera = 3,
    CmdSkillEndCamera = 6
  };
  // Guide points of the battle, as advance values of condition 4.
  enum GuidePoint { BeforeCmdSkills = 10, BeforeFirstAction = 11, AfterCmdSkills = 12 };
  static constexpr int kBattleGuideCondition = 4;
  static constexpr int kActionGuideCondition = 8;
  static constexpr float kCmdSkillSpacing = 0.5f;
  static constexpr float kResultPollDelay = 0.5f;
  static constexpr float kEnemyPollInterval = 0.5f;
  static constexpr float kFreePollInterval = 1.0f;
  static constexpr float kResultWait = 2.0f;
  static constexpr float kTeamCenterInterval = 1.0f;
  // A result wait gives up after this long even when some role never becomes free.
  static constexpr float kLongestResultWait = 30.0f;

  Ref<engine::Camera> mCamera;
  Ref<engine::Transform> sceneRoot;
  Ref<engine::Transform> ignoreRoot;
  Ref<engine::Transform> teamCenter;

  glm::vec3 teamCenterPosition{0};
  glm::vec3 teamSize{0};
  float teamSizePercent = 1;
  int followCamTeamId = FollowNobody;
  int moveToFightCount = 0;
  int moveToFightSum = 0;
  bool isInFightPosition = false;
  int round = 0;
  Ptr<messages::FightActionResponse> currentAction;
  int cmdSkillCount = 0;
  int cmdSkillSum = 0;
  float updateFrameTime = 0;
  bool loadedScene = false;
  bool loadedUI = false;
  bool hadCache = false;
  int enterRoleSize = 0;

  bool IsShowFightResult() const { return isShowFightResult_; }
  // Whether the roles' labels show their bars: from the fight's first action on.
  bool LabelBarsShown() const { return labelBarsShown_; }
  int Round() const { return round; }

  void CallFightResult(bool isForce, bool sendReq) override;
  Ref<engine::Camera> BattleCamera() override { return mCamera; }
  void OnSkip();
  void Replay();
  void OnExit();
  void ExitGuide();

  // The next-action cycle.
  void ProcessFightAction(const Ptr<messages::FightActionResponse>& action);
  void CallNextAction(bool fromNetData) override;
  void NextAction();
  // Plays an action record on a role; `onStop` runs when its last piece ends.
  // False when nothing could play (no skill id, no action record); `onStop` then never runs.
  bool doFightAction(const Ptr<messages::FightActionResponse>& action,
                     const Ref<actors::VTFAIRole>& attacker, std::function<void()> onStop);

  void updateTeamCenter();
  void OnUpdate(float deltaTime);

  // The role hooks while the controller lives.
  void OnRoleDead(const Ref<actors::VTFAIRole>& role);
  void OnRoleReborn(const Ref<actors::VTFAIRole>& role);
  void OnRoleFree(const Ref<actors::VTFAIRole>& role, bool free);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

  virtual void LoadScene(std::function<void()> onFinish);
  virtual void ActiveCmdSkill(std::function<void()> onFinish);
  virtual void MoveToFight(std::function<void()> onFinish);
  virtual void StartFightHandle();

 private:
  // Held while the field lives: it plays its battle from loading to the result.
  std::optional<core::FightPlayback> playing_;
  void Load();
  void OnLoadedPart();
  void LoadRoles();
  void StartFight();
  void StartCmdSkills();
  void EndCmdSkills();
  void BeginFight();
  void LoadResult();
  // Holds the battle for a guide step waiting at the point and runs `next` when it ends; runs
  // `next` at once when no step waits.
  void GuideStop(int conditionType, int advanceValue, std::function<void()> next);
  void AnimateCamera(int slot, bool immediately);

  void HandleAction();
  void ProcessAction(const Ptr<messages::FightActionResponse>& action);
  void EnterAction(const Ptr<messages::FightActionResponse>& action);
  void ExitAction(const Ptr<messages::FightActionResponse>& action);
  void BufferAction(const Ptr<messages::FightActionResponse>& action);
  void ReviveAction(const Ptr<messages::FightActionResponse>& action);
  void normalFightAction(const Ptr<messages::FightActionResponse>& action);
  void hideOtherRoles(const Ptr<messages::FightActionResponse>& action);
  // Every role an action hits is linked to the attacker and busy until the action ends.
  void preCallBusy(const Ptr<messages::FightActionResponse>& action,
                   const Ref<actors::VTFAIRole>& attacker);
  void showAllRoles();
  bool MoveToCells(const Ptr<messages::FightActionResponse>& action);
  void SetLabelParts(const Ref<actors::VTFAIRole>& role, bool body, bool bars);

  Ptr<IFightLoader> Loader() const;
  // The cameras drawn after the battle camera clear only depth while the battle lives, so that
  // the interface lies over the field instead of painting over it; they get their own back.
  void KeepFieldUnderInterface();
  void GiveBackCameraClears();

  struct CoveringCamera {
    Ref<engine::Camera> camera;
    int clearFlags = 0;
  };
  std::vector<CoveringCamera> coveringCameras_;

  bool moveToCell_ = false;
  bool nextAction_ = false;
  bool sendNextReq_ = false;
  bool isShowFightResult_ = false;
  bool labelBarsShown_ = false;
  std::function<void()> guideOp_;
};

}  // namespace vt::battle
