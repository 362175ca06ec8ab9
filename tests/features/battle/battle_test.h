/*
 * Supplies the fakes and the fixture that battle tests run on. BattleTest registers an in-memory
 * table source, a scripted fight loader and a recording screen manager with VTServices, where the
 * battle code looks them up by interface. The test keeps the same objects as members, so it can
 * set their answers beforehand and read afterwards what was asked of them. Action and Report build
 * the fight reports that FakeLoader steps through by action id. VTServices outlives a single test,
 * so what the constructor registers the destructor has to release.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/vel_studio_time_scale.h"
#include "app/config/const_dict.h"
#include "core/services/vt_services.h"
#include "features/battle/battle_services.h"
#include "features/battle/fight_loader.h"
#include "features/battle/i_fight_loader.h"
#include "features/battle/vtf_action_mgr.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/battle_request.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/config/battle_camera.h"
#include "protocol/config/const_dict.h"
#include "support/screen_test.h"

namespace vt::battle::testing {

// The constant dictionary served from memory.
class ConstTable final : public core::IThriftDataLoad {
 public:
  // Has a version but no value maps yet; the setters below make a map the first time they need it.
  Ptr<data::ConstStringDict> dict = [] {
    auto d = MakePtr<data::ConstStringDict>();
    d->SetVersion("1");
    return d;
  }();
  // Other tables by their version name.
  std::map<std::string, Ptr<protocol::TBase>, std::less<>> tables;
  // Ignores the record factory, since the tables are ready-built objects. "ConstStringDict" is
  // answered from `dict` before the map is searched, so an entry of that name in `tables` is not
  // reached. An unknown name gives null, which is how a test plays a missing table.
  Ptr<protocol::TBase> OnLoadThrfitData(core::TableRecordFactory, std::string_view name) override {
    if (name == "ConstStringDict") return dict;
    auto found = tables.find(name);
    return found == tables.end() ? nullptr : found->second;
  }
  // Drops the callback, so an asynchronous load never completes under this fake.
  void OnLoadThrfitDataAsync(core::TableRecordFactory, std::string_view,
                             Callback<void(Ptr<protocol::TBase>)>) override {}
  void SetI32(int id, int value) {
    auto map = dict->I32Dicts() ? dict->I32Dicts() : Map<int32_t, int32_t>::Make();
    map.Set(id, value);
    // The map has to be put back because it may have been made just above and not yet belong to
    // the dictionary.
    dict->SetI32Dicts(map);
    Reload();
  }
  void SetText(int id, std::string text) {
    auto map = dict->StrDicts() ? dict->StrDicts() : Map<int32_t, protocol::String>::Make();
    map.Set(id, protocol::String(std::move(text)));
    dict->SetStrDicts(map);
    Reload();
  }
  // Takes the whole inner map for `id`; texts set earlier under the same id are replaced, not
  // merged.
  void SetTextDict(int id, Map<int32_t, protocol::String> texts) {
    auto map = dict->StrDDicts() ? dict->StrDDicts()
                                 : Map<int32_t, Map<int32_t, protocol::String>>::Make();
    map.Set(id, std::move(texts));
    dict->SetStrDDicts(map);
    Reload();
  }
  // A setter may run after ConstDict has been built, so the existing instance is told to reset.
  // The check keeps a setter from creating the singleton merely to reset it.
  void Reload() {
    if (app::ConstDict::HasInstance()) app::ConstDict::Instance()->OnSingletonReset();
  }
};

// The screens the battle opens and closes, answered with screens a test registers.
class RecordingScreens final : public ui::IScreenManager {
 public:
  std::vector<int> loads;
  std::vector<int> removed;
  std::vector<std::string> gotos;
  // Three cases matter here: a scene with a registered screen is answered with it, a scene
  // registered as null is answered with null, and a scene not registered gets no answer, so its
  // load stays pending.
  std::map<int, Ref<ui::IVTSceneViewer>> answers;
  void Remove(int32_t sceneId, bool, bool) override { removed.push_back(sceneId); }
  void HandleGoto(const Ptr<data::VTGotoCmdList>&, int32_t, Callback<void()>) override {}
  // Records the text but does not run the callback; HandleGoto above records nothing at all.
  void Goto(std::string_view text, Callback<void()>) override { gotos.emplace_back(text); }
  // Calls back before returning, so the caller's follow-up code runs inside its own LoadAsync
  // call. The load is recorded first and is therefore already counted when the callback looks.
  void LoadAsync(int32_t sceneId, Callback<void(Ref<ui::IVTSceneViewer>)> onLoaded) override {
    loads.push_back(sceneId);
    auto found = answers.find(sceneId);
    if (found != answers.end() && onLoaded) onLoaded(found->second);
  }
  Ref<ui::IVTSceneViewer> TopScene() override { return nullptr; }
  // Counts load requests, repeats included; a later Remove does not lower the number.
  int LoadsOf(int sceneId) const {
    return static_cast<int>(std::count(loads.begin(), loads.end(), sceneId));
  }
};

// A guide that waits at the points a test names.
class FakeGuide final : public IBattleGuide {
 public:
  std::vector<std::pair<int, int>> waiting;  // condition type, advance value
  std::vector<std::pair<int, int>> asked;
  std::vector<std::pair<int, int>> started;
  int lastGuide = 5000;
  std::vector<int> activated;
  // Holds the callback of the latest ActiveGuide call. The guide ends when the test calls it; a
  // second ActiveGuide replaces it.
  Callback<void()> onGuideEnd;
  // A mere check and a real start get the same answer and differ in the list they are recorded in.
  // Answering does not use up a point: it goes on waiting until the test takes it out of
  // `waiting`.
  bool UpdateGuideCondition(int8_t type, int32_t, int8_t advance, uint8_t, int32_t, bool,
                            bool onlyCheck) override {
    auto point = std::make_pair(static_cast<int>(type), static_cast<int>(advance));
    bool waits = std::find(waiting.begin(), waiting.end(), point) != waiting.end();
    (onlyCheck ? asked : started).push_back(point);
    return waits;
  }
  void ActiveGuide(int32_t guideId, Callback<void()> onFinished) override {
    activated.push_back(guideId);
    onGuideEnd = std::move(onFinished);
  }
  int32_t LatestGuidId() override { return lastGuide; }
};

// The fight loader as the battle field sees it, with no roles: the tests set where the battle
// stands and read what the field asked of it.
class FakeLoader final : public IFightLoader {
 public:
  Ptr<messages::RpgFightResponse> report;
  Ptr<messages::RpgFightResponse> temp;
  Ref<VTFBattleFieldController> controller;
  Ref<VTFightView> ui;
  bool pause = false, fighting = false, runToEnter = false, finished = false, guide = true;
  int freeState = -2;
  bool allFree = true;
  bool enemiesDead = true;
  // The Action_id of the current action, not an index into the list, so a report meant to play
  // from its start numbers its actions from 1.
  int pointer = 1;
  std::map<int, Ptr<data::VTFCameraAnimation>> cameras;
  glm::vec3 center{0}, size{0};
  int moreRequests = 0, loads = 0, replays = 0, clears = 0, hides = 0, wins = 0;
  bool showLog = true, faster = false, closeUps = false, hideSoldiers = false, autoSkill = false;
  std::vector<Ref<IFightSkillButton>> queue;

  Ptr<messages::RpgFightResponse> Response() override { return report; }
  void SetResponse(const Ptr<messages::RpgFightResponse>& r) override { report = r; }
  Ptr<messages::RpgFightResponse> TempResponse() override { return temp; }
  void SetTempResponse(const Ptr<messages::RpgFightResponse>& r) override { temp = r; }
  Ref<VTFBattleFieldController> Controller() override { return controller; }
  void SetController(const Ref<VTFBattleFieldController>& c) override { controller = c; }
  Ref<VTFightView> UI() override { return ui; }
  void SetUI(const Ref<VTFightView>& view) override { ui = view; }
  bool IsPause() override { return pause; }
  void SetIsPause(bool p) override { pause = p; }
  bool IsFighting() override { return fighting; }
  void SetIsFighting(bool f) override { fighting = f; }
  bool IsRunToEnter() override { return runToEnter; }
  bool IsFinished() override { return finished; }
  // Follows the report's type, so it becomes true once Replay() has set type 5 on a report.
  bool IsReplay() override {
    return report && (report->RespType() == 5 || report->RespType() == 6);
  }
  bool IsChildFight() override { return report && report->IsChildFight(); }
  bool IsLastAction() override { return report && report->Last_action(); }
  bool HasGuide() override { return guide; }
  // Searches by id, so the order of the list does not matter. The result is null without a report
  // or when no action carries the id in `pointer`.
  ActionPtr CurrentAction() override {
    if (!report) return nullptr;
    for (const auto& action : report->FightActionList()) {
      if (action && action->Action_id() == pointer) return action;
    }
    return nullptr;
  }
  List<ActionPtr> GetCmdSkillActions() override { return nullptr; }
  // Picks by the last decimal digit: `cameras[3]` answers ids 3, 13 and 203, and a key above 9 is
  // never found.
  Ptr<data::VTFCameraAnimation> GetCameraData(int id) override {
    auto found = cameras.find(id % 10);
    return found == cameras.end() ? nullptr : found->second;
  }
  // `freeState` counts only while there is a current action; otherwise the answer is 0, whatever
  // the test has set.
  int RoleIsFreeInNextAction() override { return CurrentAction() ? freeState : 0; }
  bool RoleIsAllFree() override { return allFree; }
  bool AllEnemyIsDead() override { return enemiesDead; }
  RoleRef FindNextTarget(const RoleRef&) override { return nullptr; }
  // Steps by id, one at a time, and moves `pointer` only on success. With actions 1 and 2 the
  // first call moves to 2 and returns true, and the second returns false and stays at 2. With
  // actions 1 and 3 the first call already fails, because it looks for 2.
  bool Next() override {
    if (pause || finished || !report) return false;
    for (const auto& action : report->FightActionList()) {
      if (action && action->Action_id() == pointer + 1) {
        ++pointer;
        return true;
      }
    }
    return false;
  }
  // Only pauses and counts; no actions arrive by themselves. Next() refuses until `pause` is
  // cleared, so a test that plays on adds the actions and lifts the pause.
  void RequestLatestAction() override {
    pause = true;
    ++moreRequests;
  }
  // Finishes before it returns, so the caller never sees a load in progress. `onFinish` is called
  // unchecked and must hold a function; the same goes for CreateRole.
  void Load(std::function<void()> onFinish) override {
    ++loads;
    onFinish();
  }
  void CreateRole(const Ptr<messages::FightFriendDataResponse>&, int, int,
                  std::function<void()> onFinish) override {
    onFinish();
  }
  RoleRef GetPlayerRole(bool) override { return nullptr; }
  void FollowTeams() override {}
  RoleRef GetRole(int) override { return nullptr; }
  Ptr<messages::FightFriendDataResponse> GetAttackerDataResponse(int) override { return nullptr; }
  void ProcessAllRoles(const std::function<void(const RoleRef&)>&) override {}
  void RoleDead(const RoleRef&) override {}
  void RoleReborn(const RoleRef&) override {}
  // Gives the same centre and size whichever team is asked for.
  void UpdateTeamCenter(glm::vec3& c, glm::vec3& s, int) override {
    c = center;
    s = size;
  }
  void Win(int) override { ++wins; }
  void HideALL() override { ++hides; }
  // Goes back to action 1 and marks the report itself, so a test holding the same report sees its
  // type change to 5. `pause` and `finished` stay as they are, and Next() still refuses while
  // either is set.
  void Replay() override {
    ++replays;
    pointer = 1;
    if (report) report->SetRespType(5);
  }
  void ClearAll(bool) override { ++clears; }
  bool IsShowFightLog() override { return showLog; }
  void SetIsShowFightLog(bool v) override { showLog = v; }
  bool IsFaster() override { return faster; }
  void SetIsFaster(bool v) override { faster = v; }
  float GetFactor() override { return faster ? 2.0f : 1.0f; }
  bool IsCloseSkillUIAnimation() override { return closeUps; }
  void SetIsCloseSkillUIAnimation(bool v) override { closeUps = v; }
  bool IsHideSoldier() override { return hideSoldiers; }
  void SetIsHideSoldier(bool v) override { hideSoldiers = v; }
  bool UserAutoUseSkill() override { return autoSkill; }
  void SetUserAutoUseSkill(bool v) override { autoSkill = v; }
  bool IsSubscribeSkill() override { return !queue.empty(); }
  // Buttons are compared by identity. One already queued is turned down and keeps its place, so
  // the queue holds no duplicates.
  bool OnSubscribeSkill(const Ref<IFightSkillButton>& button) override {
    for (const auto& queued : queue) {
      if (queued.Get() == button.Get()) return false;
    }
    queue.push_back(button);
    return true;
  }
  void OnCancelSubscribeSkill(const Ref<IFightSkillButton>& button) override {
    std::erase_if(queue, [&](const auto& queued) { return queued.Get() == button.Get(); });
  }
  // The role instance id of queued button `i`.
  int QueuedRole(int i) {
    // `i` counts from 0 in the order of queueing. It must be below the queue's size and the button
    // must have a skill bound, as neither is checked.
    return queue[static_cast<std::size_t>(i)]->BoundSkill()->Role_instance_id();
  }
};

// An action of the report.
inline Ptr<messages::FightActionResponse> Action(int id, int skillId = 0, int opType = 1) {
  auto action = MakePtr<messages::FightActionResponse>(static_cast<int8_t>(opType));
  action->SetAction_id(id);
  action->SetSkillID(skillId);
  // An empty list instead of a null one, so tests can add targets to it directly.
  action->SetAttackTargetList(List<Ptr<messages::AttackTarget>>::Make());
  return action;
}

inline Ptr<messages::RpgFightResponse> Report(
    std::vector<Ptr<messages::FightActionResponse>> actions, bool lastAction, int8_t respType = 0) {
  // The default type 0 is not a replay; pass 5 or 6 to make IsReplay() true.
  auto report = MakePtr<messages::RpgFightResponse>(respType);
  report->SetFightActionList(List<Ptr<messages::FightActionResponse>>(std::move(actions)));
  report->SetLast_action(lastAction);
  report->SetFight_state(1);
  report->SetGeneral_id(101);
  return report;
}

// A screen test with the battle's services installed as fakes.
class BattleTest : public vt::testing::ScreenTest {
 protected:
  // The fakes are made by their member initializers, which run before this body, so they can be
  // configured and registered here.
  BattleTest() {
    // The HUD opens without a screen in these tests.
    screens->answers[50106] = nullptr;
    auto services = core::VTServices::Instance();
    services->Register<core::IThriftDataLoad>(constants);
    services->Register<IFightLoader>(loader);
    services->Register<ui::IScreenManager>(screens);
    // The time scale is global, so it is reset on both sides of a test: here against what ran
    // before, and in the destructor for what runs next.
    actors::VelStudioTimeScale::Reset();
  }
  ~BattleTest() override {
    // The services outlive the test; the next test of this program must not meet these fakes.
    core::VTServices::Instance()->OnSingletonRelease();
    actors::VelStudioTimeScale::Reset();
    // Pooled run-time records are static state too, and would otherwise carry over into the next
    // test.
    VTFActionMgr::Clear();
  }

  // Returns the ReqType of the dungeon requests in the order they were taken. Requests of a type
  // other than 98, or whose body is a different message, are left out, so the size of the result
  // may be smaller than the number of requests sent.
  std::vector<int8_t> DungeonRequests() {
    std::vector<int8_t> kinds;
    for (const auto& rw : TakeRequests()) {
      if (rw->requestType != 98) continue;
      if (auto request = PtrCast<messages::RpgDungeonRequest>(rw->request)) {
        kinds.push_back(request->ReqType());
      }
    }
    return kinds;
  }

  // Shared with the service registry: a change made through these members is what the battle code
  // meets at its next call.
  Ptr<ConstTable> constants = MakePtr<ConstTable>();
  Ptr<FakeLoader> loader = MakePtr<FakeLoader>();
  Ptr<RecordingScreens> screens = MakePtr<RecordingScreens>();
};

}  // namespace vt::battle::testing
