/*
 * Lists the children's tasks and lets the player send children on one. A row's tap stores the task
 * in openTask and asks the server for its detail; the answer comes in through _OnInit and fills a
 * panel with task slots and a grid of free children. A tap on a child raises an event carrying the
 * child and the parent of its cell, from which the screen decides which way to move it. Dispatch
 * then sends the children in the slots. A one-key selection makes the same moves from a list the
 * server suggests.
 */
#include "features/family/hangup/child_hook_dispatch_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::family {
namespace {

using core::VTRefDataBaseExtension;
using messages::ChildrenTask;
using messages::VTQ_ChildrenBanditResponse;
using messages::VTQ_GeneralResponse;
using Ext = ui::VTRefDataExtension;
namespace GameEventConst = app::GameEventConst;

// A null list holds nothing, so a one-key selection without a suggestion empties the slots and
// fills none.
bool Holds(const List<int32_t>& ids, int32_t id) {
  if (!ids) return false;
  for (int32_t kept : ids) {
    if (kept == id) return true;
  }
  return false;
}

}  // namespace

// Static, so it is shared by all instances of the screen: destroying one clears the list for the
// others too.
List<Ptr<messages::VTQ_ResourceResponse>> ChildHookDispatchView::ItemConditionList;

// A children cell. -------------------------------------------------------------------------

void ChildHookChildItem::Init(const Ptr<VTQ_GeneralResponse>& general) {
  general_ = general;
  if (!general) return ResetData();
  if (IconItem) {
    IconItem->Object().SetActive(true);
    IconItem->SetGeneral(general, false);
    return;
  }
  if (loading_) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parent = table ? table->GetEngineElementTransform(IconParent) : nullptr;
  if (!parent) return;
  loading_ = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::VTGeneralIconItem>(
      *table, parent, kIconComponent, Ext::kUIComponentResType,
      Bind(this, &ChildHookChildItem::OnIconLoaded));
}

void ChildHookChildItem::OnIconLoaded(Ref<ui::VTGeneralIconItem> icon) {
  loading_ = false;
  if (!icon) return;
  // Emptied while the icon was on its way: it goes straight back.
  if (!general_) return icon->PoolPush();
  IconItem = icon;
  icon->GetTransform().SetLocalScale(glm::dvec3(kIconScale, kIconScale, 1));
  icon->SetGeneral(general_, false);
  icon->SetClickEvent(Bind(this, &ChildHookChildItem::OnIconClick));
}

// The cell does not move itself. It sends the child and its own parent, either the free grid or
// the slot parent, and MoveChild tells the two sides apart by that parent.
void ChildHookChildItem::OnIconClick(Ref<ui::VTGeneralAbstractItem> icon) {
  (void)icon;
  if (!general_) return;
  engine::Transform* parent = GetTransform().Parent();
  app::GameEventManager::Instance()->Dispatch(
      GameEventConst::CHILD_HOOK_TASK, app::MakeInput(general_, Ref<engine::Transform>(parent)));
}

// Acts like a tap, but only once the icon is there: a cell whose icon is still loading is passed
// over.
void ChildHookChildItem::OneKeyClick() {
  if (IconItem && general_) OnIconClick(IconItem);
}

// The child is dropped first, so an icon still loading goes back to the pool on arrival. IconItem
// is cleared before the push, so the cell no longer refers to an icon the pool has taken back.
void ChildHookChildItem::ResetData() {
  general_ = nullptr;
  if (!IconItem) return;
  Ref<ui::VTGeneralIconItem> icon = IconItem;
  IconItem = nullptr;
  icon->PoolPush();
}

void ChildHookChildItem::_OnDestroy() {
  general_ = nullptr;
  VTRefBehaviour::_OnDestroy();
}

void ChildHookChildItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildHookChildItem>([](engine::ComponentDescriber<ChildHookChildItem>& d) {
    // Described under its name as a string; a rename of the method has to keep the two in step.
    d.Method("OneKeyClick", &ChildHookChildItem::OneKeyClick);
  });
}

