/*
 * Keeps the hang-up screen in step with the server's replies, which `_OnInit` stores the first
 * time and merges into the same records afterwards. Two one-second ticks then run the clocks
 * locally between replies: one counts the hang-up time up, the other counts running tasks down.
 * Task rows, the running list and the dispatch screen work on the same task objects, so a change
 * made through one is seen by the others. The fight simulator reports dropped loot through a
 * callback; each drop becomes a flight that `Update` moves to the box, fades and returns to a
 * sprite pool.
 */
#include "features/family/hangup/child_hook_view.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "app/config/const_dict.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "features/family/hangup/child_hook_challenge_view.h"
#include "features/family/hangup/child_hook_dispatch_view.h"
#include "features/family/hangup/child_hook_fight_simulator.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::family {
namespace {

using core::VTRefDataBaseExtension;
using messages::ChildrenKillBandit;
using messages::ChildrenTask;
using messages::VTQ_ChildrenBanditResponse;
using ui::VTRefDataExtension;

constexpr int kImagePriority = 50;
// How long a landed loot sprite takes to fade, after which `Update` takes it back into the pool.
constexpr float kFadeSeconds = 0.15f;
// Time of one half turn of a flying loot sprite; the angle then starts again from 0.
constexpr float kTurnSeconds = 0.15f;

// An id the table lacks is skipped, so callers need no check of their own for optional parts of a
// layout.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

void Say(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

}  // namespace

void SendBandit(BanditOperation operation, int32_t id, List<int32_t> children) {
  net::RequestFactory::SendVTQ_ChildrenBanditRequest(operation, id, std::move(children));
}

// A task row. ----------------------------------------------------------------------------

void ChildHookDispatchItem::Init(const Ptr<ChildrenTask>& task) {
  // Stored before the checks, so a null task also empties the row: late load callbacks and key
  // events test `Resp` and then do nothing.
  Resp = task;
  Ref<core::IVTRefData> table = RefData();
  if (!task || !table) return;
  if (table->Exist(Picture) && task->Icon() != 0) {
    VTRefDataExtension::SetSpriteName(*table, Picture, task->Icon());
  }
  Say(*table, NameLabel, task->Task_name().Str());
  UpdateTime();
  ShowCells();
  Visible(*table, NewPart, task->State() == TaskNew);
  Visible(*table, RunningPart, task->State() == TaskRunning);
  Visible(*table, TimeUpPart, task->State() == TaskTimeUp);
  if (task->State() == TaskRunning && table->Exist(RunningPart)) {
    VTRefDataExtension::SetButtonText(*table, RunningPart, task->Button().Str());
  }
}

// Each of the two lists is loaded once and refilled from then on. While a load is pending neither
// branch acts for that list; the load's callback fills it instead.
void ChildHookDispatchItem::ShowCells() {
  Ref<core::IVTRefData> table = RefData();
  if (!Resp || !table) return;
  if (resourcePrefabControl) {
    resourcePrefabControl->Build(Resp->ItemCondition());
  } else if (!_isLoading && table->Exist(RewardMount)) {
    // One list per mount: a refill while it loads waits for it rather than loading another.
    ui::ViewUtils::LoadAwards(
        Ref<engine::Transform>(table->GetEngineElementTransform(RewardMount)), _isLoading,
        [self = Ref<ChildHookDispatchItem>(this)](const Ref<ui::ResourcePrefabControl>& loaded) {
          if (!self) return;
          self->_isLoading = false;
          if (!loaded) return;
          self->resourcePrefabControl = loaded;
          // Reads `Resp` as it is when the load ends, not as it was at the request, so a row given
          // another task in the meantime shows that task's rewards.
          if (self->Resp) loaded->Build(self->Resp->ItemCondition());
        });
  }
  if (consumablePrefabControl) {
    consumablePrefabControl->Build(Resp->ConsumeCondition());
  } else if (!_loadingCost && table->Exist(CostMount)) {
    // `LoadConsumable` is not handed the flag as `LoadAwards` is, so it is raised here by hand,
    // and before the call in case the callback runs at once.
    _loadingCost = true;
    ui::ViewUtils::LoadConsumable(
        Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
        [self = Ref<ChildHookDispatchItem>(this)](const Ref<ui::ConsumablePrefabControl>& loaded) {
          if (!self) return;
          // Lowered even when nothing was loaded: the control then stays null and the next
          // `ShowCells` tries again.
          self->_loadingCost = false;
          self->consumablePrefabControl = loaded;
          if (!loaded) return;
          loaded->StyleItemScale(kCostScale);
          if (self->Resp) loaded->Build(self->Resp->ConsumeCondition());
        });
  }
}

// Runs from `Init` and from the screen's task tick. The tick changes a task's state without
// calling `Init`, so the time-up branch has to switch the row's parts itself as well as its text.
void ChildHookDispatchItem::UpdateTime() {
  Ref<core::IVTRefData> table = RefData();
  if (!Resp || !table) return;
  if (Resp->State() != TaskTimeUp) {
    const int32_t left = Resp->Consume_sencond();
    Say(*table, TimeLabel, app::Utils::GetTimeResidue(left, left > showSecondTime));
    return;
  }
  Say(*table, TimeLabel, app::ConstDict::Instance()->Get(kTimeUpText));
  Visible(*table, NewPart, false);
  Visible(*table, RunningPart, false);
  Visible(*table, TimeUpPart, true);
  // The tick drops the cost of a task whose time is up, so a cost list that is already loaded must
  // be rebuilt or it would go on showing the old cost.
  if (consumablePrefabControl) consumablePrefabControl->Build(Resp->ConsumeCondition());
}

void ChildHookDispatchItem::OnItemClick() {
  if (OnClickItem) OnClickItem();
}

// Opening a task also fires `OnClickItem`, which the hang-up screen binds to its dispatch key. The
// other two keys only send a request; the row changes when the reply is merged.
void ChildHookDispatchItem::_OnFunction(int keyEvent) {
  if (!Resp) return;
  switch (keyEvent) {
    case OpenKey:
      if (OnOpenTask) OnOpenTask(Resp);
      if (OnClickItem) OnClickItem();
      return;
    case ActionKey: return SendBandit(TaskAction, Resp->Task_id());
    case FinishKey: return SendBandit(FinishTask, Resp->Task_id());
    default: break;
  }
}

void ChildHookDispatchItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildHookDispatchItem>(
      [](engine::ComponentDescriber<ChildHookDispatchItem>& d) {
        d.Method("OnItemClick", &ChildHookDispatchItem::OnItemClick);
      });
}

