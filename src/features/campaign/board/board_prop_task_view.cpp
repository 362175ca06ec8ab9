/*
 * Shows a scrolling set of quest rows with rewards and claim buttons, next to a running count of
 * one bag item. The server's answer drives the view: a full list fills the rows through Init,
 * while a claim answer changes just the matching row. A click on a row only sends the request, so
 * the row's look waits for that answer. The item id and icon may be set before or after the start;
 * values set early are kept and applied in _OnStart. The bag registration made there is undone in
 * _OnDestroy.
 */
#include "features/campaign/board/board_prop_task_view.h"

#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"

namespace vt::campaign::board {
namespace {

using core::VTRefDataBaseExtension;
using messages::ActivityQuestMsgResponse;
using ui::VTRefDataExtension;

}  // namespace

void BoardPropTaskItem::Init(const Ptr<ActivityQuestMsgResponse>& task) {
  Resp = task;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !task) return;
  VTRefDataExtension::SetText(*table, DescLabel, task->QuestDesc().Str());
  ShowReward();
  // Hide is the starting value, so a claimed task, or one in a state not tested below, shows no
  // button.
  ui::VTUITriggerState button = ui::VTUITriggerState::Hide;
  if (task->QuestState() == Unfinished) button = ui::VTUITriggerState::ShowButDisable;
  if (task->QuestState() == Claimable) button = ui::VTUITriggerState::Normal;
  VTRefDataExtension::SetButtonState(*table, ClaimButton, button);
  VTRefDataBaseExtension::SetVisible(*table, DoneMark, task->QuestState() == Claimed);
}

// Runs both when a row is filled and when its cell arrives. With a cell in place it only swaps the
// data; otherwise it requests one and leaves the rest to the callback.
void BoardPropTaskItem::ShowReward() {
  Ref<core::IVTRefData> table = RefData();
  if (!Resp || !Resp->ResourceList() || Resp->ResourceList().Empty() || !table) return;
  if (_item) return _item->SetData(Resp->ResourceList()[0]);
  if (loading || !table->Exist(RewardMount)) return;
  // Set before the request, so a row refilled during the load does not ask for a second cell. The
  // callback clears it even when no cell came, which lets a later fill try again.
  loading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, RewardMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this](Ref<ui::ItemCellView> cell) {
        loading = false;
        if (!cell) return;
        _item = cell;
        cell->SetMode(ui::ItemCellView::Mode::Package);
        cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
        // A row refilled while its cell was on its way shows the task it holds now.
        ShowReward();
      }));
}

void BoardPropTaskItem::RefreshState() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetButtonState(*table, ClaimButton, ui::VTUITriggerState::Hide);
  VTRefDataBaseExtension::SetVisible(*table, DoneMark, true);
}

void BoardPropTaskItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  if (Resp) net::RequestFactory::SendActivityQuestRequest(kClaimRequest, Resp->QuestID(), 0);
}

void BoardPropTaskView::SetListenItemId(int32_t id) {
  listenItemId = id;
  if (started) ListenToItem();
}

void BoardPropTaskView::SetItemIcon(int32_t id) {
  itemIcon = id;
  if (started) ShowItemIcon();
}

void BoardPropTaskView::_OnStart() {
  VTSceneViewer::_OnStart();
  started = true;
  ShowItemIcon();
  ListenToItem();
}

void BoardPropTaskView::ShowItemIcon() {
  // Opened without a token of the board, the template's own token picture stays.
  Ref<core::IVTRefData> table = RefData();
  if (table && itemIcon > 0) VTRefDataExtension::SetSpriteName(*table, ItemSprite, itemIcon);
}

void BoardPropTaskView::ListenToItem() {
  // Unregisters by registeredItem, because listenItemId may already hold the new id by now.
  if (registered) state::PlayerBagMgr::Instance()->Unregister(this, registeredItem);
  registeredItem = listenItemId;
  registered = true;
  state::PlayerBagMgr::Instance()->Register(this, registeredItem, true);
}

void BoardPropTaskView::_OnDestroy() {
  // HasInstance is asked first because the manager may be gone before this view at shutdown.
  if (registered && state::PlayerBagMgr::HasInstance()) {
    state::PlayerBagMgr::Instance()->Unregister(this, registeredItem);
  }
  registered = false;
  VTSceneViewer::_OnDestroy();
}

void BoardPropTaskView::_OnInit() {
  const Ptr<messages::ActivityQuestResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->RespType() == TaskList && answer->ActivityQuestMsgList()) {
    // Claimed tasks go last.
    auto list = List<Ptr<ActivityQuestMsgResponse>>::Make();
    // Two passes keep the server's order inside each group: claimed A, unfinished B, claimable C,
    // claimed D becomes B, C, A, D. A null task counts as not claimed and lands in the first pass.
    for (const bool claimed : {false, true}) {
      for (const auto& task : answer->ActivityQuestMsgList()) {
        const bool done = task && task->QuestState() == BoardPropTaskItem::Claimed;
        if (done == claimed) list.Add(task);
      }
    }
    VTRefDataExtension::UpdateListRef<BoardPropTaskItem, Ptr<ActivityQuestMsgResponse>>(
        *this, TaskGrid, TaskTemplate, _tasks, list,
        [](BoardPropTaskItem& row, const Ptr<ActivityQuestMsgResponse>& task) { row.Init(task); },
        [this] {
          if (Ref<core::IVTRefData> table = RefData()) {
            VTRefDataExtension::Reposition(*table, TaskGrid, true, true);
          }
        });
    return;
  }
  if (answer->RespType() == TaskClaimed && answer->__isset.questID) {
    for (const Ref<BoardPropTaskItem>& row : _tasks) {
      if (!row || !row->Resp || row->Resp->QuestID() != answer->QuestID()) continue;
      row->RefreshState();
      // Moving the row to the end keeps claimed tasks last without rebuilding the list; the grid
      // must then be laid out again to show the new order.
      row->Object().GetTransform().SetAsLastSibling();
      if (Ref<core::IVTRefData> table = RefData()) {
        VTRefDataExtension::Reposition(*table, TaskGrid, true, true);
      }
      return;
    }
  }
}

void BoardPropTaskView::UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                                         const Ptr<messages::VTQ_BagResponse>& item) {
  (void)instanceId;
  UpdatePackageNum(itemNum, itemId, item);
}

void BoardPropTaskView::UpdatePackageNum(int32_t itemNum, int32_t itemId,
                                         const Ptr<messages::VTQ_BagResponse>&) {
  // Changes of other items are ignored; for the watched one, a count of 12 reads "x12".
  if (itemId != listenItemId) return;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, CountLabel, Format("x{0}", itemNum));
  }
}

}  // namespace vt::campaign::board
