/*
 * Runs the field in two phases, preparation and play. OnPreload builds the lines and both waiting
 * lists, each part reports to OnPreloadCallback, and the last report fills the field through
 * InitBattle. Events that arrive before that point just raise mCallAddRole or mCallUpdate, and
 * OnEndInitBattle acts on them once mInited is set. From then on OnCallUpdate takes one action at
 * a time from the controller, finds the cell showing its troop and lets it play, and RunCompletion
 * frees the troop and asks for the next. A troop that cannot be found makes ResetBattle empty the
 * field and turn to the controller.
 */
#include <algorithm>
#include <sstream>
#include <string>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/battle/clan_fight_battle_line_view.h"
#include "features/clan_fight/battle/clan_fight_battle_troop_item.h"
#include "features/clan_fight/battle/clan_fight_battle_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

// The battle field of the point battle screen: its lines and waiting lists, the troops that join
// while it plays, and the loop that hands the controller's actions to the cells that play them.

namespace vt::clan_fight {
namespace {

using app::ClanFightAction;
using app::ClanFightBattleRole;
using core::VTRefDataBaseExtension;
using messages::ClanFightTroopsResponse;
using ui::VTRefDataExtension;
using Troops = List<Ptr<ClanFightTroopsResponse>>;

constexpr int32_t kLineHeights = 22717;
// A re-run of the loop or a scroll reset waits this many ends of frame.
constexpr int kFramesBetweenPasses = 3;

// Sorts by ClanFightCtrl::CompareTroopList and writes the result back into the same list; a null
// list is left alone.
void Sort(Troops& troops) {
  if (!troops) return;
  // Insertion keeps troops that compare equal in the order they came.
  std::vector<Ptr<ClanFightTroopsResponse>> items;
  for (const auto& troop : troops) {
    auto at = std::upper_bound(items.begin(), items.end(), troop, &ClanFightCtrl::CompareTroopList);
    items.insert(at, troop);
  }
  troops.Clear();
  for (const auto& troop : items) troops.Add(troop);
}

// A line's scale, a text of three numbers; a missing or short one leaves the line as drawn.
glm::vec3 ScaleOf(const core::IVTRefData& table, int id) {
  // The numbers are separated by blanks: "0.8 0.8 1" is read as it stands, while "0.8 0.8" fails
  // at the third number and gives 1, 1, 1 rather than the half-read scale.
  std::istringstream parts(table.GetElement<std::string>(id));
  glm::vec3 scale{1, 1, 1};
  if (!(parts >> scale.x >> scale.y >> scale.z)) return {1, 1, 1};
  return scale;
}

bool OnlyNpcs(const Troops& troops) {
  return ClanFightCtrl::GetTroopListNotNpcSize(troops) == 0;
}

}  // namespace

int32_t ClanFightBattleView::LineCount(int32_t fightLineNum) {
  return std::clamp(fightLineNum, 1, kMaxLines);
}

// Picks the last lineCount scale entries. With four lines at most, a count of 2 gives
// FirstLineScale + 2 and + 3, and a count of 4 starts at FirstLineScale itself. The count must
// come from LineCount; a larger one would start below the first entry.
std::vector<int> ClanFightBattleView::LineScaleElements(int32_t lineCount) {
  std::vector<int> ids;
  for (int i = kMaxLines - lineCount; i < kMaxLines; ++i) ids.push_back(FirstLineScale + i);
  return ids;
}

// ---- Building ----

void ClanFightBattleView::OnPreload() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // A second binding while the parts are still being made waits for the first.
  if (!point || !table || preloading_) return;
  preloading_ = true;
  // The template scales four lines at most; a count outside 1 to 4 is held to that range.
  const int32_t count = LineCount(point->FightLineNum());
  // One report is due from each line and one from each of the two waiting lists, so three lines
  // make 5. It is set before anything is built because OnPreloadCallback ignores reports while the
  // count is 0.
  preloadSize = count + 2;
  const std::vector<int> scaleIds = LineScaleElements(count);
  if (Ref<ui::UIGrid> grid =
          table->Exist(LineGrid) ? table->GetEngineElement<ui::UIGrid>(LineGrid) : nullptr) {
    const int32_t height = app::ConstDict::Instance()->GetI32DictValue(kLineHeights, count, 0);
    // A count without an entry in the table yields 0 and keeps the grid's own cell height.
    if (height > 0) grid->cellHeight = static_cast<float>(height);
  }
  List<int32_t> ids = List<int32_t>::Make();
  for (int32_t id = 1; id <= count; ++id) ids.Add(id);
  VTRefDataExtension::UpdateListRef<ClanFightBattleLineView, int32_t>(
      *this, LineGrid, LineTemplate, lines, ids,
      [this, table, scaleIds](ClanFightBattleLineView& line, const int32_t& id) {
        line.Index = id;
        const int scaleId = scaleIds[static_cast<size_t>(id - 1)];
        line.InitScale = ScaleOf(*table, scaleId);
        line.Parent = Ref<ClanFightBattleView>(this);
        line.Preload(Bind(this, &ClanFightBattleView::OnPreloadCallback));
      },
      nullptr, nullptr, true);
  for (bool side : {true, false}) {
    std::vector<Ref<ClanFightBattleTroopItem>>& cells = WaitingCells(side);
    VTRefDataExtension::UpdateListRef<ClanFightBattleTroopItem, ClanFightBattleView>(
        *this, side ? AttackerList : DefenderList, WaitingTemplate, kWaitingCells, cells,
        [this](ClanFightBattleTroopItem& cell) {
          cell.Parent = Ref<ClanFightBattleView>(this);
          cell.SetVTThriftData(nullptr);
        },
        [this, side, table] {
          // Remembers where the scroll view rests so that AdjustPosition can put it back. This
          // comes before the report below, because the last report starts InitBattle, whose
          // rebinding already schedules AdjustPosition.
          if (!side) {
            engine::SceneObject* list = table->GetEngineElementSceneObject(DefenderList).Get();
            Ref<ui::UIScrollView> scroll =
                list ? list->GetComponentInParent<ui::UIScrollView>() : nullptr;
            if (scroll && scroll->panel()) {
              _clipOffset = scroll->panel()->clipOffset();
              _localPosition = scroll->Object().GetTransform().LocalPosition();
            }
          }
          OnPreloadCallback();
        },
        true);
  }
}