// The screen. ----------------------------------------------------------------------------

void ChildHookView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  SendBandit(AskHangUp);
}

// Looked up afresh at each call and null when the table, the element or the component is absent,
// so callers must test the result.
Ref<ChildHookFightSimulator> ChildHookView::FightSimulator() const {
  Ref<core::IVTRefData> table = const_cast<ChildHookView*>(this)->RefData();
  if (!table || !table->Exist(Simulator)) return nullptr;
  Ref<engine::SceneObject> node = table->GetEngineElementSceneObject(Simulator);
  return node ? node->GetComponent<ChildHookFightSimulator>() : nullptr;
}

// Prefers the screen's own UI camera and falls back to the one that renders the screen's layer.
// The result may be null.
engine::Camera* ChildHookView::ScreenCamera() {
  if (Ref<ui::UICamera> own = GetUICam()) return own->cachedCamera();
  return ui::PralTools::FindCameraForLayer(Object().Scene(), Object().Layer());
}

void ChildHookView::SetLayer(int layer, int level) {
  VTSceneViewer::SetLayer(layer, level);
  Ref<ChildHookFightSimulator> simulator = FightSimulator();
  if (!simulator) return;
  engine::SceneObject& node = simulator->Object();
  engine::Scene& scene = node.Scene();
  // `std::max` turns a negative index, as for a name without a layer, into layer 0.
  core::SceneObjectExtension::SetLayer(node, std::max(0, scene.NameToLayer(kFightLayer)), true);
  Ref<core::IVTRefData> table = node.GetComponent<core::IVTRefData>();
  if (!table) return;
  if (Ref<engine::SceneObject> panel =
          table->GetEngineElementSceneObject(ChildHookFightSimulator::Panel)) {
    // Must follow the call on the whole node: a panel beneath that node would otherwise end up on
    // the fight layer, where the number camera's mask leaves it out.
    core::SceneObjectExtension::SetLayer(*panel, kNumberLayer, true);
  }
  if (Ref<engine::Camera> numbers =
          table->GetEngineElement<engine::Camera>(ChildHookFightSimulator::NumberCamera)) {
    // A mask with a single bit set, so this camera draws the number layer and nothing else.
    numbers->SetCullingMask(1u << static_cast<unsigned>(kNumberLayer));
  }
  engine::Camera* own = ScreenCamera();
  if (own == nullptr) return;
  if (Ref<engine::Camera> battle =
          table->GetEngineElement<engine::Camera>(ChildHookFightSimulator::BattleCamera)) {
    // Depths are taken from the screen's camera each time the layer is set. With the screen at 10
    // the fight gets 11 and the numbers 12, which keeps the order of screen, fight and numbers at
    // whatever depth the screen is opened.
    battle->SetDepth(own->Depth() + 1);
  }
  if (Ref<engine::Camera> numbers =
          table->GetEngineElement<engine::Camera>(ChildHookFightSimulator::NumberCamera)) {
    numbers->SetDepth(own->Depth() + 2);
  }
  SyncNumberCamera();
}

