/*
 * Runs two grill panels and the rows they are made of. In the player's own panel, Init lists the
 * relishes and picks the first, Select asks for its dishes, and data comes back in through
 * FillDishesList, Refresh and UpdatePanelData. Refresh starts a routine that moves a mark over the
 * dish rows until it lands on the rolled dish; Finish then shrinks away the dishes of lower Trait
 * and opens the roll button again. The ally's panel only shows one dish with a countdown. Requests
 * go out through Send, and nothing here waits for an answer.
 */
#include "features/allies/camps/barbecue_ingredient_panel.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/allies/camps/barbecue_view.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using messages::BarbecueRefreshInfo;
using messages::BarbecueTypeInfo;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// The ally's grill among the panel's three looks.
constexpr int kOtherType = 3;

// The last argument carries the relish here, while the grill on the map puts its own marker in the
// same place, so its meaning depends on op.
void Send(int8_t op, int32_t relishId) {
  net::RequestFactory::SendVTQ_BonfireBarbecueRequest(op, 0, 0, relishId);
}

std::string Text(int32_t id) {
  return app::ConstDict::Instance()->Get(id);
}

void Shown(core::IVTRefData& table, int id, bool shown) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, shown);
}

// Runs done either way: after the animation if the layout has one under id, at once if not.
// Closing relies on this, because the panels are hidden only inside done.
void PlayThen(core::IVTRefData& table, int id, bool ignoreTimeScale, Callback<void()> done) {
  if (table.Exist(id) && table.GetEngineElement<ui::nTweenGroup>(id)) {
    VTRefDataExtension::StartAnimation(table, id, ignoreTimeScale, true, std::move(done));
    return;
  }
  if (done) done();
}

}  // namespace

// A relish row. ----------------------------------------------------------------------------------

void BarbecueRelishItem::Init(const Ptr<BarbecueTypeInfo>& relish) {
  // Kept even when null, since Select and InitCurrent read the relish from here and take a null
  // one as nothing to ask for.
  Rep = relish;
  Ref<core::IVTRefData> table = RefData();
  if (!relish || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, relish->Name().Str());
  VTRefDataExtension::SetText(*table, DescLabel, relish->Desc().Str());
}

// Picks the row from code. With a button its triggers are fired, so the button reacts as it would
// to a tap; without one the click callback is called directly.
void BarbecueRelishItem::OnSelection() {
  Ref<ui::VTUIEventTrigger> button = Object().GetComponentInChildren<ui::VTUIEventTrigger>();
  if (button) return button->HandleTriggers();
  OnFunction();
}

void BarbecueRelishItem::OnFunction() {
  if (OnClickItem) OnClickItem(Ref<BarbecueRelishItem>(this));
}

void BarbecueRelishItem::_OnFunction(int keyEvent) {
  if (keyEvent == SelectKey) OnFunction();
}

void BarbecueRelishItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BarbecueRelishItem>();
}

// A dish row. ------------------------------------------------------------------------------------

void BarbecueDishesItem::SetDependItem(const Ref<ui::ItemCellView>& cell) {
  // The cell is cloned once and kept for later dishes, so a second call does nothing, even with
  // another template. This has to come before Init, which draws nothing without dishCell.
  if (dishCell || !cell) return;
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> mount =
      table && table->Exist(CellMount) ? table->GetEngineElementSceneObject(CellMount) : nullptr;
  if (!mount) return;
  dishCell = core::SceneObjectExtension::InstantiateChild<ui::ItemCellView>(*mount, cell->Object());
  // Switched on explicitly, since the template it was copied from may be inactive.
  if (dishCell) dishCell->Object().SetActive(true);
}

void BarbecueDishesItem::Init(const Ptr<VTQ_ResourceResponse>& dish) {
  // Kept even when there is no cell to draw in, because Finish reads the Trait from here to decide
  // which rows go.
  ResourceResponse = dish;
  if (!dish || !dishCell) return;
  dishCell->SetMode(ui::ItemCellView::Mode::Simple);
  dishCell->SetData(dish);
  dishCell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
      [](Ref<ui::ItemCellView> cell) { ui::ViewUtils::ShowItemTip(cell); }));
  // A plain cell hides its name; the row writes it under the cell, so that a dish reads as one.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(NameLabel)) {
    ui::VTRefDataExtension::SetText(*table, NameLabel, dishCell->ItemName());
  }
}

void BarbecueDishesItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BarbecueDishesItem>();
}

// The own grill. ---------------------------------------------------------------------------------

void MyBarbecueIngredientPanel::_OnEable() {
  Ref<core::IVTRefData> table = RefData();
  if (table) VTRefDataExtension::StartAnimation(*table, OpenAnimation);
  // The handlers are this panel's own and go in its close, leaving other listeners alone.
  if (!registered) {
    // The flag keeps two enables without a close between them from adding the handlers twice.
    // OnClose clears it, so the next showing registers again.
    auto events = app::GameEventManager::Instance();
    events->Register(BarbecueAllyItem::kOwnRoastOverEvent,
                     Bind(this, &MyBarbecueIngredientPanel::OnRoastOver));
    events->Register(resources::DialogViewScript::kCancelledEvent,
                     Bind(this, &MyBarbecueIngredientPanel::OnConfirmCancelled));
    registered = true;
  }
  // The panel may have been closed while a roll held the button grey, so each showing starts with
  // it open.
  if (table) VTRefDataExtension::SetButtonState(*table, RollButton, VTUITriggerState::Normal);
}

Ptr<app::OutEventParam> MyBarbecueIngredientPanel::OnRoastOver(const Ptr<app::InputEventParam>&) {
  // Asks again for the chosen relish's dishes, so that marks and buttons come from a fresh reply
  // once the roast is over.
  InitCurrent();
  return nullptr;
}

Ptr<app::OutEventParam> MyBarbecueIngredientPanel::OnConfirmCancelled(
    const Ptr<app::InputEventParam>&) {
  // Undoes the grey that RollKey sets as it sends: after a cancelled dialog there may be no roll
  // result to open the button again.
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetButtonState(*table, RollButton, VTUITriggerState::Normal);
  return nullptr;
}

void MyBarbecueIngredientPanel::Init(const List<Ptr<BarbecueTypeInfo>>& relishes) {
  Ref<core::IVTRefData> table = RefData();
  if (!relishes || !table) return;
  VTRefDataExtension::UpdateListRef<BarbecueRelishItem, Ptr<BarbecueTypeInfo>>(
      *table, RelishList, RelishTemplate, barbecueRelishItems, relishes,
      [this](BarbecueRelishItem& row, const Ptr<BarbecueTypeInfo>& relish) {
        // Set before the closing callback below picks the first row, because that pick ends in
        // OnClickItem and would do nothing without it.
        row.OnClickItem = Bind(this, &MyBarbecueIngredientPanel::Select);
        row.Init(relish);
      },
      [this] {
        if (Ref<core::IVTRefData> own = RefData()) VTRefDataExtension::Reposition(*own, RelishList);
        // Rows can stay in the vector while hidden, so being there does not mean that a row is
        // shown. Only an active first row is picked.
        if (!barbecueRelishItems.empty() && barbecueRelishItems[0] &&
            barbecueRelishItems[0]->Object().ActiveSelf())
          barbecueRelishItems[0]->OnSelection();
      });
}

void MyBarbecueIngredientPanel::Select(Ref<BarbecueRelishItem> item) {
  // Choosing the same row again sends nothing. InitCurrent is the way to ask for the same relish
  // once more.
  if (!item || !item->Rep || item == currentSelect) return;
  currentSelect = item;
  Send(DishesOp, item->Rep->Id());
}

void MyBarbecueIngredientPanel::InitCurrent() {
  if (currentSelect && currentSelect->Rep) Send(DishesOp, currentSelect->Rep->Id());
}

void MyBarbecueIngredientPanel::OnFunction(int keyEvent) {
  // Each request below carries the relish's id, so the keys do nothing until one is chosen.
  if (!currentSelect || !currentSelect->Rep) return;
  Ref<core::IVTRefData> table = RefData();
  switch (keyEvent) {
    case RollKey:
      Send(RollOp, currentSelect->Rep->Id());
      // Grey until the roll has shown, so that a second tap cannot roll again under it.
      if (table)
        VTRefDataExtension::SetButtonState(*table, RollButton, VTUITriggerState::ShowButDisable);
      return;
    case RoastKey:
    // Both keys send the same request and close the panel without waiting for the reply.
    case RoastAgainKey: Send(RoastOp, currentSelect->Rep->Id()); return OnClose();
    default: return;
  }
}

