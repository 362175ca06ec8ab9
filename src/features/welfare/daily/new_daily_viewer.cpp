/*
 * Runs the daily screen with its quest and activity tabs, where `currentKeyCode` decides which
 * incoming data is used. The activity tab asks the server and draws when an answer is bound, while
 * the quest tab is built at once from `TaskManager`. Later quest changes go through a queue and
 * are played one by one: `UpdateItem` adds, `ServeQueue` starts the next, and `EndChange` must
 * follow each so that the queue moves on. Claims on activity rows start a delayed refresh, of
 * which at most one is pending.
 */
#include "features/welfare/daily/new_daily_viewer.h"

#include <algorithm>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/daily/daily_rows.h"
#include "net/request_factory.h"
#include "state/task_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::welfare {
namespace {

using core::EUpdateType;
using core::VTRefDataBaseExtension;
using messages::ActiveAwardResponse;
using messages::ActiveMsgResponse;
using messages::QuestResponse;
using ui::VTRefDataExtension;
constexpr int kLeavingSteps[] = {1, 2};

// Plays the row's timeline `id` from the row's own place: the position steps of its first two
// step groups move by the row's local position. False when the row has no such timeline.
template <class Row>
bool PlayFromRow(Row& row, int id, bool reset, Callback<void()> done) {
  Ref<core::IVTRefData> table = row.RefData();
  // A row without this timeline is an ordinary case: the caller gets false and `done` is not run
  // from here.
  Ref<ui::nTweenGroup> timeline =
      table && table->Exist(id) ? table->GetEngineElement<ui::nTweenGroup>(id) : nullptr;
  if (!timeline) return false;
  // The start position has to be placed before the timeline starts, or the row would move from the
  // place stored in the timeline instead of its own.
  timeline->PlaceFrom(glm::vec3(row.Object().GetTransform().LocalPosition()),
                      {kLeavingSteps[0], kLeavingSteps[1]});
  return ui::nTweenGroup::StartAnimation(timeline, false, reset, std::move(done));
}

template <class Row>
auto RecordOf(engine::Transform& t) {
  // Gives the sort functions a null record when the object has no such row or the row has no
  // record, so they need just one test for both.
  Ref<Row> row = t.Object().GetComponent<Row>();
  return row ? row->VTThriftData() : nullptr;
}

void ResetScroll(core::IVTRefData& table, int id) {
  if (Ref<ui::UIScrollView> scroll = table.GetEngineElement<ui::UIScrollView>(id)) {
    scroll->ResetPosition();
  }
}

}  // namespace

void NewDailyViewer::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The current quests come at once to UpdateItemList, which leaves them to the quest tab.
  state::TaskManager::Instance()->Register(
      static_cast<core::IUpdateListener<QuestResponse, int32_t>*>(this), true);
}

void NewDailyViewer::_OnDestroy() {
  VTSceneViewer::_OnDestroy();
  // A refresh still waiting is cancelled, as its request would serve a screen that is gone.
  if (pendingRefresh_) pendingRefresh_->Dispose();
  // The manager can be gone before the screen, so its existence is checked before `Instance` is
  // used.
  if (state::TaskManager::HasInstance()) {
    state::TaskManager::Instance()->Unregister(
        static_cast<core::IUpdateListener<QuestResponse, int32_t>*>(this));
  }
}

// A given tab id is switched to directly. `kAnyShownTab` instead takes the first tab that exists
// and is visible, with activities tried before quests; if neither is, nothing happens.
void NewDailyViewer::HandleGotoExtraEvent(int extraId) {
  if (extraId != kAnyShownTab) return OnSwitch(extraId);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int tab : {ActivityTab, QuestTab}) {
    if (table->Exist(tab) && VTRefDataBaseExtension::GetVisible(*table, tab, true)) {
      return OnSwitch(tab);
    }
  }
}

// Waits `kSwitchSeconds` before acting, so the table and the tab are looked up when the delay is
// over, not when the call is made.
void NewDailyViewer::OnSwitch(int tab) {
  core::VTTickHelper::Waitfor(
      Bind(this,
           [this, tab] {
             Ref<core::IVTRefData> table = RefData();
             if (!table || !table->Exist(tab)) return;
             // The tab shows itself chosen, as a click on it would.
             if (auto toggle = table->GetEngineElement<ui::UIToggle>(tab)) {
               toggle->Set(true, false);
             }
             if (auto trigger = table->GetEngineElement<ui::VTUIEventTrigger>(tab)) {
               // Setting the toggle changes how the tab looks; the trigger's handlers are run as a
               // separate step to get the effect of the click.
               trigger->HandleTriggers(true, false);
             }
           }),
      kSwitchSeconds, this);
}