// The numbers and the loot are laid out in the screen's own space: the number camera sees it as
// the screen's camera does, window resizes and the screen's own layout included, only on its own
// layer.
void ChildHookView::SyncNumberCamera() {
  Ref<ChildHookFightSimulator> simulator = FightSimulator();
  Ref<core::IVTRefData> table = simulator ? simulator->RefData() : nullptr;
  engine::Camera* own = table ? ScreenCamera() : nullptr;
  if (own == nullptr) return;
  Ref<engine::Camera> numbers =
      table->GetEngineElement<engine::Camera>(ChildHookFightSimulator::NumberCamera);
  if (!numbers) return;
  engine::Transform& from = own->GetTransform();
  engine::Transform& to = numbers->GetTransform();
  // Only the pose and the projection are copied. The culling mask and the depth come from
  // `SetLayer` and must stay different from those of the screen's camera.
  to.SetPosition(from.Position());
  to.SetRotation(from.Rotation());
  numbers->SetOrthographic(own->Orthographic());
  numbers->SetOrthographicSize(own->OrthographicSize());
  numbers->SetNearClipPlane(own->NearClipPlane());
  numbers->SetFarClipPlane(own->FarClipPlane());
}

void ChildHookView::_OnForceground(bool topViewerIsfullScreen) {
  VTSceneViewer::_OnForceground(topViewerIsfullScreen);
  ShowFight(true);
}

void ChildHookView::_OnBackground(bool topViewerIsfullScreen, int topSceneId) {
  VTSceneViewer::_OnBackground(topViewerIsfullScreen, topSceneId);
  ShowFight(false);
}

// Switches the two cameras only. The simulator gets no call from here, so being in the background
// hides the fight without stopping it.
void ChildHookView::ShowFight(bool shown) {
  Ref<ChildHookFightSimulator> simulator = FightSimulator();
  Ref<core::IVTRefData> table = simulator ? simulator->RefData() : nullptr;
  if (!table) return;
  for (int id : {ChildHookFightSimulator::BattleCamera, ChildHookFightSimulator::NumberCamera}) {
    if (Ref<engine::Camera> camera = table->GetEngineElement<engine::Camera>(id)) {
      camera->SetEnabled(shown);
    }
  }
}

void ChildHookView::_OnStart() {
  VTSceneViewer::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  // The box is found before the fight starts because `OnDropItem` discards loot while `boxNode` is
  // null.
  if (table && table->Exist(Box)) {
    if (engine::Transform* box = table->GetEngineElementTransform(Box))
      boxNode = Ref<engine::Transform>(box);
  }
  if (Ref<ChildHookFightSimulator> simulator = FightSimulator()) {
    Ref<ChildHookView> self(this);
    // Set before `StartSimulate`, so that the first finished attack already has a listener.
    simulator->onDropItem = [self](const glm::dvec3& at) {
      if (self) self->OnDropItem(at);
    };
    simulator->StartSimulate();
  }
}