void MyBarbecueIngredientPanel::OnClose() {
  // The handlers go before the animation starts, so an event that comes during closing no longer
  // reaches the panel.
  if (registered && app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(BarbecueAllyItem::kOwnRoastOverEvent,
                       Bind(this, &MyBarbecueIngredientPanel::OnRoastOver));
    events->UnRegister(resources::DialogViewScript::kCancelledEvent,
                       Bind(this, &MyBarbecueIngredientPanel::OnConfirmCancelled));
  }
  registered = false;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  PlayThen(*table, CloseAnimation, true, Bind(this, [this] {
    // Ended before the object goes inactive, so that the next showing does not begin with a
    // half-played roll.
    StopRoll();
    Object().SetActive(false);
  }));
}

void MyBarbecueIngredientPanel::StopRoll() {
  // May be called with no roll under way: only a running one is stopped, and the handle is reset
  // in either case.
  if (roll.IsRunning()) StopRoutine(roll);
  roll = {};
}

// A mark is a single object that PlaceMark hangs under a dish row. Parking takes it off again, so
// that hiding or reusing the row does not affect it.
void MyBarbecueIngredientPanel::Park(int markId) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mark = table ? table->GetEngineElementTransform(markId) : nullptr;
  engine::Transform* parking = table ? table->GetEngineElementTransform(Parking) : nullptr;
  if (!mark || !parking) return;
  mark->SetParent(parking, false);
  mark->SetLocalPosition(glm::dvec3(0));
}

void MyBarbecueIngredientPanel::PlaceMark(int markId, BarbecueDishesItem& row) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mark = table ? table->GetEngineElementTransform(markId) : nullptr;
  if (!mark) return;
  // A mark has one parent, so this also takes it off the row it was on.
  mark->SetParent(&row.Object().GetTransform(), false);
  mark->SetLocalPosition(glm::dvec3(0));
  mark->SetLocalScale(glm::vec3(1));
}

// Marks the first active row that holds dishId. If none does, the mark stays where it was, which
// is why FillDishesList parks both marks first. Hidden rows are skipped because they may still
// carry an earlier dish.
void MyBarbecueIngredientPanel::Mark(int markId, int32_t dishId) {
  for (const Ref<BarbecueDishesItem>& row : barbecueDishesItems) {
    if (row && row->Object().ActiveSelf() && row->IsHaveTag(dishId)) return PlaceMark(markId, *row);
  }
}

void MyBarbecueIngredientPanel::ScrollTo(float x, float y) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> grid = table ? table->GetEngineElementSceneObject(DishGrid) : nullptr;
  Ref<ui::UIScrollView> view = grid ? grid->GetComponentInParent<ui::UIScrollView>() : nullptr;
  // The amounts are shares of the scroll range: 0, 0 shows the start of the list and 1, 1 its end.
  if (view) view->SetDragAmount(x, y, false);
}

// Puts a full reply on the panel. A running roll is stopped first, since it would go on moving the
// mark over rows that now hold other dishes. A reply without a dish list leaves rows and marks
// alone and updates only the counters and buttons.
void MyBarbecueIngredientPanel::FillDishesList(const Ptr<BarbecueRefreshInfo>& info) {
  Ref<core::IVTRefData> table = RefData();
  if (!info || !table) return;
  StopRoll();
  if (info->BarbecueResource()) {
    Park(OnGrillMark);
    Park(RolledMark);
    if (!info->BarbecueResource().Empty()) ScrollTo(0, 0);
    VTRefDataExtension::UpdateListRef<BarbecueDishesItem, Ptr<VTQ_ResourceResponse>>(
        *table, DishGrid, DishTemplate, barbecueDishesItems, info->BarbecueResource(),
        [this](BarbecueDishesItem& row, const Ptr<VTQ_ResourceResponse>& dish) {
          // Finish may have hidden this row, and a shrink that was cut short may have left it
          // small, so both are put right before it takes a new dish.
          row.Object().SetActive(true);
          row.Object().GetTransform().SetLocalScale(glm::vec3(1));
          Ref<core::IVTRefData> own = RefData();
          // The template given to the panel comes first, then the cell in its own layout. With
          // neither, the row stays without a cell.
          row.SetDependItem(dishCellTemplate ? dishCellTemplate
                            : own            ? own->GetEngineElement<ui::ItemCellView>(OwnCell)
                                             : nullptr);
          row.Init(dish);
        },
        [this, info] {
          if (Ref<core::IVTRefData> own = RefData()) VTRefDataExtension::Reposition(*own, DishGrid);
          // Marks are set once the rows have their dishes, because Mark finds a row by its dish.
          Mark(OnGrillMark, info->BarbecueId());
          Mark(RolledMark, info->RefreshId());
        });
  }
  ShowCounters(*info);
  ShowButtons(*info);
}