// The report that brings the count to 0 fills the field, which happens once for each preload;
// later reports find 0 and are ignored. The guard is lowered before InitBattle, so a new binding
// can prepare the field again.
void ClanFightBattleView::OnPreloadCallback() {
  if (preloadSize <= 0) return;
  if (--preloadSize == 0) {
    preloading_ = false;
    InitBattle();
  }
}

// ---- Filling ----

void ClanFightBattleView::InitBattle() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  if (!point) return;
  // A side's map is used just when the record marks it as set and it is not null; otherwise that
  // side stays as it is.
  if (point->__isset.attackTroopsMap && point->AttackTroopsMap()) {
    FillSide(true, point->AttackTroopsMap());
  }
  if (point->__isset.defendTroopsMap && point->DefendTroopsMap()) {
    FillSide(false, point->DefendTroopsMap());
  }
  OnEndInitBattle();
}

// Key 0 holds the side's waiting troops and any other key is the Index of a line. Waiting troops
// are sorted here, while a line's troops go into its cells in the order given. A key without a
// matching line is skipped.
void ClanFightBattleView::FillSide(bool isAttacker, const Map<int8_t, Troops>& troopsMap) {
  for (const auto& [key, troops] : troopsMap) {
    // An empty or absent list keeps what the side or line shows.
    if (!troops || troops.Empty()) continue;
    if (key == 0) {
      Waiting(isAttacker) = troops;
      Sort(Waiting(isAttacker));
      BindWaiting(isAttacker);
      ShowNoneMarks();
      continue;
    }
    Ref<ClanFightBattleLineView> line = GetBattleLine(key);
    if (!line) continue;
    if (isAttacker) {
      line->UpdateAttackers(troops);
    } else {
      line->UpdateDefenders(troops);
    }
  }
}