void ChildHookView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_ChildrenBanditResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  // The first record is kept as it came and later ones are merged into it. Replacing the object
  // instead would leave the windows that were given it with an outdated one.
  if (!childrenKillBandit) {
    childrenKillBandit = reply->ChildrenKillBandit();
  } else if (reply->__isset.childrenKillBandit && reply->ChildrenKillBandit()) {
    UpdateChildrenKillBanditData(*reply->ChildrenKillBandit());
  }
  if (childrenKillBandit) {
    Say(*table, TitleLabel, childrenKillBandit->Dungeon_general_name().Str());
    ShowRewards();
    // Started once, with no delay, because `TickHangUp` draws before it counts and so fills the
    // label at once. The task tick below counts before it draws, so it waits a second first;
    // otherwise a task would lose a second on arrival.
    if (!_tick)
      _tick = core::VTTickHelper::Repeat(Bind(this, &ChildHookView::TickHangUp), 0, 1, this);
    Say(*table, NoteLabel, childrenKillBandit->Additive_description().Str());
    if (childrenKillBandit->__isset.back_icon && table->Exist(BackPicture)) {
      VTRefDataExtension::SetTexture(*table, BackPicture, childrenKillBandit->Back_icon(),
                                     VTRefDataExtension::kTextureUIImage, nullptr, kImagePriority);
    }
  }
  // Has to come before the task merge, which passes this value on to an open dispatch screen when
  // the tasks are refreshed.
  if (reply->__isset.refresResource) childrenTaskInfoRefresResource = reply->RefresResource();
  if (!childrenTaskInfo) {
    childrenTaskInfo = reply->ChildrenTask();
  } else if (reply->__isset.childrenTask && reply->ChildrenTask()) {
    UpdateChildrenTaskInfoData(reply->RespType(), reply->ChildrenTask());
  }
  if (childrenTaskInfo) {
    ShowDispatchItem();
    // Rebuilt from the stored list at each reply, since a merge may have started or ended tasks.
    // Null entries are left out here, so the tick can use its tasks without a check.
    childrenTasks.clear();
    for (const Ptr<ChildrenTask>& task : childrenTaskInfo) {
      if (task && task->State() == TaskRunning) childrenTasks.push_back(task);
    }
    if (!_taskTick)
      _taskTick = core::VTTickHelper::Repeat(Bind(this, &ChildHookView::TickTasks), 1, 1, this);
  }
  if (reply->__isset.itemCondition) itemConditionList = reply->ItemCondition();
}

void ChildHookView::ShowRewards() {
  Ref<core::IVTRefData> table = RefData();
  if (!childrenKillBandit || !table) return;
  // While the cells load, the load's callback builds them from the stored, merged record.
  if (_isLoading) return;
  if (resourcePrefabControl) {
    const List<int32_t> parts = app::ConstDict::Instance()->GetI32List(kHiddenRewardParts);
    // A missing constant gives an empty list, which hides nothing.
    const std::vector<int> hidden =
        parts ? std::vector<int>(parts.Items().begin(), parts.Items().end()) : std::vector<int>();
    return resourcePrefabControl->Build(childrenKillBandit->ItemConditionList(), &hidden);
  }
  if (!table->Exist(RewardMount)) return;
  // Marked before the load, whose callback may run at once when the cells are at hand.
  _isLoading = true;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(RewardMount)),
      [self = Ref<ChildHookView>(this)](const Ref<ui::ResourcePrefabControl>& loaded) {
        if (!self) return;
        self->_isLoading = false;
        if (!loaded) return;
        self->resourcePrefabControl = loaded;
        loaded->StyleItemScale(kRewardScale);
        loaded->ClickCallBack(Unbound<void(Ref<ui::ItemCellView>)>([](Ref<ui::ItemCellView> cell) {
          if (cell)
            resources::DialogMgr::Instance()->SetItemData(
                cell->Response(), resources::ItemDescriptionTip::kComponent, "");
        }));
        // This second call ends in the build branch, as the control is now set and the flag
        // lowered, so it does not load again.
        self->ShowRewards();
      });
}

