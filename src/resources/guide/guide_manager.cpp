/*
 * Decides which guide step runs and which function buttons show. UpdateGuideCondition marks the
 * conditions a report meets on the table rows and passes a completed row to ActiveGuide; the
 * registered controllers present it, and its end returns through handleGuide, which starts the
 * linked step or reports a new condition. Progress is kept in latestGuidId and in flags on the
 * rows themselves. Unlock states are stored by function id, apart from the targets, so they can be
 * set before a button registers. A second manager picks the first correction row that fits the
 * player.
 */
#include "resources/guide/guide_manager.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/services/app_services.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "core/timing/vt_tick_helper.h"
#include "resources/screens/scene_mgr.h"
#include "state/new_tag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::resources {
namespace {

// Condition types matched on the value alone, and the one whose advance value is a minimum.
bool MatchesOnValue(int8_t type) {
  switch (type) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 40:
    case 50: return true;
    default: return false;
  }
}
constexpr int8_t kAtLeastAdvanceCondition = 20;

constexpr int32_t kPlayerLevelAttribute = 3;
constexpr int32_t kDungeonGeneralAttribute = 34;

// Function states that the unlock rows give a function not yet passed.
constexpr int32_t kDisabledFunctionType = -200;
constexpr int32_t kHiddenFunctionType = 0;

bool IsVerifying() {
  Ptr<app::ISdkInfo> sdk = app::FindService<app::ISdkInfo>();
  // Without an SDK service the answer is false.
  return sdk && sdk->IsVerifyingSoftware();
}

// The guide runs unless the play switches turn it off.
bool IsOpenGuide() {
  Ptr<app::IPlaySettings> settings = app::FindService<app::IPlaySettings>();
  // A missing settings service counts as guide on.
  return !settings || settings->IsOpenGuide();
}

const char* StateName(ui::VTUITriggerState state) {
  switch (state) {
    case ui::VTUITriggerState::Null: return "Null";
    case ui::VTUITriggerState::Normal: return "Normal";
    case ui::VTUITriggerState::Hide: return "Hide";
    case ui::VTUITriggerState::ShowButDisable: return "ShowButDisable";
    case ui::VTUITriggerState::GrayButEnable: return "GrayButEnable";
    case ui::VTUITriggerState::EnableAndHightLight: return "EnableAndHightLight";
  }
  // Reached by values outside the enumerators, which can occur because updateFunctionState casts a
  // raw number to the state.
  return "";
}

// Both ends belong to the range: 5 to 10 admits 5 and 10 but not 11. It restricts only when both
// bounds are set; with one or none, any value passes.
bool InRange(bool hasMin, int32_t min, bool hasMax, int32_t max, int32_t value) {
  if (!hasMin || !hasMax) return true;
  return min <= value && value <= max;
}

}  // namespace

// The verifying suffix takes precedence and is used as it is. The second-version name is used only
// if such a table is listed; otherwise the plain name remains.
std::string GuideTableName(std::string_view rootName) {
  std::string name(rootName);
  if (IsVerifying()) return name + GuideManager::kVerifyingSuffix;
  std::string second = name + GuideManager::kVersion2Suffix;
  if (Ptr<ui::ITableVersions> tables = ui::Find<ui::ITableVersions>();
      tables && tables->HasTable(second)) {
    return second;
  }
  return name;
}

// Guide table. -------------------------------------------------------------------------------

const std::string& GuideManager::_VersionName() {
  // Worked out once and kept, so a change of the deciding services shows only after the name is
  // cleared, as OnSingletonReset does.
  if (_versionName.empty()) _versionName = GuideTableName("GuideItemList");
  return _versionName;
}

void GuideManager::LoadList() {
  const Ptr<data::GuideItemList>& data = _Data();
  // Without data the list is null, which GuideRunning treats as a guide that is not running.
  _SetList(data ? data->Items() : nullptr);
}