// Shows the side's waiting troops in its fixed cells: with 3 troops, cells 0 to 2 receive them and
// the rest receive null, which removes troops shown earlier. Call it after each change to the
// list, since the cells do not follow the list by themselves.
void ClanFightBattleView::BindWaiting(bool isAttacker) {
  std::vector<Ref<ClanFightBattleTroopItem>>& cells = WaitingCells(isAttacker);
  const Troops& troops = Waiting(isAttacker);
  const int count = troops ? troops.Count() : 0;
  // The list keeps its cells and rebinds them; troops past the last cell wait unseen.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i]) continue;
    cells[i]->Parent = Ref<ClanFightBattleView>(this);
    const int k = static_cast<int>(i);
    cells[i]->SetVTThriftData(k < count ? troops[k] : nullptr);
  }
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::Reposition(*table, isAttacker ? AttackerList : DefenderList);
  }
  AdjustPosition(isAttacker ? AttackerList : DefenderList);
}

// The two marks follow different rules: the attackers' mark needs an empty list, while the
// defenders' mark also appears when NPCs are the only ones waiting.
void ClanFightBattleView::ShowNoneMarks() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, AttackerNone, !r_attackers || r_attackers.Empty());
  VTRefDataBaseExtension::SetVisible(*table, DefenderNone, OnlyNpcs(r_defenders));
}

// Joining troops are added before the action loop starts, so that an action for a troop that has
// just joined can already find its cell.
void ClanFightBattleView::OnEndInitBattle() {
  mInited = true;
  if (mCallAddRole) OnAddRole();
  if (mCallUpdate) OnCallUpdate();
}

// New troops enter the waiting list of their side, not a line. Both lists are sorted and the marks
// refreshed, but just the sides that gained a troop are bound again, which leaves the other side's
// cells and scroll position alone.
void ClanFightBattleView::OnAddRole() {
  List<Ptr<ClanFightBattleRole>> roles = ClanFightCtrl::Instance()->TryGetAddRoles();
  if (!roles || roles.Empty()) return;
  bool attackers = false;
  bool defenders = false;
  for (const auto& role : roles) {
    if (!role) continue;
    Waiting(role->isAttacker).Add(role->data);
    (role->isAttacker ? attackers : defenders) = true;
  }
  Sort(r_attackers);
  Sort(r_defenders);
  ShowNoneMarks();
  if (attackers) BindWaiting(true);
  if (defenders) BindWaiting(false);
}

// ---- Finding ----

Ref<ClanFightBattleTroopItem> ClanFightBattleView::FindIn(
    std::vector<Ref<ClanFightBattleTroopItem>>& cells, const Ptr<ClanFightBattleRole>& role) {
  for (size_t i = cells.size(); i-- > 0;) {
    const Ref<ClanFightBattleTroopItem>& cell = cells[i];
    if (!cell || !cell->VTThriftData()) continue;
    if (!ClanFightCtrl::IsEqual(cell->VTThriftData(), role->data)) continue;
    // A matching cell normally has to be shown, but an NPC is accepted even while its cell is
    // hidden.
    if (cell->IsShown() || cell->VTThriftData()->ObjectType() == kNpcObject) return cell;
  }
  return nullptr;
}