// The cap is not merged: the first record's `allSecond` holds for the life of the screen.
void ChildHookView::UpdateChildrenKillBanditData(const ChildrenKillBandit& from) {
  ChildrenKillBandit& into = *childrenKillBandit;
  // The id is copied unconditionally, while the fields below are copied only when the reply marks
  // them as set. A reply with nothing but `hangUpSecond` thus moves the clock and leaves name,
  // rewards and pictures as they were.
  into.SetDungeon_general_id(from.Dungeon_general_id());
  if (from.__isset.dungeon_general_name) into.SetDungeon_general_name(from.Dungeon_general_name());
  if (from.__isset.leader_icon) into.SetLeader_icon(from.Leader_icon());
  if (from.__isset.leader_name) into.SetLeader_name(from.Leader_name());
  if (from.__isset.required_level) into.SetRequired_level(from.Required_level());
  if (from.__isset.hangUpSecond) into.SetHangUpSecond(from.HangUpSecond());
  if (from.__isset.additive_description) into.SetAdditive_description(from.Additive_description());
  if (from.__isset.fastKillNum) into.SetFastKillNum(from.FastKillNum());
  if (from.__isset.fastKillState) into.SetFastKillState(from.FastKillState());
  if (from.__isset.itemConditionList) into.SetItemConditionList(from.ItemConditionList());
  if (from.__isset.leaderItemConditionList) {
    into.SetLeaderItemConditionList(from.LeaderItemConditionList());
  }
  if (from.__isset.killResource) into.SetKillResource(from.KillResource());
  if (from.__isset.fastResource) into.SetFastResource(from.FastResource());
  if (from.__isset.back_icon) into.SetBack_icon(from.Back_icon());
  auto scenes = resources::SceneMgr::Instance();
  // Challenge windows that are open now are given the merged record again so that they redraw.
  if (auto leader = scenes->Get<ChildHookChallengeView>(ChildHookChallengeView::kSceneId)) {
    leader->Init(childrenKillBandit);
  }
  if (auto quick = scenes->Get<ChildHookQuikChallengeView>(ChildHookQuikChallengeView::kSceneId)) {
    quick->Init(childrenKillBandit);
  }
}

// Copies the fields marked as set into the stored object, so rows and lists holding it need no new
// pointer. The id is the key the caller matched on and is not copied.
void ChildHookView::UpdateChildTaskData(ChildrenTask& stored, const ChildrenTask& received) {
  if (received.__isset.task_name) stored.SetTask_name(received.Task_name());
  if (received.__isset.itemCondition) stored.SetItemCondition(received.ItemCondition());
  if (received.__isset.consumeCondition) stored.SetConsumeCondition(received.ConsumeCondition());
  if (received.__isset.consume_sencond) stored.SetConsume_sencond(received.Consume_sencond());
  if (received.__isset.state) stored.SetState(received.State());
  if (received.__isset.button) stored.SetButton(received.Button());
  if (received.__isset.trait) stored.SetTrait(received.Trait());
}

void ChildHookView::UpdateChildrenTaskInfoData(int8_t respType,
                                               const List<Ptr<ChildrenTask>>& tasks) {
  auto dispatch =
      resources::SceneMgr::Instance()->Get<ChildHookDispatchView>(kChildHookDispatchScene);
  if (respType == RefreshTasks) {
    // A refresh replaces the tasks on offer and keeps those already taken. With task 1 running and
    // 2 and 3 new, a refresh bringing 4 and 5 leaves 1, 4 and 5.
    std::erase_if(childrenTaskInfo.Items(),
                  [](const Ptr<ChildrenTask>& task) { return !task || task->State() == TaskNew; });
    for (const Ptr<ChildrenTask>& task : tasks) childrenTaskInfo.Add(task);
    if (dispatch) {
      dispatch->Init(childrenTaskInfo, false);
      dispatch->SetConsumable(childrenTaskInfoRefresResource);
      dispatch->CloseTaskDetail();
    }
    return;
  }
  // Newcomers are collected apart and appended after the loop, so each received task is matched
  // only against those stored before this reply.
  std::vector<Ptr<ChildrenTask>> added;
  for (const Ptr<ChildrenTask>& task : tasks) {
    if (!task) continue;
    bool found = false;
    for (const Ptr<ChildrenTask>& stored : childrenTaskInfo) {
      if (stored && stored->Task_id() == task->Task_id()) {
        UpdateChildTaskData(*stored, *task);
        found = true;
      }
    }
    if (!found) added.push_back(task);
  }
  for (const Ptr<ChildrenTask>& task : added) childrenTaskInfo.Add(task);
  if (!dispatch) return;
  // An open dispatch screen is redrawn to suit the request that was answered. Other reply types
  // change the stored data and leave that screen alone.
  switch (respType) {
    case FinishTask: return dispatch->Init(childrenTaskInfo, true);
    case DispatchChildren: return dispatch->Init(childrenTaskInfo, false);
    case TaskAction: dispatch->Init(childrenTaskInfo, false); return dispatch->RefresRightPanel();
    default: break;
  }
}