void NewDailyViewer::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  // These keys go to the tab switch. The claim-all key is tested apart because it leaves the
  // current tab as it is.
  if (keyEvent == Quests || keyEvent == Activities) return OnFunction(keyEvent);
  if (keyEvent == ClaimAllKey) return OnClickOneKey();
}

void NewDailyViewer::OnFunction(int keyCode) {
  // Touching the tab already open neither asks the server again nor rebuilds the list.
  if (keyCode == currentKeyCode) return;
  // Must be set before the branches below: `ShowQuests` returns unless quests are current, and
  // `_OnInit` drops an activity answer unless activities are.
  currentKeyCode = keyCode;
  if (keyCode == Activities) {
    // The activity area is not shown yet. `ShowActivities` swaps the areas once the answer is
    // there, so the quests stay in view until then.
    return net::RequestFactory::SendActiveDegreeRequest(DailyTexts::AskActivities, 0);
  }
  if (keyCode == Quests) ShowQuests();
}

void NewDailyViewer::OnClickOneKey() {
  net::RequestFactory::SendActiveDegreeRequest(DailyTexts::ClaimAll, 0);
}

// Starts the waiting time over on each claim. Two claims in quick succession thus lead to one
// request, `kRefreshSeconds` after the second.
void NewDailyViewer::DelayInvoke() {
  if (pendingRefresh_) pendingRefresh_->Dispose();
  pendingRefresh_ =
      core::VTTickHelper::Waitfor(Bind(this, &NewDailyViewer::DelayRequest), kRefreshSeconds, this);
}

void NewDailyViewer::DelayRequest() {
  // Cleared first because this timer has fired: `DelayInvoke` and `_OnDestroy` dispose of whatever
  // the handle still holds.
  pendingRefresh_ = nullptr;
  net::RequestFactory::SendActiveDegreeRequest(DailyTexts::AskActivities, 0);
}

void NewDailyViewer::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::ActiveDegreeResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // An answer that comes after the player has moved to the quest tab is dropped here, or it would
  // bring the activity area back over the quests.
  if (!answer || !table || currentKeyCode != Activities) return;
  ShowActivities(*answer);
  // Without this field in the answer the label keeps its earlier text.
  if (answer->__isset.todayWelfare) {
    VTRefDataExtension::SetText(*table, TodayWelfareLabel, answer->TodayWelfare().Str());
  }
}

void NewDailyViewer::ShowActivities(const messages::ActiveDegreeResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  VTRefDataBaseExtension::SetVisible(*table, QuestArea, false);
  VTRefDataBaseExtension::SetVisible(*table, ActivityArea, true);
  // An answer may carry the whole list, a single changed activity, or both. Without the list the
  // existing rows stay and only the changed one is bound again below.
  if (answer.__isset.activeMsgResponseList) {
    VTRefDataExtension::UpdateListRef<DialyViewItem, Ptr<ActiveMsgResponse>>(
        *this, ActivityGrid, ActivityTemplate, dialys, answer.ActiveMsgResponseList(),
        [this](DialyViewItem& row, const Ptr<ActiveMsgResponse>& activity) {
          // The callback is attached before the record, so the row has it from its first drawing
          // on.
          row.OnTapButton = Bind(this, &NewDailyViewer::DelayInvoke);
          row.SetVTThriftData(activity);
        },
        nullptr, nullptr, true);
  }
  // A row that has just been done plays its animation; the order waits for the next answer.
  if (!ShowChangedActivity(answer)) SortActivities();
  ShowBoxes(answer);
}

// Returns true only when the changed activity was found in the list and is now done. A change to
// another state is drawn but gives false, so the caller sorts right away.
bool NewDailyViewer::ShowChangedActivity(const messages::ActiveDegreeResponse& answer) {
  if (!answer.__isset.activeMsgResponse || !answer.ActiveMsgResponse()) return false;
  const Ptr<ActiveMsgResponse>& changed = answer.ActiveMsgResponse();
  for (const Ref<DialyViewItem>& row : dialys) {
    if (!row || !row->VTThriftData() || row->VTThriftData()->Active_id() != changed->Active_id()) {
      continue;
    }
    // Binding redraws the row in its new state first, and the animation then plays on that look.
    row->SetVTThriftData(changed);
    if (changed->State() != DialyViewItem::Done) return false;
    PlayFromRow(*row, DialyViewItem::TurnedDoneAnimation, false, Bind(this, [this] {
      if (Ref<core::IVTRefData> table = RefData()) {
        VTRefDataExtension::Reposition(*table, ActivityGrid);
      }
    }));
    return true;
  }
  return false;
}