// Shows a cost, loading its control the first time. The load ends by calling this method again
// with the slot filled, which then takes the first branch.
void MyBarbecueIngredientPanel::BuildCost(Ref<ui::ConsumablePrefabControl>& ctrl, int mountId,
                                          const Ptr<VTQ_ResourceResponse>& cost) {
  if (ctrl) {
    if (cost) {
      ctrl->Build(cost);
    } else {
      ctrl->DataNullProess();
    }
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(mountId)) return;
  // One flag for each mount, so that a call made while the control is still loading does not load
  // it twice.
  bool& loading = mountId == RollCostMount ? loadingRollCost : loadingRoastCost;
  if (loading) return;
  loading = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(mountId)),
      [self = Ref<MyBarbecueIngredientPanel>(this), mountId,
       cost](const Ref<ui::ConsumablePrefabControl>& loaded) {
        // The panel may be gone when the load ends. The flag is cleared before loaded is tested,
        // so that a failed load can be tried again by a later reply.
        if (!self) return;
        (mountId == RollCostMount ? self->loadingRollCost : self->loadingRoastCost) = false;
        if (!loaded) return;
        Ref<ui::ConsumablePrefabControl>& slot =
            mountId == RollCostMount ? self->rollCostCells : self->roastCostCells;
        slot = loaded;
        // Full size: the cost's count must read beside the buttons.
        loaded->StyleItemScale(kCostScale);
        self->BuildCost(slot, mountId, cost);
      });
}

void MyBarbecueIngredientPanel::ShowCounters(const BarbecueRefreshInfo& info) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(
      *table, FreeLabel, info.FreeNum() >= 1 ? Format(Text(kFreeRollsText), info.FreeNum()) : "");
  // The maximum is an optional field. With 3 rolls of 10 the label reads "3/10"; without a maximum
  // it is emptied rather than showing "3/0".
  VTRefDataExtension::SetText(
      *table, RollCountLabel,
      info.__isset.maxRefreshNum ? Format("{0}/{1}", info.RefreshNum(), info.MaxRefreshNum()) : "");
  BuildCost(rollCostCells, RollCostMount, info.RefreshConsume());
  BuildCost(roastCostCells, RoastCostMount, info.BarbecueConsume());
}

void MyBarbecueIngredientPanel::ShowButtons(const BarbecueRefreshInfo& info) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Two ids drive the buttons. BarbecueId above 0 swaps RoastButton for RoastingButton, and
  // RefreshId above 0 makes the one shown pressable. So BarbecueId 0 with RefreshId 12 gives an
  // enabled RoastButton, the roast hint and the text for rolling again.
  const bool roasting = info.BarbecueId() > 0;
  const VTUITriggerState state =
      info.RefreshId() > 0 ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable;
  Shown(*table, RoastingButton, roasting);
  Shown(*table, RoastButton, !roasting);
  VTRefDataExtension::SetButtonState(*table, roasting ? RoastingButton : RoastButton, state);
  VTRefDataExtension::SetText(*table, HintLabel,
                              Text(info.RefreshId() > 0 ? kRoastHintText : kPickHintText));
  VTRefDataExtension::SetButtonText(*table, RollButton,
                                    Text(info.RefreshId() >= 1 ? kRollAgainText : kRollText));
}

// Changes the buttons and marks only; the rows and counters stay as they are.
void MyBarbecueIngredientPanel::UpdatePanelData(const Ptr<BarbecueRefreshInfo>& info) {
  if (!info) return;
  ShowButtons(*info);
  Mark(OnGrillMark, info->BarbecueId());
  Park(RolledMark);
}