// The screen. ------------------------------------------------------------------------------

void ChildHookDispatchView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  app::GameEventManager::Instance()->Register(GameEventConst::CHILD_HOOK_TASK,
                                              Bind(this, &ChildHookDispatchView::OnChildClicked));
}

void ChildHookDispatchView::_OnDestroy() {
  ItemConditionList = nullptr;
  // The manager may already be gone at shutdown; asking first avoids calling Instance on it. The
  // binding names the same object and method as in _OnAwake, which is how the registration is
  // found again.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(
        GameEventConst::CHILD_HOOK_TASK, Bind(this, &ChildHookDispatchView::OnChildClicked));
  }
  VTSceneViewer::_OnDestroy();
}

void ChildHookDispatchView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  Ref<ui::VTUIBackground> kept(&background);
  StartCoroutineWaitForSeconds(kCounterDelay, [kept] {
    // The list is read after the delay, so one set in the meantime is still used, and one cleared
    // by a closing screen adds nothing.
    if (!kept || !ItemConditionList) return;
    for (const Ptr<messages::VTQ_ResourceResponse>& record : ItemConditionList) {
      if (!record) continue;
      // A record counts as a bag item only if its item detail was both sent and not null;
      // otherwise it is shown as a player attribute.
      kept->AddRightAttribute(record->__isset.itemDetail && record->ItemDetail()
                                  ? ui::VTUIBackground::AttributeType::BagItem
                                  : ui::VTUIBackground::AttributeType::PlayerAttribute,
                              record);
    }
  });
}

// Higher state first, then higher trait, then the shorter time. With equal state and trait, 600
// comes before 1800. Tasks equal in all three return false both ways, as std::sort requires.
bool ChildHookDispatchView::TaskBefore(const ChildrenTask& a, const ChildrenTask& b) {
  if (a.State() != b.State()) return a.State() > b.State();
  if (a.Trait() != b.Trait()) return a.Trait() > b.Trait();
  return a.Consume_sencond() < b.Consume_sencond();
}

// Sorts the tasks and fills one row for each. With isFinish set, rows of done tasks are then
// hidden and reported through OnDeleteItem.
void ChildHookDispatchView::Init(List<Ptr<ChildrenTask>> tasks, bool isFinish) {
  if (!tasks) return;
  std::sort(tasks.Items().begin(), tasks.Items().end(),
            [](const Ptr<ChildrenTask>& a, const Ptr<ChildrenTask>& b) {
              // Null tasks sort last. Two nulls count as equal, which keeps the ordering valid for
              // std::sort.
              if (!a || !b) return static_cast<bool>(a) && !b;
              return TaskBefore(*a, *b);
            });
  Ext::UpdateListRef<ChildHookDispatchItem, Ptr<ChildrenTask>>(
      *this, RowParent, RowTemplate, childHookDispatchItems, tasks,
      [this](ChildHookDispatchItem& row, const Ptr<ChildrenTask>& task) {
        // Set before the row's Init, so the row has its callback from the moment it is filled.
        row.OnOpenTask = Bind(this, &ChildHookDispatchView::OpenTask);
        row.Init(task);
      },
      nullptr, nullptr, true);
  if (!isFinish) return;
  // Done tasks leave the rows, and their rows go last so that they are reused last.
  std::vector<Ref<ChildHookDispatchItem>> done;
  // Rows A (done), B and C (done) become B, A, C, with A and C hidden. Inactive rows are left
  // alone, since they may still hold a done task from an earlier fill and would be reported again.
  std::erase_if(childHookDispatchItems, [&done](const Ref<ChildHookDispatchItem>& row) {
    if (!row || !row->Object().ActiveSelf() || !row->Resp || row->Resp->State() != TaskDone) {
      return false;
    }
    done.push_back(row);
    return true;
  });
  for (const Ref<ChildHookDispatchItem>& row : done) {
    row->Object().SetActive(false);
    if (OnDeleteItem) OnDeleteItem(row->Resp);
    // Moving the row behind its siblings keeps the scene order in line with the vector, where it
    // is appended next.
    row->GetTransform().SetAsLastSibling();
    childHookDispatchItems.push_back(row);
  }
  if (Ref<core::IVTRefData> table = RefData()) Ext::Reposition(*table, RowParent);
}