// Taken by value on purpose: a reference to an element of one of the lists would no longer name
// this task after the first erase. Removing it from the running list too stops its countdown.
void ChildHookView::DropTask(Ptr<ChildrenTask> task) {
  if (!childrenTaskInfo) return;
  std::erase(childrenTaskInfo.Items(), task);
  std::erase(childrenTasks, task);
  ShowDispatchItem();
}

void ChildHookView::ShowDispatchItem() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !childrenTaskInfo) return;
  // A separate list, so the sort below leaves the order of the stored tasks untouched.
  List<Ptr<ChildrenTask>> strip = List<Ptr<ChildrenTask>>::Make();
  for (const Ptr<ChildrenTask>& task : childrenTaskInfo) {
    if (task && task->State() != TaskNew && task->State() != TaskDone) strip.Add(task);
  }
  // Orders by state, then by longest time left, then by id. Two running tasks with 300 and 900
  // seconds left show the 900 first; with equal times the lower id leads. The id matters because
  // `std::sort` does not keep equal entries in place, and rows could swap at a refresh.
  std::sort(strip.Items().begin(), strip.Items().end(),
            [](const Ptr<ChildrenTask>& a, const Ptr<ChildrenTask>& b) {
              if (a->State() != b->State()) return a->State() < b->State();
              if (a->Consume_sencond() != b->Consume_sencond()) {
                return a->Consume_sencond() > b->Consume_sencond();
              }
              return a->Task_id() < b->Task_id();
            });
  Visible(*table, StripGroup, !strip.Empty());
  VTRefDataExtension::UpdateListRef<ChildHookDispatchItem, Ptr<ChildrenTask>>(
      *this, StripParent, StripTemplate, childHookDispatchItems, strip,
      [this](ChildHookDispatchItem& item, const Ptr<ChildrenTask>& task) {
        // A click on any row acts as the dispatch key does and opens the dispatch screen.
        item.OnClickItem = Bind(this, [this] { _OnFunction(DispatchKey); });
        item.Init(task);
      },
      nullptr, nullptr, true);
}

// A cap of 0 shows an empty bar, never a division by nothing.
void ChildHookView::TickHangUp() {
  Ref<core::IVTRefData> table = RefData();
  if (!childrenKillBandit || !table) return;
  ChildrenKillBandit& bandit = *childrenKillBandit;
  const int32_t cap = std::max(bandit.AllSecond(), 0);
  // The last line of this method stores one second more than was drawn, so the value is cut back
  // here. With a cap of 100, the tick draws 100 and stores 101, and the next one cuts it to 100
  // again.
  if (bandit.HangUpSecond() >= cap) bandit.SetHangUpSecond(cap);
  const int32_t seconds = bandit.HangUpSecond();
  const int32_t second = table->GetElement<int32_t>(SecondStageAfter);
  const int32_t third = table->GetElement<int32_t>(ThirdStageAfter);
  // Both limits are exclusive. With limits of 3600 and 7200, 3600 seconds still show the first
  // sprite, 3601 the second and 7201 the third.
  const int id = seconds > third    ? table->GetElement<int32_t>(ThirdStageSprite)
                 : seconds > second ? table->GetElement<int32_t>(SecondStageSprite)
                                    : table->GetElement<int32_t>(FirstStageSprite);
  // The sprite and the last-stage group are touched only when the picture changes, not at each
  // tick.
  if (id != imgId) {
    imgId = id;
    if (table->Exist(Box)) VTRefDataExtension::SetSpriteName(*table, Box, id);
    Visible(*table, LastStageGroup, seconds > third);
  }
  Say(*table, HangUpLabel, app::Utils::GetTimeHHMMSS(seconds, true, 1, true));
  if (table->Exist(HangUpBar)) {
    VTRefDataExtension::SetSliderValue(
        *table, HangUpBar, cap > 0 ? static_cast<float>(seconds) / static_cast<float>(cap) : 0.0f);
  }
  bandit.SetHangUpSecond(seconds + 1);
}