// Prepares a roll: gathers the rows on show, notes which lines start out of view, and hands both
// to Steps.
void MyBarbecueIngredientPanel::Refresh(const Ptr<BarbecueRefreshInfo>& info) {
  if (!info) return;
  StopRoll();
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> gridObject =
      table ? table->GetEngineElementSceneObject(DishGrid) : nullptr;
  Ref<ui::UIGrid> grid = gridObject ? gridObject->GetComponent<ui::UIGrid>() : nullptr;
  Ref<ui::UIScrollView> view =
      gridObject ? gridObject->GetComponentInParent<ui::UIScrollView>() : nullptr;
  if (!grid || !view) return;
  // Back to the top first, because the visibility test below depends on where the list is
  // scrolled.
  ScrollTo(0, 0);
  std::vector<Ref<BarbecueDishesItem>> lane;
  for (const Ref<BarbecueDishesItem>& row : barbecueDishesItems) {
    // Rows that an earlier Finish has hidden are left out, so the mark runs only over dishes still
    // on show.
    if (row && row->Object().ActiveSelf()) lane.push_back(row);
  }
  const int perLine = grid->maxPerLine;
  // Plain pointers are enough, because Steps only compares them with the rows it visits and never
  // reads through them.
  std::vector<engine::Transform*> hidden;
  ui::UIPanel* panel = view->panel();
  // Only the first row of each line matters, as the list scrolls by lines: with perLine 4 and 10
  // rows these are rows 0, 4 and 8. Testing perLine first also keeps the remainder from dividing
  // by zero.
  for (size_t k = 0; perLine > 0 && k < lane.size(); ++k) {
    if (k % static_cast<size_t>(perLine) != 0) continue;
    Ref<ui::UIWidget> widget = lane[k]->Object().GetComponentInChildren<ui::UIWidget>();
    if (panel && widget && !panel->IsVisible(*widget))
      hidden.push_back(&lane[k]->Object().GetTransform());
  }
  // The last line needs no step of its own, because the step before it goes right to the end of
  // the list. With hidden lines starting at rows 8, 12 and 16, the list moves one line at 8, jumps
  // to the end at 12 and stays there at 16.
  if (!hidden.empty()) hidden.pop_back();
  roll = StartRoutine(Steps(std::move(lane), std::move(hidden), info->RefreshId(), info));
}

// The arguments are taken by value because the routine outlives the call that starts it;
// references to Refresh's locals would dangle after the first wait.
engine::Routine MyBarbecueIngredientPanel::Steps(std::vector<Ref<BarbecueDishesItem>> lane,
                                                 std::vector<engine::Transform*> hidden,
                                                 int32_t rolledId, Ptr<BarbecueRefreshInfo> info) {
  if (lane.empty()) {
    co_await engine::WaitSeconds(kEndWait);
    co_return;
  }
  Ref<core::IVTRefData> table = RefData();
  const float rowStep = [&] {
    Ref<engine::SceneObject> grid = table ? table->GetEngineElementSceneObject(DishGrid) : nullptr;
    Ref<ui::UIGrid> layout = grid ? grid->GetComponent<ui::UIGrid>() : nullptr;
    return layout ? layout->cellHeight : 0.0f;
  }();
  // Scrolls when the next row starts a line that was out of view: by one line, or to the very end
  // for the last start left. Each start is erased once used, so a size of 1 means the final step.
  auto scrollBefore = [&](std::vector<engine::Transform*>& starts, size_t next) {
    if (next >= lane.size() || !lane[next]) return;
    engine::Transform* at = &lane[next]->Object().GetTransform();
    auto found = std::find(starts.begin(), starts.end(), at);
    if (found == starts.end()) return;
    if (starts.size() == 1) {
      ScrollTo(1, 1);
    } else if (Ref<engine::SceneObject> grid = table->GetEngineElementSceneObject(DishGrid)) {
      if (Ref<ui::UIScrollView> view = grid->GetComponentInParent<ui::UIScrollView>())
        view->MoveRelative(glm::vec3(0, rowStep, 0));
    }
    starts.erase(found);
  };
  // The first pass: the mark runs over every dish, one a frame.
  std::vector<engine::Transform*> firstPass = hidden;
  // Runs on a copy of hidden, since scrollBefore erases from the list it is given and the second
  // pass needs the full one again.
  for (size_t k = 0; k < lane.size(); ++k) {
    if (k > 0) scrollBefore(firstPass, k);
    if (lane[k]) PlaceMark(RolledMark, *lane[k]);
    co_await engine::NextFrame();
  }
  // The loop has already waited one frame on the last row, so the hold comes to kHoldLastFrames in
  // all.
  co_await engine::WaitFrames(kHoldLastFrames - 1);
  // The second pass slows down and stops on the rolled dish.
  ScrollTo(0, 0);
  if (lane[0]) PlaceMark(RolledMark, *lane[0]);
  // The first row is tested by itself: if it holds the rolled dish, the mark is already in place
  // and the slow pass is skipped.
  if (!(lane[0] && lane[0]->IsHaveSelectTag(rolledId))) {
    co_await engine::NextFrame();
    for (size_t k = 1; k < lane.size(); ++k) {
      scrollBefore(hidden, k);
      if (lane[k]) PlaceMark(RolledMark, *lane[k]);
      // Tested after the mark is placed, so the break leaves it on the rolled row. If that is row
      // 2, the mark goes over rows 0, 1 and 2 and stops. With no match it ends on the last row.
      if (lane[k] && lane[k]->IsHaveSelectTag(rolledId)) break;
      co_await engine::WaitFrames(kHoldFrames);
    }
  }
  co_await engine::WaitSeconds(kEndWait);
  Finish(lane, info);
}