void ChildHookDispatchView::SetConsumable(const List<Ptr<messages::VTQ_ResourceResponse>>& cost) {
  // Kept for the load callback: a cost that changes while the control loads is still the one
  // built.
  refreshCost_ = cost;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A cost the server sends is shown even when it lists nothing; only an absent one is free.
  const bool priced = static_cast<bool>(cost);
  if (table->Exist(RefreshButton)) {
    Ext::SetButtonText(
        *table, RefreshButton,
        app::ConstDict::Instance()->Get(priced ? kPaidRefreshText : kFreeRefreshText));
  }
  if (table->Exist(RefreshCostMount)) {
    VTRefDataBaseExtension::SetVisible(*table, RefreshCostMount, priced);
  }
  // Reached for an absent cost as well, so the control does not keep an old price behind the
  // hidden mount.
  if (consumablePrefabControl) return consumablePrefabControl->Build(cost);
  if (_isLoading || !table->Exist(RefreshCostMount)) return;
  _isLoading = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(RefreshCostMount)),
      [self = Ref<ChildHookDispatchView>(this)](const Ref<ui::ConsumablePrefabControl>& loaded) {
        if (!self) return;
        self->_isLoading = false;
        self->consumablePrefabControl = loaded;
        if (loaded) loaded->Build(self->refreshCost_);
      });
}

// openTask is set before the request, because ShowDetail takes the task's name from it. The panel
// itself opens only when the answer arrives.
void ChildHookDispatchView::OpenTask(Ptr<ChildrenTask> task) {
  if (!task) return;
  openTask = task;
  SendBandit(AskTaskDetail, task->Task_id());
}

// The panel's own active flag is the record of whether a detail is open; no separate flag has to
// be kept in step.
bool ChildHookDispatchView::DetailShown() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(DetailPanel)) return false;
  Ref<engine::SceneObject> panel = table->GetEngineElementSceneObject(DetailPanel);
  return panel && panel->ActiveSelf();
}

void ChildHookDispatchView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_ChildrenBanditResponse>& reply = VTThriftData();
  // Other kinds of answer change nothing here.
  if (reply && reply->RespType() == AskTaskDetail) ShowDetail(*reply);
}