void ChildHookView::TickTasks() {
  if (childrenTasks.empty()) return;
  std::vector<Ptr<ChildrenTask>> cullTasks;
  auto dispatch =
      resources::SceneMgr::Instance()->Get<ChildHookDispatchView>(kChildHookDispatchScene);
  // A copy: a time-up refresh of the dispatch may change the list.
  const std::vector<Ptr<ChildrenTask>> ticking = childrenTasks;
  for (const Ptr<ChildrenTask>& task : ticking) {
    // The task object is shared with the stored list and the rows, so this one write is what they
    // all show.
    task->SetConsume_sencond(task->Consume_sencond() - 1);
    // A task with 1 second left drops to 0 and is over in this same tick, so its row changes from
    // the countdown straight to the time-up text.
    if (task->Consume_sencond() < 1) {
      task->SetState(TaskTimeUp);
      task->SetConsumeCondition(nullptr);
      cullTasks.push_back(task);
    }
    // Rows are found by comparing pointers, which works because they were given the stored task
    // objects themselves.
    for (const Ref<ChildHookDispatchItem>& item : childHookDispatchItems) {
      if (item && item->Resp == task) item->UpdateTime();
    }
    if (dispatch) dispatch->UpdateItemTime(task);
  }
  std::erase_if(childrenTasks, [&](const Ptr<ChildrenTask>& task) {
    return std::find(cullTasks.begin(), cullTasks.end(), task) != cullTasks.end();
  });
}

void ChildHookView::OnDropItem(const glm::dvec3& position) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !boxNode) return;
  const List<int32_t> sprites = app::ConstDict::Instance()->GetI32List(kLootSprites);
  if (!sprites || sprites.Empty()) return;
  const float r = app::Utils::GetRandF(0.05f, 0.15f);
  const float angle = app::Utils::GetRandF(0, glm::two_pi<float>());
  // The square root spreads the starts evenly over a disc of radius `r`; without it they would
  // crowd at the centre. A draw of 0.25 gives length 0.5, and the inner half of the radius does
  // hold a quarter of the area.
  const float length = std::sqrt(app::Utils::GetRandF(0, 1));
  glm::dvec3 start = position;
  start.x += r * length * std::cos(angle);
  start.y += r * length * std::sin(angle);
  const int32_t id = sprites[app::Utils::GetRand(0, sprites.Count() - 1)];
  Ref<engine::SceneObject> sprite;
  // Sprites whose flight is over are used first; a new one is made only when the pool is empty.
  if (!uISprites.empty()) {
    sprite = uISprites.back();
    uISprites.pop_back();
  } else if (table->Exist(LootTemplate) && table->Exist(LootParent)) {
    sprite = VTRefDataBaseExtension::Instantiate(
        *table, table->GetEngineElementTransform(LootParent), LootTemplate);
  }
  if (!sprite) return;
  sprite->SetActive(true);
  sprite->GetTransform().SetPosition(start);
  if (Ref<ui::UISprite> picture = sprite->GetComponent<ui::UISprite>()) {
    picture->SetSpriteName(std::to_string(id));
    // A pooled sprite comes back faded to 0, so it would fly unseen without this.
    picture->SetAlpha(1);
  }
  flights_.push_back(Flight{sprite, start, 0, false});
}