void MyBarbecueIngredientPanel::Finish(const std::vector<Ref<BarbecueDishesItem>>& lane,
                                       const Ptr<BarbecueRefreshInfo>& info) {
  Ref<BarbecueDishesItem> rolled;
  for (const Ref<BarbecueDishesItem>& row : lane) {
    if (row && row->IsHaveSelectTag(info->RefreshId())) rolled = row;
  }
  // A roll the dishes do not hold drops nothing, but the roll button opens again at once rather
  // than staying grey until the panel is shown anew.
  if (!rolled || !rolled->ResourceResponse) {
    if (Ref<core::IVTRefData> table = RefData())
      VTRefDataExtension::SetButtonState(*table, RollButton, VTUITriggerState::Normal);
    ShowCounters(*info);
    return ShowButtons(*info);
  }
  const int8_t trait = rolled->ResourceResponse->Trait();
  for (const Ref<BarbecueDishesItem>& row : lane) {
    // Only rows below the rolled dish's Trait go. If that is 3, rows with 1 and 2 shrink away,
    // while those with 3 or 5 stay.
    if (!row || !row->ResourceResponse || row->ResourceResponse->Trait() >= trait) continue;
    Ref<ui::TweenScale> shrink = ui::TweenScale::Begin(row->Object(), kShrinkSeconds, glm::vec3(0));
    if (!shrink) {
      row->Object().SetActive(false);
      continue;
    }
    shrink->SetOnFinished(Unbound<void()>([row] {
      if (!row) return;
      // Hidden before the scale goes back to 1, so that the row does not flash up at full size.
      // Without the reset it would still be at zero when shown again.
      row->Object().SetActive(false);
      row->Object().GetTransform().SetLocalScale(glm::vec3(1));
    }));
  }
  // The delay gives the shrinking rows time to be hidden before the grid is laid out anew. Raising
  // kShrinkSeconds past kRepositionDelay would lay it out while they are still shrinking. The roll
  // button opens at the same moment.
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this] {
                                     Ref<core::IVTRefData> table = RefData();
                                     if (!table) return;
                                     VTRefDataExtension::Reposition(*table, DishGrid);
                                     VTRefDataExtension::SetButtonState(*table, RollButton,
                                                                        VTUITriggerState::Normal);
                                   }),
                              kRepositionDelay, this);
  ShowCounters(*info);
  ShowButtons(*info);
}

void MyBarbecueIngredientPanel::Describe(engine::ComponentRegistry& registry) {
  // The two row types are registered along with the panel, so a caller needs only this one call.
  BarbecueRelishItem::Describe(registry);
  BarbecueDishesItem::Describe(registry);
  registry.Register<MyBarbecueIngredientPanel>(
      [](engine::ComponentDescriber<MyBarbecueIngredientPanel>& d) {
        d.Method("OnClose", &MyBarbecueIngredientPanel::OnClose);
      });
}