void ChildHookDispatchView::ShowDetail(const VTQ_ChildrenBanditResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The panel is opened and animated only if it was closed; an answer for an open panel refills it
  // in place.
  if (!DetailShown()) {
    if (Ref<engine::SceneObject> panel = table->GetEngineElementSceneObject(DetailPanel)) {
      panel->SetActive(true);
    }
    if (table->Exist(OpenDetail)) Ext::StartAnimation(*table, OpenDetail, true, true);
  }
  if (openTask && table->Exist(TaskNameLabel)) {
    Ext::SetText(*table, TaskNameLabel, openTask->Task_name().Str());
  }
  if (table->Exist(LimitLabel)) {
    Ext::SetText(*table, LimitLabel, reply.Astrict_description().Str());
  }
  // One slot for each child the task allows, with a negative limit taken as 0. The slots are
  // emptied on every answer, so children placed before have to be chosen again.
  Ext::UpdateListRef<ChildHookChildItem>(
      *this, SlotParent, CellTemplate, std::max(0, reply.Astrict_num()), slotChildItems,
      [](ChildHookChildItem& cell) { cell.ResetData(); }, nullptr, true);
  const List<int32_t> ids = reply.ChildrenIdList();
  const int count = ids ? ids.Count() : 0;
  // The grid never has fewer cells than the template's LeastCells. With 12 there and 5 children,
  // cells 0 to 4 are filled and 5 to 11 emptied; with 20 children there are 20 cells.
  const int cells = std::max(table->GetElement<int32_t>(LeastCells), count);
  // The list holds cell indices, not child ids; the filling function looks the id up by index.
  countSite = List<int32_t>::Make();
  for (int k = 0; k < cells; ++k) countSite.Add(k);
  Ext::UpdateListRef<ChildHookChildItem, int32_t>(
      *this, FreeGrid, CellTemplate, freeChildItems, countSite,
      [&ids, count](ChildHookChildItem& cell, const int32_t& k) {
        if (k >= count) return cell.ResetData();
        Ptr<VTQ_GeneralResponse> general;
        if (state::GeneralMgr::HasInstance()) {
          general = state::GeneralMgr::Instance()->GetGeneralResponse(ids[k]);
        }
        // A child the store does not know leaves its cell as it was.
        if (general) cell.Init(general);
      },
      nullptr, nullptr, true);
  // The scroll goes back to its start after a delay. The grid is looked up again then, because the
  // screen may have gone in the meantime.
  StartCoroutineWaitForSeconds(kGridResetDelay, [self = Ref<ChildHookDispatchView>(this)] {
    Ref<core::IVTRefData> parts = self ? self->RefData() : nullptr;
    Ref<engine::SceneObject> grid = parts ? parts->GetEngineElementSceneObject(FreeGrid) : nullptr;
    if (!grid) return;
    if (Ref<ui::UIScrollView> scroll = grid->GetComponentInParent<ui::UIScrollView>()) {
      scroll->ResetPosition();
    }
  });
  // Copied only when the answer carries a list; otherwise selectIds keeps its earlier content.
  if (reply.__isset.oneKeyChildrenIdList && reply.OneKeyChildrenIdList()) {
    selectIds = List<int32_t>::Make();
    for (int32_t id : reply.OneKeyChildrenIdList()) selectIds.Add(id);
  }
}

Ptr<app::OutEventParam> ChildHookDispatchView::OnChildClicked(
    const Ptr<app::InputEventParam>& arg) {
  if (!arg) return nullptr;
  // The order matches the MakeInput call in ChildHookChildItem: the child first, then the cell's
  // parent.
  auto general = arg->GetParam<Ptr<VTQ_GeneralResponse>>(0);
  auto from = arg->GetParam<Ref<engine::Transform>>(1);
  MoveChild(general, from.Get());
  return nullptr;
}

// Moves a child to the first free, active cell of the other side. Any parent but the free grid
// counts as the slot side. Both cells are found before either is changed, so a failed move leaves
// both sides as they were.
void ChildHookDispatchView::MoveChild(const Ptr<VTQ_GeneralResponse>& general,
                                      engine::Transform* from) {
  Ref<core::IVTRefData> table = RefData();
  if (!general || !from || !table) return;
  const bool fromGrid = from == table->GetEngineElementTransform(FreeGrid);
  auto& source = fromGrid ? freeChildItems : slotChildItems;
  auto& target = fromGrid ? slotChildItems : freeChildItems;
  auto free = std::find_if(target.begin(), target.end(), [](const Ref<ChildHookChildItem>& cell) {
    return cell && cell->Object().ActiveSelf() && cell->IsFree();
  });
  // With every cell of the other side taken the child stays where it was.
  if (free == target.end()) return;
  // Compares the pointer, not the id: the child has to be the very object the cell was filled
  // with.
  auto held = std::find_if(source.begin(), source.end(), [&general](const auto& cell) {
    return cell && cell->General() == general;
  });
  if (held == source.end()) return;
  (*free)->Init(general);
  (*held)->ResetData();
}