void GuideManager::OnSingletonReset() {
  // Goes through the setter so that the copy in VTUserInfo returns to 0 as well.
  SetLatestGuidId(0);
  isHasNextGuide = false;
  guideSceneId = 0;
  functions.Clear();
  functionStates.Clear();
  serverStates.Clear();
  // Reloading the table clears every started and attained flag.
  _versionName.clear();
  ThriftListDataManager::OnSingletonReset();
}

bool GuideManager::GuideRunning() {
  if (!IsOpenGuide() || !app::VTGameInfo::IsConnectedToGameServer || app::VTGameInfo::DisableGuid())
    return false;
  const Items& rows = _List();
  return rows && !rows.Empty();
}

bool GuideManager::Matches(const data::GuideConditionItem& condition, int8_t type, int32_t value,
                           int8_t advance) {
  // The condition value must be equal for each type; only the handling of the advance value
  // differs.
  if (condition.ConditionValue() != value) return false;
  if (MatchesOnValue(type)) return true;
  // With a row asking for 3, a report of 5 matches and one of 2 does not.
  if (type == kAtLeastAdvanceCondition) return condition.AdvanceValue() <= advance;
  return condition.AdvanceValue() == advance;
}

// Returns true if a row was started or, with isOnlyCheckNext, if one could start. Conditions met
// in separate reports add up, because the attained flag stays on the row: a row needing types 1
// and 20 starts on whichever arrives second. With isOnce a report counts only if it completes the
// row at that moment.
bool GuideManager::UpdateGuideCondition(int8_t conditionType, int32_t conditionValue,
                                        int8_t advanceValue, uint8_t guideOpType,
                                        int32_t otherAdvanceValue, bool isOnce,
                                        bool isOnlyCheckNext) {
  (void)guideOpType;
  (void)otherAdvanceValue;
  if (!GuideRunning()) return false;
  bool result = false;
  // A step started here may finish at once and report again from inside this walk; the list is
  // the table's own and is not changed by either walk.
  for (const Item& row : _List()) {
    if (!row) continue;
    const int8_t kind = row->GuideOpType();
    if (kind != kMainLine && kind != kSideStep) continue;
    // Read afresh for each row, since a step started earlier in this walk may have moved the
    // progress on. With progress 12, main-line rows up to and including 12 are passed over; side
    // steps rely on their started flag instead.
    if (kind == kMainLine && row->GuideId() <= latestGuidId) continue;
    const auto& conditions = row->ConditionDict();
    if (!conditions) continue;
    const Ptr<data::GuideConditionItem>* found = conditions.Find(conditionType);
    if (!found || !*found) continue;
    data::GuideConditionItem& condition = **found;
    if (!Matches(condition, conditionType, conditionValue, advanceValue)) continue;

    // Set before the check below, which then needs no exception for the condition just reported.
    condition.SetAttained(true);
    bool all = true;
    for (const auto& [type, other] : conditions) {
      if (!other || !other->Attained()) {
        all = false;
        break;
      }
    }
    if (!all) {
      // Takes the mark back so that this report does not help to complete the row later.
      if (isOnce) condition.SetAttained(false);
      continue;
    }
    if (isOnlyCheckNext) {
      // A mere check must not leave the reported condition attained, or a later unrelated report
      // could complete the row.
      condition.SetAttained(false);
      if (!row->IsActived()) result = true;
      continue;
    }
    if (!row->IsActived()) {
      result = true;
      ActiveGuide(row, nullptr);
    }
  }
  return result;
}

// Main-line progress is written before anything is shown, so reports coming in while the step
// opens cannot start it a second time. A main-line row at or below the current progress is
// ignored, whereas a side step is started as often as it is asked for.
void GuideManager::ActiveGuide(const Item& item, const Action& onFinish) {
  if (!item) return;
  if (item->GuideOpType() == kMainLine) {
    if (latestGuidId >= item->GuideId()) return;
    SetLatestGuidId(item->GuideId());
  }
  item->SetIsActived(true);
  // Ends the input lock left by the previous step, so that the new one can be clicked.
  ui::UICamera::SetIsLockByGuide(false);
  // An unlock row has no screen to wait for: the function is set to Normal, its target is told if
  // present, and the step finishes at once.
  if (item->PrefabId() == kUnlockPrefab) {
    updateFunctionState(item->FunctionId(), State::Normal);
    if (Ref<ui::IGuide> target = FindFunction(item->FunctionId())) {
      target->SetState(State::Normal);
      target->OnActive();
    }
    return handleGuide(item, true);
  }
  // Remembered until handleGuide finishes a step of the same scene.
  guideSceneId = SceneOf(*item);
  for (const Ref<state::ISceneGuideController>& ctrl : Controllers()) {
    if (ctrl) ctrl->activeGuide(item, onFinish);
  }
}