void NewDailyViewer::SortActivities() {
  Ref<core::IVTRefData> table = RefData();
  // Claimable first, then those still to do, the done ones last; equal ones by id.
  VTRefDataExtension::SetCustomSort(
      *table, ActivityGrid,
      Unbound<int(engine::Transform&, engine::Transform&)>(
          [](engine::Transform& a, engine::Transform& b) {
            auto left = RecordOf<DialyViewItem>(a);
            auto right = RecordOf<DialyViewItem>(b);
            // A row without a record goes behind those with one: if just the left is missing the
            // result is 1, if just the right is, -1, and if both are, 0.
            if (!left || !right) return static_cast<int>(!left) - static_cast<int>(!right);
            // The raw states 0, 1 and 2 would put done rows between the other two. Mapping `Done`
            // to -1 gives claimable 2, to do 0 and done -1, which are then sorted from high to
            // low.
            auto key = [](const ActiveMsgResponse& r) {
              return r.State() == DialyViewItem::Done ? -1 : r.State();
            };
            if (key(*left) != key(*right)) return key(*left) > key(*right) ? -1 : 1;
            // The id settles equal states, so rows keep a stable order from one answer to the
            // next.
            if (left->Active_id() == right->Active_id()) return 0;
            return left->Active_id() < right->Active_id() ? -1 : 1;
          }));
  // The sort function takes effect through this layout, so it must be set beforehand. The scroll
  // goes back to its start afterwards, since the rows may have changed places.
  VTRefDataExtension::Reposition(*table, ActivityGrid);
  ResetScroll(*table, ActivityScroll);
}

void NewDailyViewer::ShowBoxes(const messages::ActiveDegreeResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  // The boxes are fixed parts of the screen, so they are collected once and reused for later
  // answers.
  if (dialyAwards.empty()) dialyAwards = table->GetElementList<DailyAwardBoxItem>();
  const List<Ptr<ActiveAwardResponse>>& boxes = answer.ActiveAwardList();
  if (answer.__isset.activeAwardList && boxes) {
    const int degree = answer.Active_degree();
    int top = 0;
    bool claimable = false;
    // Boxes and records are paired by position and the shorter list sets the end: four records for
    // three boxes leave the fourth record unshown.
    for (int i = 0; i < boxes.Count() && i < static_cast<int>(dialyAwards.size()); ++i) {
      const Ptr<ActiveAwardResponse>& box = boxes[i];
      if (!box || !dialyAwards[static_cast<size_t>(i)]) continue;
      // Has to come before the record, because the box compares `degree` with its requirement as
      // it draws.
      dialyAwards[static_cast<size_t>(i)]->degree = degree;
      dialyAwards[static_cast<size_t>(i)]->SetVTThriftData(box);
      // Ends as the requirement of the last box filled, which serves as the full length of the
      // bar.
      top = box->Required_active();
      // One box that is reached and not yet claimed is enough to enable the claim-all button.
      claimable = claimable || (degree >= box->Required_active() && !box->Had_got());
    }
    VTRefDataExtension::SetEventTrigger(
        *table, ClaimAllButton,
        claimable ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
    // A `top` of 0 would divide by zero, so the bar is left alone. With 60 points and a last box
    // at 100 the bar stands at 0.6 and the label reads "60"; at 0 points the label is hidden.
    if (top != 0 && answer.__isset.active_degree) {
      VTRefDataExtension::SetSliderValue(*table, PointsBar,
                                         static_cast<float>(degree) / static_cast<float>(top));
      VTRefDataBaseExtension::SetVisible(*table, PointsLabel, degree >= 1);
      if (degree >= 1) VTRefDataExtension::SetText(*table, PointsLabel, std::to_string(degree));
    }
  }
  // A single changed box can come with or without the list. It is matched by id, not position, and
  // is bound after the list so that its state is the one that stays.
  if (!answer.__isset.ActiveAwardResponse || !answer.ActiveAwardResponse()) return;
  const Ptr<ActiveAwardResponse>& changed = answer.ActiveAwardResponse();
  for (const Ref<DailyAwardBoxItem>& box : dialyAwards) {
    if (box && box->VTThriftData() && box->VTThriftData()->Id() == changed->Id()) {
      return box->SetVTThriftData(changed);
    }
  }
}

void NewDailyViewer::ShowQuests() {
  if (currentKeyCode != Quests) return;
  isUpdateTask = false;
  // Waiting changes can be dropped, since the rows are built anew from the manager's current
  // values. Playing them afterwards could add a quest a second time.
  updateQueue.clear();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, ActivityArea, false);
  VTRefDataBaseExtension::SetVisible(*table, QuestArea, true);
  VTRefDataExtension::UpdateListRef<TaskListItem, Ptr<QuestResponse>>(
      *this, QuestGrid, QuestTemplate, tasks, state::TaskManager::Instance()->Values(),
      [](TaskListItem& row, const Ptr<QuestResponse>& quest) { row.SetVTThriftData(quest); });
  // Quests ready to claim first, then by id.
  VTRefDataExtension::SetCustomSort(
      *table, QuestGrid,
      Unbound<int(engine::Transform&, engine::Transform&)>(
          [](engine::Transform& a, engine::Transform& b) {
            auto left = RecordOf<TaskListItem>(a);
            auto right = RecordOf<TaskListItem>(b);
            // Rows without a record go last, as in the activity list.
            if (!left || !right) return static_cast<int>(!left) - static_cast<int>(!right);
            if (left->QuestState() != right->QuestState()) {
              return left->QuestState() > right->QuestState() ? -1 : 1;
            }
            if (left->QuestID() == right->QuestID()) return 0;
            return left->QuestID() < right->QuestID() ? -1 : 1;
          }));
  VTRefDataExtension::Reposition(*table, QuestGrid);
  ResetScroll(*table, QuestScroll);
}