// Slots are cleared of children outside selectIds before the suggested ones go in, as MoveChild
// needs a free slot. With slots holding 5 and 8 and a suggestion of 5 and 9, child 8 goes back at
// once, 5 stays, and 9 follows after the delay.
void ChildHookDispatchView::OneKeySelect() {
  // Blocks Dispatch until the moves have settled, so that a half-finished selection is not sent.
  notRequest = true;
  for (const Ref<ChildHookChildItem>& slot : slotChildItems) {
    if (slot && slot->General() && !Holds(selectIds, slot->General()->General_id())) {
      slot->OneKeyClick();
    }
  }
  StartCoroutineWaitForSeconds(kOneKeyDelay, [self = Ref<ChildHookDispatchView>(this)] {
    if (!self) return;
    for (const Ref<ChildHookChildItem>& cell : self->freeChildItems) {
      if (cell && cell->General() && Holds(self->selectIds, cell->General()->General_id())) {
        cell->OneKeyClick();
      }
    }
  });
  StartCoroutineWaitForSeconds(kOneKeySettle, [self = Ref<ChildHookDispatchView>(this)] {
    if (self) self->notRequest = false;
  });
}

void ChildHookDispatchView::Dispatch() {
  if (notRequest || !openTask) return;
  List<int32_t> ids = List<int32_t>::Make();
  for (const Ref<ChildHookChildItem>& slot : slotChildItems) {
    // Inactive cells are skipped, since they may be spare ones beyond the task's limit.
    if (slot && slot->Object().ActiveSelf() && slot->General()) {
      ids.Add(slot->General()->General_id());
    }
  }
  // Sent before the panel closes, because closing clears openTask and with it the task id.
  SendBandit(DispatchChildren, openTask->Task_id(), ids);
  CloseTaskDetail();
}

void ChildHookDispatchView::CloseTaskDetail() {
  // With no panel shown openTask stays, so a task whose detail has been asked for but not yet
  // answered is not forgotten.
  if (!DetailShown()) return;
  openTask = nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(CloseDetail)) {
    Ext::StartAnimation(*table, CloseDetail, true, true);
  }
  if (Ref<engine::SceneObject> panel = table->GetEngineElementSceneObject(DetailPanel)) {
    panel->SetActive(false);
  }
}

// Only plays the animation; openTask and the panel are left to CloseTaskDetail. DetailShown is
// tested first, since it is true only when the table exists.
void ChildHookDispatchView::CloseRightPanel() {
  Ref<core::IVTRefData> table = RefData();
  if (DetailShown() && table->Exist(CloseRight)) Ext::StartAnimation(*table, CloseRight, true);
}

// Feeds the open key to the row that shows the open task, as if it had been tapped. The row must
// still be active and hold the same task object.
void ChildHookDispatchView::RefresRightPanel() {
  if (!openTask) return;
  for (const Ref<ChildHookDispatchItem>& row : childHookDispatchItems) {
    if (row && row->Resp == openTask && row->Object().ActiveSelf()) {
      return row->_OnFunction(ChildHookDispatchItem::OpenKey);
    }
  }
}

// Refreshes the time on the rows of this task. When it has run out while a task is open, the
// detail of openTask is asked for again, which need not be the task whose time ended.
void ChildHookDispatchView::UpdateItemTime(const Ptr<ChildrenTask>& task) {
  for (const Ref<ChildHookDispatchItem>& row : childHookDispatchItems) {
    if (!row || row->Resp != task) continue;
    row->UpdateTime();
    if (task && task->State() == TaskTimeUp && openTask) {
      SendBandit(AskTaskDetail, openTask->Task_id());
    }
  }
}

void ChildHookDispatchView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    case OneKey: return OneKeySelect();
    case DispatchKey: return Dispatch();
    case RefreshKey: return SendBandit(RefreshTasks);
    default: break;
  }
}

void ChildHookDispatchView::Describe(engine::ComponentRegistry& registry) {
  ChildHookChildItem::Describe(registry);
  registry.Register<ChildHookDispatchView>(
      [](engine::ComponentDescriber<ChildHookDispatchView>& d) {
        ui::DescribeScreen<ChildHookDispatchView>(d);
        // These two are reachable by name, so the strings must stay as they are for whatever calls
        // them that way.
        d.Method("CloseRightPanel", &ChildHookDispatchView::CloseRightPanel);
        d.Method("CloseTaskDetail", &ChildHookDispatchView::CloseTaskDetail);
      });
}

}  // namespace vt::family