// An ally's grill. -------------------------------------------------------------------------------

void BarbecueIngredientPanel::_OnEable() {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, true, true);
}

void BarbecueIngredientPanel::Init(int type, const Ptr<messages::AllyBonfireInfo>& record) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // All three looks go off first, and only the ally's comes back, for type 3 with a record.
  // Otherwise the panel shows none of them.
  Shown(*table, CreateLook, false);
  Shown(*table, AllyLook, false);
  Shown(*table, RefreshLook, false);
  Ptr<VTQ_ResourceResponse> dish = record ? record->ItemResource() : nullptr;
  const std::string desc =
      dish && dish->ItemDetail() ? dish->ItemDetail()->Description().Str() : std::string();
  if (type != kOtherType || !record) return;
  Shown(*table, AllyLook, true);
  ShowDish(record, desc);
}

void BarbecueIngredientPanel::ShowDish(const Ptr<messages::AllyBonfireInfo>& record,
                                       const std::string& desc) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ptr<VTQ_ResourceResponse> dish = record->ItemResource();
  // Serves both paths below: a cell already loaded is filled at once, a new one when its load
  // ends. The dish is captured by value so that it lasts until then, and its name is read after
  // SetData because it comes from the cell.
  auto fill = [this, dish](const Ref<ui::ItemCellView>& cell) {
    Ref<core::IVTRefData> own = RefData();
    if (!cell || !own) return;
    cell->SetMode(ui::ItemCellView::Mode::Simple);
    if (dish) cell->SetData(dish);
    VTRefDataExtension::SetText(*own, DishName, dish ? cell->ItemName() : std::string());
  };
  if (dishCell) {
    if (engine::Transform* mount = table->GetEngineElementTransform(CellMount))
      dishCell->Object().GetTransform().SetParent(mount, false);
    fill(dishCell);
  } else if (engine::Transform* mount = table->GetEngineElementTransform(CellMount)) {
    app::LoadUnder<ui::ItemCellView>(kItemCellComponent, *mount,
                                     Bind(this, [this, fill](Ref<ui::ItemCellView> cell) {
                                       if (!cell) return;
                                       dishCell = cell;
                                       fill(cell);
                                     }));
  }
  // Drawn once here so that the time shows at once; the counting itself starts only with
  // OnOffCountDwon(true).
  remainingTime = record->Countdown();
  VTRefDataExtension::SetText(*table, TimeLabel, app::Utils::GetTimeHHMMSS(remainingTime, true));
  VTRefDataExtension::SetText(*table, DishDesc, desc);
  VTRefDataExtension::SetText(*table, NoteLabel, "");
}

// Draws first and counts down after, so 0 is still shown. From 2, the ticks draw 2, 1 and 0, and
// the fourth finds -1 and cancels the timer.
void BarbecueIngredientPanel::TickTime() {
  if (remainingTime < 0) {
    CancelInvoke(kTick);
    return;
  }
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, TimeLabel, app::Utils::GetTimeHHMMSS(remainingTime, true));
  --remainingTime;
}

void BarbecueIngredientPanel::OnOffCountDwon(bool on) {
  if (!on) return CancelInvoke(kTick);
  // A second timer beside a running one would count two seconds for each that passes, so a
  // repeated start is ignored, as is one with no time left.
  if (IsInvoking(kTick) || remainingTime <= 0) return;
  InvokeRepeating(kTick, 0, 1);
}

void BarbecueIngredientPanel::Close() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The panel is hidden, not destroyed, so dishCell stays loaded and the next ShowDish can use it
  // again.
  PlayThen(*table, CloseAnimation, true, Bind(this, [this] { Object().SetActive(false); }));
}

void BarbecueIngredientPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Close();
}

void BarbecueIngredientPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BarbecueIngredientPanel>(
      [](engine::ComponentDescriber<BarbecueIngredientPanel>& d) {
        // The timer finds TickTime by this string, so it has to be the same kTick that
        // InvokeRepeating is given.
        d.Method(kTick, &BarbecueIngredientPanel::TickTime);
      });
}

}  // namespace vt::allies