// Moves one flight by a frame, first towards the box and then through its fade. The caller must
// have checked that the sprite and `boxNode` exist.
void ChildHookView::Fly(Flight& flight, float delta) {
  flight.elapsed += delta;
  engine::Transform& at = flight.sprite->GetTransform();
  Ref<ui::UISprite> picture = flight.sprite->GetComponent<ui::UISprite>();
  if (!flight.arrived) {
    const float t = std::min(flight.elapsed / kLootSeconds, 1.0f);
    const double eased = static_cast<double>(t * t);
    // Squaring the time makes the loot start slowly and speed up: halfway through its time it has
    // covered a quarter of the way. The box's position is read each frame, so a box that moves is
    // still met.
    at.SetPosition(flight.from + (boxNode->Position() - flight.from) * eased);
    // At 0.075 seconds the sprite stands at 90 degrees; at 0.15 it is back at 0.
    const float turn = std::fmod(flight.elapsed, kTurnSeconds) / kTurnSeconds * 180.0f;
    at.SetLocalEulerAngles(glm::dvec3(0, 0, turn));
    if (t < 1.0f) return;
    flight.arrived = true;
    // From here on the same counter measures the fade, so it has to start again from 0.
    flight.elapsed = 0;
    if (Ref<core::IVTRefData> table = RefData()) {
      if (table->Exist(Box)) VTRefDataExtension::StartTween(*table, Box, true, true);
    }
    return;
  }
  if (picture) picture->SetAlpha(std::max(0.0f, 1.0f - flight.elapsed / kFadeSeconds));
}

void ChildHookView::Update() {
  // Comes before the early return because the camera must follow the screen even when no loot is
  // flying.
  SyncNumberCamera();
  if (flights_.empty()) return;
  const float delta = static_cast<float>(Scene().GetTime().DeltaTime());
  for (Flight& flight : flights_) {
    if (flight.sprite && boxNode) Fly(flight, delta);
  }
  // A flight ends when its fade is over, or early when its sprite or the box is gone; only a
  // sprite that still exists goes to the pool. `std::erase_if` tests each flight once, so none is
  // pooled twice.
  std::erase_if(flights_, [this](const Flight& flight) {
    if (flight.sprite && boxNode && !(flight.arrived && flight.elapsed >= kFadeSeconds)) {
      return false;
    }
    if (flight.sprite) uISprites.push_back(flight.sprite);
    return true;
  });
}

void ChildHookView::_OnFunction(int keyEvent) {
  Ref<ChildHookView> self(this);
  auto scenes = resources::SceneMgr::Instance();
  switch (keyEvent) {
    case CloseKey: return OnBack();
    case LeaderKey:
      return scenes->LoadAsync(ChildHookChallengeView::kSceneId,
                               Bind(this, [this](Ref<ui::IVTSceneViewer> screen) {
                                 auto window = RefCast<ChildHookChallengeView>(screen);
                                 Ref<core::IVTRefData> table = RefData();
                                 if (!window || !table) return;
                                 // The title stays hidden while the leader window is open. The
                                 // window's close callback shows it again and fetches the table
                                 // anew, as the screen's parts may be gone by then.
                                 Visible(*table, TitleLabel, false);
                                 window->Init(childrenKillBandit);
                                 window->OnCloseProcess = Bind(this, [this] {
                                   if (Ref<core::IVTRefData> parts = RefData()) {
                                     Visible(*parts, TitleLabel, true);
                                   }
                                 });
                               }));
    case QuickKey:
      return scenes->LoadAsync(ChildHookQuikChallengeView::kSceneId,
                               Bind(this, [this](Ref<ui::IVTSceneViewer> screen) {
                                 if (auto window = RefCast<ChildHookQuikChallengeView>(screen)) {
                                   window->Init(childrenKillBandit);
                                 }
                               }));
    case DispatchKey:
      // A static member, set before the load begins, so the dispatch screen can already read it
      // while it starts up.
      ChildHookDispatchView::ItemConditionList = itemConditionList;
      return scenes->LoadAsync(kChildHookDispatchScene,
                               Bind(this, [this](Ref<ui::IVTSceneViewer> screen) {
                                 auto dispatch = RefCast<ChildHookDispatchView>(screen);
                                 if (!dispatch) return;
                                 // Ties deletion on the dispatch screen to `DropTask`, which keeps
                                 // the stored list and the strip in step with it.
                                 dispatch->OnDeleteItem = Bind(this, &ChildHookView::DropTask);
                                 dispatch->Init(childrenTaskInfo, false);
                                 dispatch->SetConsumable(childrenTaskInfoRefresResource);
                               }));
    case HangUpRequestKey: return SendBandit(HangUpKey);
    default: break;
  }
}

void ChildHookView::Describe(engine::ComponentRegistry& registry) {
  // Registers the row type along with the screen, so one call covers both.
  ChildHookDispatchItem::Describe(registry);
  registry.Register<ChildHookView>(ui::DescribeScreen<ChildHookView>);
}

}  // namespace vt::family