// Finds the cell showing a troop, starting from role->lineId, where 0 means the waiting list and 3
// means lines[2]. If the troop is no longer there, the waiting list and then every line is
// searched, and lineId is corrected to the place found: a hit in lines[0] sets it to 1. Null means
// that no cell shows the troop, which OnCallUpdate answers with a reset.
Ref<ClanFightBattleTroopItem> ClanFightBattleView::GetRole(const Ptr<ClanFightBattleRole>& role) {
  if (!role || !role->data) return nullptr;
  if (role->lineId != 0) {
    const size_t at = static_cast<size_t>(role->lineId - 1);
    if (at < lines.size() && lines[at]) {
      if (Ref<ClanFightBattleTroopItem> cell = lines[at]->FindRole(role)) return cell;
    }
  } else if (Ref<ClanFightBattleTroopItem> cell = FindIn(WaitingCells(role->isAttacker), role)) {
    return cell;
  }
  if (Ref<ClanFightBattleTroopItem> cell = FindIn(WaitingCells(role->isAttacker), role)) {
    role->lineId = 0;
    return cell;
  }
  for (size_t k = 0; k < lines.size(); ++k) {
    if (!lines[k]) continue;
    if (Ref<ClanFightBattleTroopItem> cell = lines[k]->FindRole(role)) {
      role->lineId = static_cast<uint8_t>(k + 1);
      return cell;
    }
  }
  return nullptr;
}

// Compares the line's Index rather than its place in the vector; FillSide and
// CreateRoleInFightList rely on null for a line the field does not have.
Ref<ClanFightBattleLineView> ClanFightBattleView::GetBattleLine(int32_t index) {
  for (size_t i = lines.size(); i-- > 0;) {
    if (lines[i] && lines[i]->Index == index) return lines[i];
  }
  return nullptr;
}

Ptr<ClanFightTroopsResponse> ClanFightBattleView::GetRoleInFightLine(bool isAttacker,
                                                                     uint8_t lineId,
                                                                     int32_t index) {
  // For lineId 0 the subtraction wraps to a huge value, which the next line rejects along with
  // lines past the end.
  const size_t at = static_cast<size_t>(lineId) - 1;
  if (lineId == 0 || at >= lines.size() || !lines[at]) return nullptr;
  Ref<ClanFightBattleTroopItem> cell = lines[at]->GetRole(isAttacker, index);
  return cell ? cell->VTThriftData() : nullptr;
}

// ---- Moving ----

void ClanFightBattleView::MoveRoleToFightList(const Ref<ClanFightBattleTroopItem>& item,
                                              const Ptr<ClanFightAction>& action,
                                              Callback<void()> callback) {
  // The removal gets no callback, so the caller's callback runs once, at the end of the entry into
  // the line, and not already when the troop leaves the waiting list.
  RemoveRoleInReadyList(item, action, nullptr);
  CreateRoleInFightList(action, std::move(callback));
}

void ClanFightBattleView::RemoveRoleInReadyList(const Ref<ClanFightBattleTroopItem>& item,
                                                const Ptr<ClanFightAction>& action,
                                                Callback<void()> callback) {
  (void)item;
  if (action && action->role) {
    const bool side = action->role->isAttacker;
    // The troop is removed by its data, not by its cell, and the whole list is bound again so that
    // the troops behind it move up.
    ClanFightCtrl::Remove(Waiting(side), action->role->data);
    BindWaiting(side);
    ShowNoneMarks();
  }
  if (callback) callback();
}

void ClanFightBattleView::CreateRoleInFightList(const Ptr<ClanFightAction>& action,
                                                Callback<void()> callback) {
  if (!action) return;
  // AddRole puts the troop into the cell and records its new line and index on the role; OnEnter
  // then takes over the callback.
  Ref<ClanFightBattleLineView> line = GetBattleLine(action->updateLineId);
  Ref<ClanFightBattleTroopItem> cell = line ? line->AddRole(action) : nullptr;
  if (cell) return cell->OnEnter(action, std::move(callback));
  // A line or slot the field lacks: nothing enters, the action ends and frees the role.
  if (action->role) action->role->SetIsBusy(false);
  if (callback) callback();
}