void GuideManager::ActiveGuide(int32_t guideId, const Action& onFinish) {
  if (Item item = GetGuideItem(guideId)) ActiveGuide(item, onFinish);
}

// Finishes a step in a fixed order: controllers close it, input is locked, a save point is saved,
// and only then may something new start. Starting the next step first would have its unlocking
// undone by the lock of this one.
void GuideManager::handleGuide(const Item& item, bool checkNext) {
  if (!item) return;
  if (guideSceneId == SceneOf(*item)) guideSceneId = 0;
  for (const Ref<state::ISceneGuideController>& ctrl : Controllers()) {
    if (ctrl) ctrl->handleGuide(item->GuideId());
  }
  LockForGuide(*item);
  if (item->__isset.saveState && item->SaveState() == kSavePoint) {
    for (const Ref<state::ISceneGuideController>& ctrl : Controllers()) {
      if (ctrl) ctrl->saveGuide(item);
    }
  }
  // Records whether a step follows before that step is started; afterwards its row would already
  // be marked as started and the check would miss it.
  if (checkNext) CheckNextGuide(item, true);
  if (item->__isset.nextGuidId && item->NextGuidId() != 0) {
    // A linked step starts without its conditions being tested. Without a link, finishing is
    // itself reported as a condition, so rows waiting for this guide id can begin.
    ActiveGuide(item->NextGuidId(), nullptr);
  } else {
    UpdateGuideCondition(kStepFinishedCondition, item->GuideId(), 0, 0, 0, false, false);
  }
}

void GuideManager::handleGuide(int32_t guideId) {
  if (Item item = GetGuideItem(guideId)) handleGuide(item, true);
}

void GuideManager::LockForGuide(const data::GuideItem& item) {
  ui::UICamera::SetIsLockByGuide(true);
  // A row may lengthen the lock but not shorten it below the minimum. The timer takes seconds, so
  // 1500 milliseconds become 1.5.
  const int32_t milliseconds = std::max(item.LockDuration(), kMinLockMilliseconds);
  // Game time: the lock lasts while the game is paused. Not bound to any object, so that the
  // lock ends even when the screen that finished the step is gone. Only the latest lock's timer
  // releases it: an earlier, shorter one must not end a later step's lock.
  if (lockTimer) lockTimer->Dispose();
  lockTimer = core::VTTickHelper::WaitforNoBind(
      Unbound<void()>([] { ui::UICamera::SetIsLockByGuide(false); }),
      static_cast<float>(milliseconds) / 1000.0f);
}

void GuideManager::CheckNextGuide(const Item& item, bool callUpdate) {
  if (!item) return;
  if (item->__isset.nextGuidId && item->NextGuidId() != 0) {
    isHasNextGuide = true;
    return;
  }
  // A trial run with isOnce and isOnlyCheckNext set: it starts nothing and takes back the marks it
  // makes.
  isHasNextGuide =
      UpdateGuideCondition(kStepFinishedCondition, item->GuideId(), 0, 0, 0, true, true);
  // Screens are refreshed only when no step follows, and only if a scene manager exists already.
  if (!isHasNextGuide && callUpdate && resources::SceneMgr::HasInstance()) {
    resources::SceneMgr::Instance()->UpdateScenes();
  }
}

GuideManager::Item GuideManager::GetGuideItem(int32_t guideId) {
  return GetItem(guideId);
}

// Controllers. -------------------------------------------------------------------------------