void NewDailyViewer::UpdateItem(const Ptr<QuestResponse>& item, int32_t key, EUpdateType type) {
  // Changes that come while another tab is open need no place in the queue, because `ShowQuests`
  // reads the full set when the quest tab opens.
  if (currentKeyCode != Quests) return;
  updateQueue.push_back({item, key, type});
  ServeQueue();
}

void NewDailyViewer::UpdateItemList(const Map<int32_t, Ptr<QuestResponse>>&) {}

// Plays one change at a time, so a row's removal animation can finish before the next change moves
// the list.
void NewDailyViewer::ServeQueue() {
  if (updateQueue.empty()) {
    isUpdateTask = false;
    return;
  }
  if (currentKeyCode != Quests || isUpdateTask) return;
  // Flag, copy and removal from the queue all come before the change is played. Adds and updates
  // end inside `PlayChange` and call back into this method, which must then find the next entry in
  // front and not the same one.
  isUpdateTask = true;
  TaskUpdateAction change = std::move(updateQueue.front());
  updateQueue.pop_front();
  PlayChange(change);
}

// Each path through here has to reach `EndChange` once, at once or after the animation; a path
// that missed it would hold up the changes behind it.
void NewDailyViewer::PlayChange(const TaskUpdateAction& change) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return EndChange();
  if (change.type == EUpdateType::Add) {
    Ref<TaskListItem> row =
        VTRefDataBaseExtension::Instantiate<TaskListItem>(*table, QuestGrid, QuestTemplate);
    if (row) {
      row->SetVTThriftData(change.item);
      // The new row must join `tasks`, or a later update or removal of this quest would not find
      // it.
      tasks.push_back(row);
    }
    VTRefDataExtension::RepositionAll(*table, QuestGrid, false);
    return EndChange();
  }
  auto found = std::find_if(tasks.begin(), tasks.end(), [&](const Ref<TaskListItem>& row) {
    return row && row->VTThriftData() && row->VTThriftData()->QuestID() == change.key;
  });
  // A change of a quest the list does not show ends at once, so the ones after it still play.
  if (found == tasks.end()) return EndChange();
  // A copy of the reference, because the iterator is no longer valid after the `erase` below while
  // the row is still needed for its animation.
  Ref<TaskListItem> row = *found;
  if (change.type == EUpdateType::Update) {
    // Redraws the row where it stands, without a new layout.
    row->SetVTThriftData(change.item);
    return EndChange();
  }
  // Taken out of the list before the animation, so a search by quest id no longer meets a row on
  // its way out.
  tasks.erase(found);
  auto leave = Bind(this, [this, row] {
    // The row is switched off before the layout, so that the others can close the gap it leaves.
    if (row) row->Object().SetActive(false);
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataExtension::RepositionAll(*table, QuestGrid, false);
    }
    EndChange();
  });
  // Without a timeline the closing steps run right away, so the row still disappears and the queue
  // goes on.
  if (!PlayFromRow(*row, TaskListItem::RemovalAnimation, true, leave)) leave();
}

void NewDailyViewer::EndChange() {
  // Cleared before `ServeQueue`, which would otherwise return at once. With an add, an update and
  // a removal waiting, the first two end at once and lead straight to the removal, which holds the
  // queue until its animation is over.
  isUpdateTask = false;
  ServeQueue();
}

void NewDailyViewer::Describe(engine::ComponentRegistry& registry) {
  // The three row types are registered with the screen, whose lists and boxes are made of them.
  DialyViewItem::Describe(registry);
  DailyAwardBoxItem::Describe(registry);
  TaskListItem::Describe(registry);
  registry.Register<NewDailyViewer>([](engine::ComponentDescriber<NewDailyViewer>& d) {
    ui::DescribeScreen(d);
    d.Method("OnClickOneKey", &NewDailyViewer::OnClickOneKey);
  });
}

}  // namespace vt::welfare
