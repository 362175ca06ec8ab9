/*
 * Holds the current battle report and the cursor into its list of actions, and steers a battle
 * from the first report to the result. A server report enters through OnFightResponse, which
 * filters it, and SetResponse, which merges a follow-up with the held report, binds it to the HUD
 * and resumes or ends play. Next moves the cursor, unless waiting commander skills have to be sent
 * first; sending them pauses play until more actions arrive. ClearAll returns this shared state to
 * its start, and with `reset` it keeps the report for a replay.
 */
#include "features/battle/fight_loader.h"

#include <algorithm>
#include <limits>

#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_battle_position.h"
#include "app/audio/i_audio_ctrl.h"
#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "base/format.h"
#include "base/log.h"
#include "core/prefs/vt_prefs.h"
#include "core/prefs/vt_setting_helper.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/net_pool_helper.h"
#include "net/request_factory.h"
#include "net/request_wrapper.h"
#include "net/response_case_registry.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/battle_request.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/session/download_and_link.h"
#include "resources/screens/scene_mgr.h"
#include "startup/tables/play_setting.h"

namespace vt::battle {
namespace {

using messages::RpgFightResponse;

// Kinds of report as they arrive in RespType. NewBattle and Replayed open a battle; the two
// follow-ups bring more actions and resume play; SkipAnswer ends play at once. A kind with no case
// in SetResponse is still merged and stored.
enum RespType : int8_t {
  NewBattle = 0,
  FollowUp = 1,
  Replayed = 5,
  CountedReplay = 6,
  OwnUnits = 8,
  Result = 11,
  FollowUpToo = 16,
  SkipAnswer = 20,
};
enum OpType : int8_t { CommanderSkill = 8, Revival = 9 };

// Constant-dictionary keys of the battle.
constexpr int kGuideBattles = 327;
constexpr int kSpeeds = 10807;
constexpr int kCameraKeys = 10810;
constexpr int kChildCameraKeys = 10830;
// Camera texts are filed under the last digit of their key, so at most ten are held.
constexpr int kCameraSlots = 10;
constexpr int kCenterXOffset = 10817;
constexpr int kCenterZOffset = 10818;
constexpr float kThousandths = 1000;
constexpr float kFarAway = std::numeric_limits<float>::max();

// CountedReplay is a replay for IsReplay but does not count as a new battle here, so a report of
// that kind is merged into a held one.
bool IsNewBattle(int8_t type) {
  return type == NewBattle || type == Replayed;
}

engine::Preferences* PlainPrefs() {
  return core::EngineHost::Preferences();
}

// Without a preferences store the fallback is returned, and SetPlainInt drops the write in the
// same case.
int PlainInt(const char* key, int fallback) {
  engine::Preferences* prefs = PlainPrefs();
  return prefs ? prefs->GetInt(key, fallback) : fallback;
}

void SetPlainInt(std::string_view key, int value) {
  if (engine::Preferences* prefs = PlainPrefs()) prefs->SetInt(key, value);
}

Ptr<app::ConstDict> Constants() {
  return app::ConstDict::Instance();
}

// The roles' view of the battle, found through the services: it asks the loader of the moment,
// so a loader made again after a restart is the one answering.
class FightRoleDirectory : public actors::IRoleDirectory {
 public:
  Ref<actors::VTFAIRole> GetRole(int instanceId) override {
    return VTFightLoader::HasInstance() ? VTFightLoader::Instance()->GetRole(instanceId) : nullptr;
  }
  std::vector<Ref<actors::VTFAIRole>> Roles() override {
    return VTFightLoader::HasInstance() ? VTFightLoader::Instance()->Roles()
                                        : std::vector<Ref<actors::VTFAIRole>>{};
  }
  std::vector<Ref<actors::VTFAIRole>> GetGenerals(int teamId) override {
    return VTFightLoader::HasInstance() ? VTFightLoader::Instance()->GetGenerals(teamId)
                                        : std::vector<Ref<actors::VTFAIRole>>{};
  }
  Ref<actors::VTFAIRole> FindNextTarget(const Ref<actors::VTFAIRole>& role) override {
    return VTFightLoader::HasInstance() ? VTFightLoader::Instance()->FindNextTarget(role) : nullptr;
  }
  Ref<actors::IFightHud> Hud() override {
    return VTFightLoader::HasInstance() ? VTFightLoader::Instance()->UI() : nullptr;
  }
};

}  // namespace

// The handlers look up the loader when a report arrives, not when they are installed, so they keep
// working after the loader is made again. A stored fight's address opens the log just when its
// kind matches and it carries a url.
void VTFightLoader::Install() {
  core::VTServices::Instance()->Register<actors::IRoleDirectory>(MakePtr<FightRoleDirectory>());
  net::ResponseCaseRegistry::Instance()->Install(
      kFightReport, [](const net::ResponseWrapperPtr& rw) {
        if (Report report = rw->As<RpgFightResponse>())
          VTFightLoader::Instance()->OnFightResponse(report);
      });
  net::ResponseCaseRegistry::Instance()->Install(
      kStoredFightAddress, [](const net::ResponseWrapperPtr& rw) {
        auto address = rw->As<messages::VTQ_UrlResponse>();
        if (!address || address->RespType() != kStoredFightReplay || !address->__isset.url) return;
        resources::SceneMgr::Instance()->LoadFightLog(address->Url().Str());
      });
}

void VTFightLoader::Uninstall() {
  // Asking first avoids creating a registry merely to remove handlers from it.
  if (net::ResponseCaseRegistry::HasInstance()) {
    net::ResponseCaseRegistry::Instance()->Remove(kFightReport);
    net::ResponseCaseRegistry::Instance()->Remove(kStoredFightAddress);
  }
}

VTFightLoader::VTFightLoader() {
  ResetBox();
}

// Starts the box inside out, with each minimum above its maximum, so the first point taken in by
// min and max sets both ends: x = 3 gives minX = maxX = 3. As long as minX exceeds maxX, the box
// is empty.
void VTFightLoader::ResetBox() {
  minX = minY = minZ = kFarAway;
  maxX = maxY = maxZ = -kFarAway;
}

// The HUD and the report can come in either order: a HUD that arrives later gets the held report
// here, and a report that arrives later is bound in SetResponse.
void VTFightLoader::SetUI(Ref<actors::IFightHud> ui) {
  _UI = std::move(ui);
  if (_UI && response) _UI->BindReport(response);
}

// Reads the kind from the held report, which is why SetResponse has to put a replay's kind back
// after a follow-up replaces that report.
bool VTFightLoader::IsReplay() const {
  return response && (response->RespType() == Replayed || response->RespType() == CountedReplay);
}

bool VTFightLoader::IsChildFight() const {
  return response && response->IsChildFight();
}

bool VTFightLoader::IsLastAction() const {
  return response && response->Last_action();
}

// Answers true when there is no report or no configured list; otherwise the report's general id
// must be in the list.
bool VTFightLoader::IsContainGuide() const {
  if (!response) return true;
  List<int32_t> battles = Constants()->GetI32List(kGuideBattles);
  if (battles.IsNull()) return true;
  return battles.IndexOf(response->General_id()) >= 0;
}

// Reports ----------------------------------------------------------------------------------------

void VTFightLoader::OnFightResponse(const Report& report) {
  if (!report) return;
  int8_t type = report->RespType();
  // A second new battle is dropped while one is running, but follow-ups and results pass.
  // IsFighting is raised further down and lowered by ClearAll.
  if (IsFighting && IsNewBattle(type)) return;
  if (!IsNewBattle(type) && !IsFighting && !response) {
    // A late answer of a battle already left: kept, it would reach the next battle's panel.
    LogWarning("Fight report of kind {} dropped: no battle is open", static_cast<int>(type));
    return;
  }
  // With skipping on, the report is answered with a request for the result. It is neither stored
  // nor shown, so no fight scene is loaded for it.
  if (core::VTSettingHelper::GetBool(core::VTSettingHelper::Code::SkipFight, false)) {
    net::RequestFactory::SendDungeonRequest(kRequestResult, 0, 0, false, 0, true, 0, nullptr);
    return;
  }
  // Stored before the scene loads, so code in the new scene can already read the report. Merging
  // fills in this same object, so the panel below receives a result completed with the held
  // fields.
  SetResponse(report);
  if (IsNewBattle(type)) {
    IsFighting = true;
    resources::SceneMgr::Instance()->LoadFightScene(report->IsChildFight() ? kChildFightScene
                                                                           : kFightScene);
  } else if (type == Result) {
    Ptr<IFightResultPanel> panel = core::VTServices::Find<IFightResultPanel>();
    // When no panel takes the result, it waits in TempResponse, which ClearAll empties.
    if (!panel || !panel->TakeResult(report)) TempResponse = report;
  }
}

void VTFightLoader::SetResponse(Report report) {
  if (!report) return;
  int8_t type = report->RespType();
  int8_t replayKind = 0;
  // Noted before the held report is replaced, because afterwards its kind is gone.
  if (IsReplay()) replayKind = response->RespType();
  if (response && !IsNewBattle(type)) {
    // A follow-up of an earlier battle must not leak into this one.
    if (report->__isset.fight_id && response->__isset.fight_id &&
        report->Fight_id() != response->Fight_id()) {
      LogWarning("Fight report of battle {} dropped while battle {} plays", report->Fight_id(),
                 response->Fight_id());
      return;
    }
    // The merge runs from the held report into the new one, since the new one becomes the held
    // report below.
    Merge(response, report);
    if (type != SkipAnswer) {
      SpliceActions(response, report);
    } else if (!report->__isset.fightActionList || report->FightActionList().IsNull()) {
      // A skip answer without actions of its own keeps the battle's: the log and a replay of
      // the skipped battle still have them.
      report->SetFightActionList(response->FightActionList());
    }
  }
  // A new battle or a replay starts afresh: nothing of an earlier report carries over.
  response = std::move(report);
  // More actions for a replay leave it a replay, which asks the server for no result at its end.
  if (replayKind != 0 && (type == FollowUp || type == FollowUpToo)) {
    // With a held Replayed (5) and an arriving FollowUp (1), the stored kind goes back to 5. The
    // local `type` stays 1, so the switch below still resumes play.
    response->SetRespType(replayKind);
  }
  if (_UI) _UI->BindReport(response);
  if (response->__isset.wave_times) {
    actors::VTFBattlePosition::SetWave(response->Wave_times());
  } else if (IsNewBattle(type)) {
    // The wave outlives a battle: a new one without a wave must not stand on the last one's.
    actors::VTFBattlePosition::SetWave(1);
  }
  switch (type) {
    case FollowUp:
    case FollowUpToo:
      // Ends the pause set by RequestLatestAction or UseCachePlayerSkill. The flag must fall
      // before the controller is called, since Next refuses to advance while it is up.
      if (_ctrl) {
        IsPause = false;
        _ctrl->CallNextAction(true);
      }
      break;
    case SkipAnswer:
      // Raised before the controller shows the result, so that Next no longer advances the cursor.
      IsFinished = true;
      // A slow-motion item of the action cut short must not outlast the battle.
      actors::VelStudioTimeScale::SetScale(1);
      if (_UI) _UI->HideWaitTip();
      if (_ctrl) _ctrl->CallFightResult(true, true);
      break;
    default: break;
  }
}

// Completes `report` from `held`, with three rules by group: most fields are filled when the new
// report lacks them, some are filled just when the held report really has them, and the last three
// always come from the held report if it has them. A new report field needs a line in the fitting
// group, or it is lost at the first follow-up.
void VTFightLoader::Merge(const Report& held, const Report& report) {
  RpgFightResponse& old = *held;
  RpgFightResponse& next = *report;
  const auto& was = old.__isset;
  const auto& set = next.__isset;
  // An OwnUnits report speaks for the friend fields itself: if it leaves them unset, the held
  // values are not brought back.
  if (next.RespType() != OwnUnits) {
    if (!set.attackerFriend) next.SetAttackerFriend(old.AttackerFriend());
    if (!set.targetFriend) next.SetTargetFriend(old.TargetFriend());
  }
  if (!set.attacker_fighting_capacity_long)
    next.SetAttacker_fighting_capacity_long(old.Attacker_fighting_capacity_long());
  if (!set.target_fighting_capacity_long)
    next.SetTarget_fighting_capacity_long(old.Target_fighting_capacity_long());
  if (!set.leader_id) next.SetLeader_id(old.Leader_id());
  if (!set.l_general_id) next.SetL_general_id(old.L_general_id());
  if (!set.result_type) next.SetResult_type(old.Result_type());
  if (!set.fight_id) next.SetFight_id(old.Fight_id());
  if (!set.isLast) next.SetIsLast(old.IsLast());
  if (!set.general_id) next.SetGeneral_id(old.General_id());
  if (!set.defeat_score) next.SetDefeat_score(old.Defeat_score());
  if (!set.listAward) next.SetListAward(old.ListAward());
  if (!set.fight_share_name) next.SetFight_share_name(old.Fight_share_name());
  if (!set.wave_times) next.SetWave_times(old.Wave_times());
  if (!set.max_wave_times) next.SetMax_wave_times(old.Max_wave_times());
  if (!set.fightType) next.SetFightType(old.FightType());
  if (!set.general_exp) next.SetGeneral_exp(old.General_exp());
  if (!set.max_mp) next.SetMax_mp(old.Max_mp());
  if (!set.attackerName) next.SetAttackerName(old.AttackerName());
  if (!set.targetName) next.SetTargetName(old.TargetName());
  if (!set.attacker_duanwei) next.SetAttacker_duanwei(old.Attacker_duanwei());
  if (!set.target_duanwei) next.SetTarget_duanwei(old.Target_duanwei());
  if (!set.attacker_icon) next.SetAttacker_icon(old.Attacker_icon());
  if (!set.target_icon) next.SetTarget_icon(old.Target_icon());
  if (!set.isAttackBout) next.SetIsAttackBout(old.IsAttackBout());
  if (!set.is_first) next.SetIs_first(old.Is_first());
  if (!set.last_action) next.SetLast_action(old.Last_action());
  if (!set.auto_use_skill) next.SetAuto_use_skill(old.Auto_use_skill());
  if (!set.attacker_hp) next.SetAttacker_hp(old.Attacker_hp());
  if (!set.attacker_max_hp) next.SetAttacker_max_hp(old.Attacker_max_hp());
  if (!set.target_hp) next.SetTarget_hp(old.Target_hp());
  if (!set.target_max_hp) next.SetTarget_max_hp(old.Target_max_hp());
  if (!set.generalFightCountList) next.SetGeneralFightCountList(old.GeneralFightCountList());
  if (!set.attacker_hp_long) next.SetAttacker_hp_long(old.Attacker_hp_long());
  if (!set.attacker_max_hp_long) next.SetAttacker_max_hp_long(old.Attacker_max_hp_long());
  if (!set.target_hp_long) next.SetTarget_hp_long(old.Target_hp_long());
  if (!set.target_max_hp_long) next.SetTarget_max_hp_long(old.Target_max_hp_long());

  // These are copied just when the held report has them, so a field that neither report carries is
  // not written at all.
  if (!set.self_record_time && was.self_record_time)
    next.SetSelf_record_time(old.Self_record_time());
  if (!set.service_record_time && was.service_record_time)
    next.SetService_record_time(old.Service_record_time());
  if (!set.self_record_wave_times && was.self_record_wave_times)
    next.SetSelf_record_wave_times(old.Self_record_wave_times());
  if (!set.service_record_wave_times && was.service_record_wave_times)
    next.SetService_record_wave_times(old.Service_record_wave_times());
  if (!set.ranking && was.ranking) next.SetRanking(old.Ranking());
  if (!set.next_ranking && was.next_ranking) next.SetNext_ranking(old.Next_ranking());
  if (!set.reinforce_time && was.reinforce_time) next.SetReinforce_time(old.Reinforce_time());
  if (!set.attacker_generalList && was.attacker_generalList)
    next.SetAttacker_generalList(old.Attacker_generalList());
  if (!set.target_generalList && was.target_generalList)
    next.SetTarget_generalList(old.Target_generalList());
  if (!set.isChildFight && was.isChildFight) next.SetIsChildFight(old.IsChildFight());

  // Here the held value wins even over one in the new report: a held fight_time of 30 stays 30
  // when the follow-up says 90.
  if (was.fight_time) next.SetFight_time(old.Fight_time());
  if (was.attackerData) next.SetAttackerData(old.AttackerData());
  if (was.targetData) next.SetTargetData(old.TargetData());
}

// Joins the follow-up's actions to the held ones. The follow-up's first entry is not used; its
// second marks where the new actions begin.
void VTFightLoader::SpliceActions(const Report& held, const Report& report) {
  List<Action> kept = held->FightActionList();
  List<Action> added = report->FightActionList();
  if (kept.IsNull()) {
    // Nothing held to splice into: the follow-up's own list, from its second action, is all.
    if (!added.IsNull() && added.Count() >= 2) {
      kept = List<Action>::Make();
      for (int i = 1; i < added.Count(); ++i) kept.Add(added[i]);
      report->SetFightActionList(kept);
    }
    return;
  }
  // With held ids 1, 2, 3, 4 and a follow-up whose entries after the first are 3, 4, 5, the held
  // list is cut to 1, 2 and ends as 1, 2, 3, 4, 5. With fewer than two entries the held actions
  // stay as they are.
  if (!added.IsNull() && added.Count() >= 2) {
    int from = added[1] ? added[1]->Action_id() : 0;
    for (int i = 0; i < kept.Count(); ++i) {
      // Everything from the matching id onwards is replaced by the follow-up's version, so no id
      // from the overlap appears twice. If nothing matches, the new actions go on the end.
      if (kept[i] && kept[i]->Action_id() == from) {
        while (kept.Count() > i) kept.RemoveAt(kept.Count() - 1);
        break;
      }
    }
    for (int i = 1; i < added.Count(); ++i) kept.Add(added[i]);
  }
  report->SetFightActionList(kept);
}

// The action cursor ------------------------------------------------------------------------------

VTFightLoader::Action VTFightLoader::GetAction(int aid) const {
  // Actions are found by their id, not by list position. Null means there is no report, no list or
  // no such id.
  if (!response) return nullptr;
  List<Action> actions = response->FightActionList();
  if (actions.IsNull()) return nullptr;
  for (const auto& action : actions) {
    if (action && action->Action_id() == aid) return action;
  }
  return nullptr;
}

VTFightLoader::Action VTFightLoader::CurrentAction() {
  // Zero means play has not begun. Asking for the current action moves the cursor to 1 for good,
  // so this is more than a getter.
  if (actionId == 0) actionId = 1;
  return GetAction(actionId);
}

// Collects commander skills from the whole list, not from the cursor on, and moves the cursor past
// the last one: skills at ids 4 and 7 leave it at 8. When there are none it returns null and the
// cursor stays.
List<VTFightLoader::Action> VTFightLoader::GetCmdSkillActions() {
  if (!response || response->FightActionList().IsNull()) return nullptr;
  auto found = List<Action>::Make();
  for (const auto& action : response->FightActionList()) {
    if (action && action->OpType() == CommanderSkill) found.Add(action);
  }
  if (found.Empty()) return nullptr;
  actionId = found[found.Count() - 1]->Action_id() + 1;
  return found;
}

// Gives -1 while a living role is still busy and -2 when the roles are free but no next action is
// held. It gives 0 when the next action can start, and also when the cursor stands on no action.
int VTFightLoader::RoleIsFreeInNextAction() {
  if (!GetAction(actionId)) return 0;
  if (!RoleIsAllFree()) return -1;
  return GetAction(actionId + 1) ? 0 : -2;
}

bool VTFightLoader::RoleIsAllFree() const {
  // A copy: a role set free may start the next action, which changes the list.
  std::vector<RoleRef> walk = roles;
  for (const auto& role : walk) {
    // Null and dead roles are passed over, so a battle with no living roles counts as free.
    if (!role || role->Data()->IsDead()) continue;
    if (!role->IsFree()) return false;
  }
  return true;
}

bool VTFightLoader::Next() {
  // Automatic skills come first, so any that this call puts in the cache can be sent by the next
  // line instead of waiting for another action.
  if (UserAutoUseSkill()) autoUseSkill();
  if (UseCachePlayerSkill()) return false;
  if (IsPause || !_ctrl || IsFinished) return false;
  // Relies on action ids rising by one. With the cursor at 3 and no action 4, it returns false and
  // leaves the cursor at 3, so the call can be repeated once more actions arrive.
  if (!GetAction(actionId + 1)) return false;
  ++actionId;
  return true;
}

void VTFightLoader::autoUseSkill() {
  // Runs at most until skills have been sent for this action: after sending at action 4 it stays
  // quiet at 4 and may act again at 5.
  if (_UI && useSkillActionId < actionId) _UI->AutoUseSkill();
}

// Returns true when it has sent the waiting skills, which tells Next not to advance. On each false
// return the skills stay cached for a later try.
bool VTFightLoader::UseCachePlayerSkill() {
  if (cacheSkills.empty()) return false;
  Action current = CurrentAction();
  if (!current) {
    LogWarning("Commander skills kept: no action to send them with");
    return false;
  }
  // Skills chosen during the current action wait until the cursor has moved on.
  if (cacheSubscribeSkillActionId == current->Action_id()) return false;
  if (current->OpType() == Revival) return false;
  std::vector<Ref<IFightSkillButton>> buttons = std::move(cacheSkills);
  // The cache is emptied before the buttons run UseSkill in SendSkills, so the list being sent is
  // separate from the one that takes new subscriptions.
  cacheSkills.clear();
  IsPause = true;
  useSkillActionId = current->Action_id();
  cacheSubscribeSkillActionId = -1;
  SendSkills(buttons, current->Action_id());
  return true;
}

void VTFightLoader::SendSkills(const std::vector<Ref<IFightSkillButton>>& buttons, int aid) {
  auto skills = List<Ptr<messages::UseSkill>>::Make();
  for (const auto& button : buttons) {
    if (!button) continue;
    auto skill = MakePtr<messages::UseSkill>();
    if (Ptr<messages::SkillData> data = button->BoundSkill()) {
      skill->SetRole_instance_id(data->Role_instance_id());
      skill->SetSkill_id(data->Skill_id());
    }
    skills.Add(skill);
    button->UseSkill();
  }
  // One request carries the whole list, tagged with the action id it was sent at.
  net::RequestFactory::SendDungeonRequest(kSendSkills, 0, aid, false, 0, false, 0, skills);
}

// Returns false for a null button or one already waiting, so a button is sent once per batch.
bool VTFightLoader::OnSubscribeSkill(const Ref<IFightSkillButton>& button) {
  if (!button || std::find(cacheSkills.begin(), cacheSkills.end(), button) != cacheSkills.end()) {
    return false;
  }
  cacheSkills.push_back(button);
  // The first subscription of a batch stamps the action and later ones keep that stamp. With one
  // button chosen at action 3 and another at 4, both can go out at 4.
  if (cacheSubscribeSkillActionId == -1) cacheSubscribeSkillActionId = actionId;
  return true;
}

void VTFightLoader::OnCancelSubscribeSkill(const Ref<IFightSkillButton>& button) {
  std::erase(cacheSkills, button);
}

void VTFightLoader::RequestLatestAction() {
  // Holds Next back until a follow-up report arrives and clears the flag. The cursor is sent along
  // with the request.
  IsPause = true;
  net::RequestFactory::SendDungeonRequest(kRequestActions, 0, actionId, false, 0, true, 0, nullptr);
}

// Clears the play state but keeps the report, then marks it Replayed. From then on IsReplay holds,
// which also switches automatic skills off.
void VTFightLoader::Replay() {
  ClearAll(true);
  if (Ref<engine::Transform> root = actors::VTFWorldRoot::Root()) {
    root->Object().SetActive(true);
  }
  if (response) {
    response->SetRespType(Replayed);
    if (_UI) _UI->BindReport(response);
  }
}

// Removing the front role until none is left depends on RemoveRole taking it out of `roles`;
// otherwise the loop would not end.
void VTFightLoader::ClearAll(bool reset) {
  while (!roles.empty()) RemoveRole(roles.front());
  players.clear();
  if (Ptr<app::IAudioCtrl> audio = core::VTServices::Find<app::IAudioCtrl>()) {
    audio->Stop(app::VTAudioType::Music);
  }
  actionId = 0;
  loadResourceIndex = 0;
  loadResourceCount = 0;
  // Counts up instead of going back to zero, so the value differs from the one before the clear.
  ++loadGeneration;
  IsPause = false;
  IsFinished = false;
  IsFighting = false;
  useSkillActionId = -1;
  _initUserAutoUseSkill = false;
  actors::VelStudioTimeScale::Reset();
  cacheSkills.clear();
  cacheSubscribeSkillActionId = -1;
  TempResponse = nullptr;
  // A replay keeps the report, the controller and the camera texts; leaving the battle drops all
  // three.
  if (reset) return;
  response = nullptr;
  // The controller is held through an interface, so its scene object can be destroyed just when it
  // proves to be an engine component. This has to come before the reference is cleared.
  if (auto* field = dynamic_cast<engine::Component*>(_ctrl.Get())) {
    field->Scene().Destroy(Ref<engine::SceneObject>(&field->Object()));
  }
  _ctrl = nullptr;
  cameraDatas.clear();
  cameraDatasBuilt = false;
}

// Preferences ------------------------------------------------------------------------------------

bool VTFightLoader::IsCloseSkillUIAnimation() {
  // The preference is read once and then served from memory. The setter raises the same flag, so a
  // later read cannot replace the new value with a stored one.
  if (!_initPP_IsCloseSkillUIAnimation) {
    _initPP_IsCloseSkillUIAnimation = true;
    _isCloseSkillUIAnimation = core::VTUtility::Prefs::GetInt(PP_IsCloseSkillUIAnimation, 0) > 0;
  }
  return _isCloseSkillUIAnimation;
}

void VTFightLoader::SetIsCloseSkillUIAnimation(bool value) {
  _initPP_IsCloseSkillUIAnimation = true;
  _isCloseSkillUIAnimation = value;
  core::VTUtility::Prefs::SetInt(PP_IsCloseSkillUIAnimation, value ? 1 : 0);
}

bool VTFightLoader::IsFaster() {
  if (!_initPP_IsFaster) {
    _initPP_IsFaster = true;
    _isFaster = PlainInt(PP_IsFaster, 0) > 0;
  }
  return _isFaster;
}

void VTFightLoader::SetIsFaster(bool value) {
  _initPP_IsFaster = true;
  _isFaster = value;
  SetPlainInt(PP_IsFaster, value ? 1 : 0);
  // Applied last, because GetFactor reads the flag set above. The new speed takes effect during a
  // running battle.
  actors::VelStudioTimeScale::SetFactor(GetFactor());
}

bool VTFightLoader::IsShowFightLog() {
  if (!_initPP_IsShowFightLog) {
    _initPP_IsShowFightLog = true;
    _isShowFightLog = PlainInt(PP_IsShowFightLog, 0) > 0;
  }
  return _isShowFightLog;
}

void VTFightLoader::SetIsShowFightLog(bool value) {
  _initPP_IsShowFightLog = true;
  _isShowFightLog = value;
  SetPlainInt(PP_IsShowFightLog, value ? 1 : 0);
  if (_UI) _UI->SetLogVisible(value);
}

bool VTFightLoader::IsHideSoldier() {
  if (!_initPP_IsHideSoldier) {
    _initPP_IsHideSoldier = true;
    // Stored the other way round: the preference says whether soldiers are created, so 0 means
    // hidden, and the default of 1 shows them. The setter inverts it in the same way.
    _isHideSoldier = core::VTUtility::Prefs::GetInt(startup::PlaySetting::PP_CreateSoldier, 1) == 0;
  }
  return _isHideSoldier;
}

void VTFightLoader::SetIsHideSoldier(bool value) {
  _initPP_IsHideSoldier = true;
  _isHideSoldier = value;
  core::VTUtility::Prefs::SetInt(startup::PlaySetting::PP_CreateSoldier, value ? 0 : 1);
}

bool VTFightLoader::UserAutoUseSkill() {
  // Off without a report, in a replay, or when the report's own value is 2, whatever the player
  // has chosen.
  if (!response || response->Auto_use_skill() == 2 || IsReplay()) return false;
  if (!_initUserAutoUseSkill) {
    _initUserAutoUseSkill = true;
    // The key contains the user id, so each account keeps its own choice. ClearAll lowers the
    // flag, so the choice is read again for the next battle.
    _userAutoUseSkill =
        PlainInt(Format(PP_UserAutoUseSkill, app::VTUserInfo::GameUserId).c_str(), 0) == 1;
  }
  return _userAutoUseSkill;
}

void VTFightLoader::SetUserAutoUseSkill(bool value) {
  if (!response || response->Auto_use_skill() == 2 || IsReplay()) return;
  // The comparison also loads the stored choice first, so the value set below is not overwritten
  // by a late first read.
  if (value == UserAutoUseSkill()) return;
  _userAutoUseSkill = value;
  SetPlainInt(Format(PP_UserAutoUseSkill, app::VTUserInfo::GameUserId), value ? 1 : 0);
}

float VTFightLoader::GetFactor() {
  int v = Constants()->GetI32ListValue(kSpeeds, IsFaster() ? 1 : 0, 0);
  // Configured speeds are in thousandths: 1500 gives 1.5. A value of 1000 or less gives 1, so this
  // factor cannot slow the battle down.
  return v > static_cast<int>(kThousandths) ? static_cast<float>(v) / kThousandths : 1.0f;
}

void VTFightLoader::BuildCameraDatas() {
  cameraDatasBuilt = true;
  cameraDatas.clear();
  Ptr<app::ConstDict> constants = Constants();
  // Child fights have their own key list, which is why ClearAll drops the texts when a battle is
  // left.
  List<int32_t> keys = constants->GetI32List(IsChildFight() ? kChildCameraKeys : kCameraKeys);
  if (!keys.IsNull()) {
    for (int32_t key : keys) {
      std::string text = constants->Get(key);
      if (text.empty()) continue;
      // Key 10813 lands in slot 3, and a later key with the same last digit replaces the earlier
      // text. The second modulo keeps negative keys in range: -3 becomes 7.
      cameraDatas[((key % kCameraSlots) + kCameraSlots) % kCameraSlots] = std::move(text);
    }
  }
  // The table holds whole thousandths, so 2500 becomes 2.5, and a missing entry gives 0.
  teamCenterXOffset = static_cast<float>(constants->GetI32(kCenterXOffset, 0)) / kThousandths;
  teamCenterZOffset = static_cast<float>(constants->GetI32(kCenterZOffset, 0)) / kThousandths;
}

// Builds the texts on first use. An id is reduced to a slot as the keys are, so 13 and 3 find the
// same text. The returned pointer leads into the map and is valid until the texts are cleared or
// rebuilt; null means the slot is empty.
const std::string* VTFightLoader::GetCameraJson(int id) {
  if (!cameraDatasBuilt) BuildCameraDatas();
  auto found = cameraDatas.find(((id % kCameraSlots) + kCameraSlots) % kCameraSlots);
  return found == cameraDatas.end() ? nullptr : &found->second;
}

// BuildCameraDatas writes the same two fields, so offsets set before the first GetCameraJson of a
// battle are replaced by the configured ones.
void VTFightLoader::SetTeamCenterOffsets(float x, float z) {
  teamCenterXOffset = x;
  teamCenterZOffset = z;
}

}  // namespace vt::battle