void GuideManager::RegisterCtrl(const Ref<state::ISceneGuideController>& ctrl) {
  // A controller registered twice would be told of each step twice.
  if (!ctrl || ctrls.Contains(ctrl)) return;
  ctrls.Add(ctrl);
}

void GuideManager::UnregisterCtrl(const Ref<state::ISceneGuideController>& ctrl) {
  ctrls.Remove(ctrl);
}

List<Ref<state::ISceneGuideController>> GuideManager::Controllers() const {
  // A copy: a controller may register or leave while it is told.
  return ctrls.Copy();
}

void GuideManager::SetLatestGuidId(int32_t value) {
  // Change the progress through this setter only, since VTUserInfo keeps a second copy that must
  // agree.
  latestGuidId = value;
  app::VTUserInfo::SetMaxGuideId(value);
}

// Targets. -----------------------------------------------------------------------------------

void GuideManager::Register(ui::IGuide& function) {
  const int32_t id = function.GetFunctionId();
  functions.Set(id, Ref<ui::IGuide>(&function));
  state::NewTagMgr::Instance()->Register(id);
  if (const State* state = functionStates.Find(id)) {
    // Copied first, because SetState and OnActive run foreign code that might change the map and
    // leave the pointer dangling.
    const State known = *state;
    function.SetState(known);
    if (known == State::Normal) function.OnActive();
  }
}

void GuideManager::Unregister(ui::IGuide& function) {
  const int32_t id = function.GetFunctionId();
  if (state::NewTagMgr::HasInstance()) state::NewTagMgr::Instance()->Unregister(id);
  functions.Remove(id);
}

Ref<ui::IGuide> GuideManager::FindFunction(int32_t functionId) const {
  return functions.Get(functionId);
}

bool GuideManager::ContainFunctionId(int32_t functionId) const {
  return static_cast<bool>(FindFunction(functionId));
}

// Unlock states. -----------------------------------------------------------------------------

bool GuideManager::IsReviewHidden(int32_t functionId) {
  if (!IsVerifying()) return false;
  List<int32_t> hidden = app::ConstDict::Instance()->GetI32List(kReviewHiddenFunctions);
  return hidden && hidden.Contains(functionId);
}

// Rebuilds the states for a player whose progress is guideId. With progress 10 and unlock rows 8
// and 15 for one function, row 8 makes it Normal in either order: it overwrites what row 15 set,
// or row 15 finds an entry and is skipped. Among rows not yet passed, the first in the table
// decides.
void GuideManager::initFunctionState(int32_t guideId) {
  functionStates.Clear();
  if (const Items& rows = _List()) {
    for (const Item& row : rows) {
      if (!row || row->PrefabId() != kUnlockPrefab) continue;
      const int32_t function = row->FunctionId();
      if (row->GuideId() > guideId) {
        if (functionStates.ContainsKey(function)) continue;
        if (row->FunctionType() == kDisabledFunctionType) {
          functionStates.Set(function, State::ShowButDisable);
        } else if (row->FunctionType() == kHiddenFunctionType) {
          functionStates.Set(function, State::Hide);
        }
      } else if (row->__isset.functionId) {
        // The id is checked so that a row without a function does not create an entry under the
        // default id.
        functionStates.Set(function, State::Normal);
      }
    }
  }
  // The server sends its states before it ends the entry; they stand over the table's.
  for (const auto& [id, state] : serverStates) functionStates.Set(id, state);
  if (IsVerifying()) {
    if (List<int32_t> hidden = app::ConstDict::Instance()->GetI32List(kReviewHiddenFunctions)) {
      for (int32_t id : hidden) functionStates.Set(id, State::Hide);
    }
  }
  // Walks a copy, since a target may register or leave while its state is set. Functions without
  // an entry are not told anything.
  for (const auto& [id, target] : functions.Copy()) {
    const State* state = functionStates.Find(id);
    if (state && target) target->SetState(*state);
  }
}

