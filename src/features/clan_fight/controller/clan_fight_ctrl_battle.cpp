/*
 * Opens, restarts and leaves a watched point or dungeon battle, and hands out its queued actions
 * one at a time. A point battle starts with a watch request to the server, a dungeon battle with a
 * point record from the caller and three callbacks kept until exit. Roles are stored by instance
 * id, and TryGetAction uses that id to give an action its role when it reaches the head of the
 * queue. The troop record helpers at the end match by owner and troop number instead.
 */
#include "features/clan_fight/battle/clan_fight_battle_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"

#include "features/clan_fight/battle/clan_fight_battle_troop_item.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/clan_fight_troop.h"

// The one watched battle: its roles, the queue of actions still to play and the rule that decides
// when the next one may play.

namespace vt::clan_fight {
namespace {

using app::ClanFightAction;
using app::ClanFightActionType;
using app::ClanFightBattleRole;

}  // namespace

void ClanFightCtrl::OnEnterPoint(int32_t pointId, int32_t clanId) {
  // Only opens the screen; the watch request and the battle state belong to OnEnterBattle. The ids
  // are captured by value because the screen is filled once it has loaded.
  OpenFightScreen<IClanFightBattleView>(
      ClanFightBattleView::kSceneId,
      [pointId, clanId](IClanFightBattleView& view) { view.SetData(pointId, clanId); });
}

void ClanFightCtrl::OnEnterBattle(int32_t pointId, int32_t pointClanId) {
  battlePointId = pointId;
  battlePointClanId = pointClanId;
  battleRoles.Clear();
  actions.Clear();
  SendClanFightRequest(WatchBattleReq, pointId);
}

void ClanFightCtrl::OnEnterDungeon(const Ptr<messages::ClanFightPointResponse>& point,
                                   Callback<void(int32_t, List<int32_t>)> onJoin,
                                   Callback<void(int32_t)> onRecall,
                                   Callback<void(int32_t)> onExit) {
  if (!point) return;
  // A watch is of a point or of an instance, so the point id is zeroed when an instance is
  // entered. Both ids must be set before UpdatePointResponse, which collects troops for the
  // watched battle.
  battlePointId = 0;
  battleInstanceId = point->InstanceId();
  KeepDungeonCallbacks(std::move(onJoin), std::move(onRecall), std::move(onExit));
  // A dungeon battle is watched with or without the map open.
  if (!entered_) dungeonListening_ = true;
  Listen();
  UpdatePointResponse(point);
  OpenFightScreen<IClanFightBattleView>(
      ClanFightBattleView::kSceneId,
      [point](IClanFightBattleView& view) { view.SetDungeonData(point); });
}

void ClanFightCtrl::OnOpenDungeonSelfTeamList(int32_t instanceId) {
  OpenFightScreen<IClanFightTroopListView>(
      SelfTroopListScene, [instanceId](IClanFightTroopListView& view) {
        view.SetStyle(ClanFightTroopListStyle::Self);
        // The controller and its join callback are looked up when the choice is made, so a choice
        // made after OnExitPoint has emptied the callback does nothing.
        view.SetOnCallback(Unbound<void(List<int32_t>)>([instanceId](List<int32_t> troops) {
          Ptr<ClanFightCtrl> ctrl = Instance();
          if (ctrl->onJoinDungeon) ctrl->onJoinDungeon(instanceId, std::move(troops));
        }));
        view.SetPointId(0);
      });
}

void ClanFightCtrl::OnExitPoint(int32_t pointId, int32_t dungeonInstanceId) {
  battlePointId = 0;
  battleInstanceId = 0;
  battleRoles.Clear();
  actions.Clear();
  // A dungeon exit passes point 0 and sends no stop request.
  if (pointId != 0) SendClanFightRequest(StopWatchingReq, pointId);
  // Taken before the call: the callback may start the next battle.
  Callback<void(int32_t)> onExit = std::move(onExitDungeon);
  // Emptied before onExit runs: a dungeon entered from inside it stores its own callbacks, which
  // clearing afterwards would wipe.
  onJoinDungeon = nullptr;
  onRecallDungeon = nullptr;
  onExitDungeon = nullptr;
  // A dungeon battle watched without the map stops hearing the map messages with it.
  if (dungeonListening_ && !entered_) Unlisten();
  if (onExit) onExit(dungeonInstanceId);
}

void ClanFightCtrl::ResetPointBattle(int32_t pointId, int32_t dungeonInstanceId) {
  (void)dungeonInstanceId;
  battleRoles.Clear();
  actions.Clear();
  if (pointId != 0) SendClanFightRequest(StopWatchingReq, pointId);
  SendClanFightRequest(WatchBattleReq, pointId);
}

void ClanFightCtrl::AddBattleRole(const Ptr<ClanFightBattleRole>& role) {
  if (role) battleRoles.Set(role->instanceId, role);
}

Ptr<ClanFightBattleRole> ClanFightCtrl::GetBattleRole(int32_t instanceId) const {
  return battleRoles.Get(instanceId);
}

void ClanFightCtrl::RemoveBattleRole(const Ptr<ClanFightBattleRole>& role) {
  if (role) battleRoles.Remove(role->instanceId);
}

List<Ptr<ClanFightBattleRole>> ClanFightCtrl::TryGetAddRoles() {
  if (addRoles.Empty()) return nullptr;
  // Copied because clearing addRoles in place would also empty a list shared with the caller.
  List<Ptr<ClanFightBattleRole>> roles = addRoles.Copy();
  addRoles.Clear();
  return roles;
}

Ptr<ClanFightAction> ClanFightCtrl::TryGetAction() {
  if (actions.Empty()) return nullptr;
  Ptr<ClanFightAction> head = actions[0];
  // A null entry is dropped and null returned, so a null result does not mean that the queue is
  // empty.
  if (!head) {
    actions.RemoveAt(0);
    return nullptr;
  }
  // The role is looked up this late because it may have been added after the action was queued.
  if (!head->role) head->role = GetBattleRole(head->instanceId);
  if (!head->role) {
    // The tutorial war skips an action whose role is unknown. Otherwise the open battle screen
    // restarts the battle, and without a screen the action stays at the head.
    if (isGuidWar) {
      actions.RemoveAt(0);
    } else if (Ref<IClanFightBattleView> view = BattleView) {
      view->ResetBattle();
    }
    return nullptr;
  }
  // A blocked head holds the whole queue: no later action overtakes it.
  if (head->role->isBusy()) return nullptr;
  if (head->type == ClanFightActionType::Move && head->updateLineId != 0) {
    if (Ref<IClanFightBattleView> view = BattleView) {
      Ptr<messages::ClanFightTroopsResponse> occupant =
          view->GetRoleInFightLine(head->role->isAttacker, head->updateLineId, head->updateIndex);
      Ptr<ClanFightBattleRole> occupantRole =
          occupant ? GetBattleRole(occupant->InstanceId()) : nullptr;
      if (occupantRole && occupantRole->isBusy()) return nullptr;
    }
  }
  actions.RemoveAt(0);
  return head;
}

Ref<ClanFightBattleTroopItem> ClanFightTroopRecords::FindRole(
    const std::vector<Ref<ClanFightBattleTroopItem>>& list,
    const Ptr<app::ClanFightBattleRole>& role) {
  if (!role || !role->data) return nullptr;
  for (size_t i = list.size(); i-- > 0;) {
    const Ref<ClanFightBattleTroopItem>& cell = list[i];
    if (!cell || !cell->VTThriftData() || !IsEqual(cell->VTThriftData(), role->data)) continue;
    // A hidden cell of a player's troop does not count, and the search goes on towards the front.
    if (cell->IsShown() || cell->VTThriftData()->ObjectType() == kNpcObject) return cell;
  }
  return nullptr;
}

bool ClanFightTroopRecords::IsEqual(const Ptr<messages::ClanFightTroopsResponse>& a,
                                    const Ptr<messages::ClanFightTroopsResponse>& b) {
  if (!a || !b) return a == b;
  return a->User_id() == b->User_id() && a->TroopsId() == b->TroopsId();
}

bool ClanFightTroopRecords::Remove(BattleTroops& troops,
                                   const Ptr<messages::ClanFightTroopsResponse>& data) {
  if (!troops) return false;
  for (int i = troops.Count() - 1; i >= 0; --i) {
    if (IsEqual(troops[i], data)) {
      troops.RemoveAt(i);
      return true;
    }
  }
  return false;
}

}  // namespace vt::clan_fight