// Puts the scroll view back where OnPreload found it, a few frames later. The table, list and
// panel are looked up again when the wait ends, because they may no longer be there by then.
void ClanFightBattleView::AdjustPosition(int32_t id) {
  core::VTTickHelper::Waitfor(
      Bind(this,
           [this, id] {
             Ref<core::IVTRefData> table = RefData();
             engine::SceneObject* list =
                 table && table->Exist(id) ? table->GetEngineElementSceneObject(id).Get() : nullptr;
             Ref<ui::UIScrollView> scroll =
                 list ? list->GetComponentInParent<ui::UIScrollView>() : nullptr;
             if (!scroll || !scroll->panel()) return;
             scroll->panel()->SetClipOffset(_clipOffset);
             scroll->Object().GetTransform().SetLocalPosition(_localPosition);
           }),
      kFramesBetweenPasses, core::FrameCountType::EndOfFrame, this);
}

// ---- The action loop ----

Ptr<app::OutEventParam> ClanFightBattleView::OnUpdateFight(const Ptr<app::InputEventParam>&) {
  mCallUpdate = true;
  if (mInited) OnCallUpdate();
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightBattleView::OnUpdateBattleRole(
    const Ptr<app::InputEventParam>& param) {
  const int32_t point = param ? param->GetParam<int32_t>(0) : 0;
  const int32_t instance = param ? param->GetParam<int32_t>(1) : 0;
  // Either id is enough, but 0 does not count as a match: parameters 0 and 12 reach the field of
  // instance 12, while 0 and 0 reach none, even if pointId is 0 as well.
  if ((point != 0 && point == pointId) || (instance != 0 && instance == instanceId)) {
    mCallAddRole = true;
    if (mInited) OnAddRole();
  }
  return nullptr;
}

// One pass starts one action. The role is marked busy before its cell is searched and stays so
// until RunCompletion. While more actions are queued, another pass follows after a short wait
// without waiting for this action to end, so several troops can act at the same time.
void ClanFightBattleView::OnCallUpdate() {
  if (isResetting) return;
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  Ptr<ClanFightAction> action = ctrl->TryGetAction();
  if (!action || !action->role) return;
  action->role->SetIsBusy(true);
  Ref<ClanFightBattleTroopItem> cell = GetRole(action->role);
  // A troop without a cell means that the field no longer agrees with the controller, so the whole
  // field is reset instead of skipping the action.
  if (!cell) return ResetBattle();
  cell->Play(action, Bind(this, [this, cell, action] { RunCompletion(cell, action); }));
  if (ctrl->GetActionSize() >= 1) {
    core::VTTickHelper::Waitfor(Bind(this, &ClanFightBattleView::OnCallUpdate),
                                kFramesBetweenPasses, core::FrameCountType::EndOfFrame, this);
  }
}

// The role is freed before the line is checked, because CheckLoopFight starts the loop just
// between two front cells that are not busy. The next action is requested last, so that it meets a
// cell already back at rest.
void ClanFightBattleView::RunCompletion(const Ref<ClanFightBattleTroopItem>& cell,
                                        const Ptr<ClanFightAction>& action) {
  if (cell) cell->ResetState();
  if (action->role) action->role->SetIsBusy(false);
  if (cell && cell->IsFightList() && cell->IsFightPosition && cell->IsShown()) {
    if (Ref<ClanFightBattleLineView> line = cell->Line) line->CheckLoopFight();
  }
  OnCallUpdate();
}

// Raising isResetting first turns passes that are still scheduled into no-ops. The cells and lines
// themselves stay and lose just their troops, so the field can be filled again without being
// rebuilt. The controller is called last, when nothing old is shown any more.
void ClanFightBattleView::ResetBattle() {
  isResetting = true;
  r_attackers.Clear();
  r_defenders.Clear();
  for (bool side : {true, false}) {
    for (const Ref<ClanFightBattleTroopItem>& cell : WaitingCells(side)) {
      if (cell) cell->SetVTThriftData(nullptr);
    }
  }
  for (const Ref<ClanFightBattleLineView>& line : lines) {
    if (line) line->Remove();
  }
  ClanFightCtrl::Instance()->ResetPointBattle(pointId, instanceId);
}

}  // namespace vt::clan_fight