void GuideManager::updateFunctionState(int32_t functionId, State state) {
  // A change made by the guide replaces the server's earlier word; if that stayed, the next
  // initFunctionState would bring it back.
  serverStates.Remove(functionId);
  applyFunctionState(functionId, state);
}

void GuideManager::applyFunctionState(int32_t functionId, State state) {
  // On the build under review a listed function stays hidden whatever the server says; its
  // target is not told.
  if (IsReviewHidden(functionId)) {
    functionStates.Set(functionId, State::Hide);
    return;
  }
  functionStates.Set(functionId, state);
  if (Ref<ui::IGuide> target = FindFunction(functionId)) target->SetState(state);
}

void GuideManager::updateFunctionState(int32_t functionId, int8_t functionType) {
  const auto state = static_cast<State>(static_cast<int>(functionType));
  // Kept separately because initFunctionState clears functionStates and lays these on top again.
  serverStates.Set(functionId, state);
  applyFunctionState(functionId, state);
}

GuideManager::State GuideManager::GetFunctionState(int32_t functionId) const {
  // A function that neither the table nor the server mentions counts as Normal.
  return functionStates.Get(functionId, State::Normal);
}

// Texts. -------------------------------------------------------------------------------------

std::string GuideManager::Encode(std::string_view message) {
  std::string text(message);
  const std::string_view placeholder = S_PlayerName;
  const std::string& name = app::VTUserInfo::GameRoleName;
  // The search goes on behind the inserted name, so a name that itself contains the placeholder
  // cannot cause an endless loop. A placeholder at 4 replaced by a name of 3 characters continues
  // at 7.
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + name.size())) {
    text.replace(at, placeholder.size(), name);
  }
  return text;
}

std::string GuideManager::Debug() {
  std::string text = Format("LatestGuidId=[{0}]", latestGuidId);
  text += "\n\n-----------------------FunctionStates-----------------------------\n";
  for (const auto& [id, state] : functionStates) {
    text += Format("-->FunctionId=[{0}], State=[{1}]", id, StateName(state));
    text += "\n";
  }
  text += "-----------------------FunctionIds-----------------------------\n";
  for (const auto& [id, target] : functions) text += Format("{0}, ", id);
  // Logged at error level as well as returned.
  core::XLogger::LogError(text);
  return text;
}

// Corrections. -------------------------------------------------------------------------------

const std::string& GuideIdRectifyManager::_VersionName() {
  if (_versionName.empty()) _versionName = GuideTableName("GuideIdRectifyItemList");
  return _versionName;
}

void GuideIdRectifyManager::LoadList() {
  const Ptr<data::GuideIdRectifyItemList>& data = _Data();
  _SetList(data ? data->Items() : nullptr);
}

GuideIdRectifyManager::Item GuideIdRectifyManager::Find() {
  const Items& rows = _List();
  if (!rows) return nullptr;
  auto player = state::PlayerMgr::Instance();
  const int32_t level =
      player->GetAttributeI32(static_cast<state::PlayerAttribute>(kPlayerLevelAttribute));
  const int32_t dungeon =
      player->GetAttributeI32(static_cast<state::PlayerAttribute>(kDungeonGeneralAttribute));
  // Without a guide manager the progress counts as 0, and none is created just to ask.
  const int32_t progress =
      GuideManager::HasInstance() ? GuideManager::Instance()->LatestGuidId() : 0;
  for (const Item& row : rows) {
    if (!row) continue;
    const auto& set = row->__isset;
    // All three ranges must hold together, and the first such row wins, so the order of the table
    // matters. A row with no complete range fits every player and hides the rows after it.
    if (InRange(set.minGuideId, row->MinGuideId(), set.maxGuideId, row->MaxGuideId(), progress) &&
        InRange(set.minPlayerLevel, row->MinPlayerLevel(), set.maxPlayerLevel,
                row->MaxPlayerLevel(), level) &&
        InRange(set.minDungeonGeneralId, row->MinDungeonGeneralId(), set.maxDungeonGeneralId,
                row->MaxDungeonGeneralId(), dungeon)) {
      return row;
    }
  }
  return nullptr;
}

}  // namespace vt::resources
