/*
 * Takes one clan-fight map message, merges what it carries into the controller's state and raises
 * game events so that open screens redraw. OnParseResponse unwraps the reply and ParseMapResponse
 * walks it, with StorePoint and UpdatePoint keeping the shared `points` table. Troops of the
 * battle being watched become roles through RoleOf and AddBattleRole, and their actions queue in
 * `actions`, which SortActions puts in playing order. State is written before the event that
 * announces it, so a handler that reads the controller finds the new values. A few fields go
 * straight to a screen instead, mostly only when OpenView finds it open.
 */
#include <algorithm>

#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "features/clan_fight/battle/clan_fight_battle_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/controller/clan_fight_events.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "features/clan_fight/map/clan_fight_ff_award_view.h"
#include "features/clan_fight/map/clan_fight_transport.h"
#include "protocol/clan/clan_fight_award.h"
#include "protocol/clan/clan_fight_event.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/clan_fight_troop.h"
#include "protocol/clan/notice.h"
#include "protocol/item/resource.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

// The handling of the clan-fight map message, field by field in a fixed order.

namespace vt::clan_fight {
namespace {

namespace Events = app::GameEventConst;
using messages::VTQ_ClanFightMapResponseRespType;
using Reply = messages::VTQ_ClanFightMapResponseRespType;

// RespType() is compared as an int8_t, so the enum value is narrowed once here instead of at each
// test.
constexpr int8_t Is(Reply reply) {
  return static_cast<int8_t>(reply);
}

// A troop of the watched battle as it stands in its line.
Ptr<app::ClanFightBattleRole> RoleOf(const Ptr<messages::ClanFightTroopsResponse>& troop,
                                     bool isAttacker) {
  // `troop` must not be null, which the callers check first. The role keeps the troop itself in
  // `data` beside the copied numbers. The line is narrowed to uint8_t, so only 0 to 255 come
  // through unchanged.
  auto role = MakePtr<app::ClanFightBattleRole>();
  role->instanceId = troop->InstanceId();
  role->data = troop;
  role->isAttacker = isAttacker;
  role->lineId = static_cast<uint8_t>(troop->Fight_list());
  role->index = troop->Fight_index();
  role->hp = troop->Forces();
  role->maxHp = troop->Max_forces();
  return role;
}

// The open screen of `sceneId` when it is a `View`, else null.
template <class View>
Ref<View> OpenView(int32_t sceneId) {
  // The scene manager is asked first, and only if it exists. The fallback accepts the top scene
  // when its id matches, which covers a screen the scene manager does not return. A screen of
  // another class ends as null in the final cast.
  Ref<ui::IVTSceneViewer> screen;
  if (resources::SceneMgr::HasInstance()) screen = resources::SceneMgr::Instance()->Get(sceneId);
  if (!screen) {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    Ref<ui::IVTSceneViewer> top = screens ? screens->TopScene() : nullptr;
    if (top && top->SceneId() == sceneId) screen = top;
  }
  return RefCast<View>(screen);
}

}  // namespace

// Merges `r` into `stored` in place and returns `stored`, so whoever already holds that point sees
// the new values without fetching it again. With one side null the other comes back unchanged.
Ptr<messages::ClanFightPointResponse> ClanFightCtrl::UpdatePoint(
    const Ptr<messages::ClanFightPointResponse>& stored,
    const Ptr<messages::ClanFightPointResponse>& r) {
  if (!stored) return r;
  if (!r) return stored;
  // VT_COPY_OR_RESET below refers to `to` and `from` by name, so renaming either breaks it.
  messages::ClanFightPointResponse& to = *stored;
  const messages::ClanFightPointResponse& from = *r;
  // Base fields keep their value when a message leaves them out.
  MergeCommonPointFields(to, from);
  // These four follow the base-field rule, unlike the list after them. If a stored point has
  // npc_num 5 and a cdTime, and a message sets neither, npc_num stays 5 while cdTime falls back to
  // its type's default and loses its set flag. A new field has to be put in the group whose rule
  // it needs.
  VT_CLAN_FIGHT_COPY_IF_SET(FightLineNum, fightLineNum)
  VT_CLAN_FIGHT_COPY_IF_SET(Npc_num, npc_num)
  VT_CLAN_FIGHT_COPY_IF_SET(Npc_max_num, npc_max_num)
  VT_CLAN_FIGHT_COPY_IF_SET(ListAward, listAward)
  // Transient fields (timers, troops, leaders, flags) are what the message says, or nothing.
#define VT_COPY_OR_RESET(Field, flag)      \
  if (from.__isset.flag) {                 \
    to.Set##Field(from.Field());           \
  } else {                                 \
    to.Set##Field(decltype(to.Field()){}); \
    to.__isset.flag = false;               \
  }
  VT_COPY_OR_RESET(Time, time)
  VT_COPY_OR_RESET(AttackTroopsMap, attackTroopsMap)
  VT_COPY_OR_RESET(DefendTroopsMap, defendTroopsMap)
  VT_COPY_OR_RESET(EventName, eventName)
  VT_COPY_OR_RESET(CdTime, cdTime)
  VT_COPY_OR_RESET(IsLink, isLink)
  VT_COPY_OR_RESET(FirstFightAwardIcon, firstFightAwardIcon)
  VT_COPY_OR_RESET(IsCanReceiveAward, isCanReceiveAward)
  VT_COPY_OR_RESET(BtnCDTime, btnCDTime)
  VT_COPY_OR_RESET(ShowHelpCDTime, showHelpCDTime)
  VT_COPY_OR_RESET(IsShowFirstFightAwardMenu, isShowFirstFightAwardMenu)
  VT_COPY_OR_RESET(IsMaskEventNpc, isMaskEventNpc)
  VT_COPY_OR_RESET(DefendLeader, defendLeader)
  VT_COPY_OR_RESET(AttackLeader, attackLeader)
  VT_COPY_OR_RESET(InstanceId, instanceId)
  VT_COPY_OR_RESET(AttackLeaderList, attackLeaderList)
  VT_COPY_OR_RESET(Garrison_players, garrison_players)
  VT_COPY_OR_RESET(Garrison_troops, garrison_troops)
  VT_COPY_OR_RESET(Official_num, official_num)
  VT_COPY_OR_RESET(Official_max, official_max)
  VT_COPY_OR_RESET(Mercenary_num, mercenary_num)
  VT_COPY_OR_RESET(Mercenary_max, mercenary_max)
  VT_COPY_OR_RESET(OfficalName, officalName)
  VT_COPY_OR_RESET(PointFightingDesc, pointFightingDesc)
  VT_COPY_OR_RESET(PointColor, pointColor)
  VT_COPY_OR_RESET(Show, show)
  VT_COPY_OR_RESET(Flag_icon_id, flag_icon_id)
  VT_COPY_OR_RESET(Flag_name, flag_name)
  VT_COPY_OR_RESET(Random_award, random_award)
  VT_COPY_OR_RESET(PointEffect, pointEffect)
  VT_COPY_OR_RESET(Npc_icons, npc_icons)
  VT_COPY_OR_RESET(Forces_state, forces_state)
  VT_COPY_OR_RESET(Forces_degree, forces_degree)
  VT_COPY_OR_RESET(Garrison, garrison)
#undef VT_COPY_OR_RESET
  return stored;
}

// `r` must not be null. The result is the table's object for that point id, which for a known
// point is not `r`; callers pass on the result so that listeners get the merged point.
Ptr<messages::ClanFightPointResponse> ClanFightCtrl::StorePoint(
    const Ptr<messages::ClanFightPointResponse>& r) {
  Ptr<messages::ClanFightPointResponse> stored = points.Get(r->Point_id());
  if (!stored) {
    // The first message about a point supplies the stored object itself, so later merges write
    // into that same object.
    points.Set(r->Point_id(), r);
    return r;
  }
  return UpdatePoint(stored, r);
}

// Stores the point, then adds its troops to the battle if it is the watched one, and raises the
// update last, when both are in place.
void ClanFightCtrl::UpdatePointResponse(const Ptr<messages::ClanFightPointResponse>& r) {
  if (!r) return;
  Ptr<messages::ClanFightPointResponse> stored = StorePoint(r);
  // Either id is enough to match. Zero means no point or instance, and without the zero tests a
  // message lacking an id would match a controller that watches nothing.
  const bool watched = (r->Point_id() != 0 && r->Point_id() == battlePointId) ||
                       (r->InstanceId() != 0 && r->InstanceId() == battleInstanceId);
  if (watched) {
    // Reads the troops from the message, so only those sent this time are added. Null troops are
    // skipped because RoleOf dereferences its argument.
    auto addSide = [this](const auto& lines, bool isSet, bool isAttacker) {
      if (!isSet || !lines) return;
      for (const auto& [line, troops] : lines) {
        for (const auto& troop : troops) {
          if (troop) AddBattleRole(RoleOf(troop, isAttacker));
        }
      }
    };
    addSide(r->AttackTroopsMap(), r->__isset.attackTroopsMap, true);
    addSide(r->DefendTroopsMap(), r->__isset.defendTroopsMap, false);
  }
  Raise(Events::ClanFight_Update_Point, app::MakeInput(stored));
}

void ClanFightCtrl::SortActions() {
  // Callbacks first, then by the server's action id; equal ids keep their order of arrival.
  auto rank = [](const Ptr<app::ClanFightAction>& action) {
    return std::pair(action->type != app::ClanFightActionType::Callback, action->actionId);
  };
  // Each key is ((not Callback, actionId), position). False sorts before true, which puts
  // callbacks first, and the position breaks ties, since std::sort alone does not keep equal
  // elements in order. Arrivals other 4, Callback 9, other 4, Callback 2 become Callback 2,
  // Callback 9, then the two 4s as they came.
  std::vector<std::pair<std::pair<bool, int32_t>, int>> order;
  order.reserve(static_cast<size_t>(actions.Count()));
  for (int i = 0; i < actions.Count(); ++i) order.push_back({rank(actions[i]), i});
  std::sort(order.begin(), order.end());
  auto sorted = List<Ptr<app::ClanFightAction>>::Make();
  for (const auto& [key, i] : order) sorted.Add(actions[i]);
  actions = sorted;
}

void ClanFightCtrl::ShowDonateForces(const Ptr<messages::DonateForces>& forces,
                                     const List<Ptr<messages::VTQ_ResourceResponse>>& awards) {
  // A screen that is already open is refilled in place instead of being loaded a second time.
  if (auto view = OpenView<IDonateForcesView>(app::SceneIds::kDonateForces))
    return view->Init(forces, awards);
  // Loading may finish after this call has returned, so the callback holds its own copy of the
  // `forces` pointer.
  OpenFightScreen<IDonateForcesView>(
      app::SceneIds::kDonateForces,
      [forces](IDonateForcesView& view) { view.Init(forces, nullptr); });
}

void ClanFightCtrl::OnParseResponse(const core::ResponseWrapper& resp) {
  // A reply of another message type casts to null and is ignored here.
  if (auto message = PtrCast<messages::VTQ_ClanFightMapResponse>(resp.response)) {
    ParseMapResponse(message);
  }
}

// The blocks are mostly independent tests, not alternatives: one message may carry points, troops,
// actions and awards together, and each part present is handled in turn. Moving a block can change
// what a later one finds.
void ClanFightCtrl::ParseMapResponse(const Ptr<messages::VTQ_ClanFightMapResponse>& message) {
  if (!message) return;
  const messages::VTQ_ClanFightMapResponse& m = *message;
  // Detection comes first so that the very map that starts the tutorial is rewritten too. The
  // replacement edits the message's own objects, so the transport controller and every block below
  // read the replaced ids.
  DetectGuidWar(m);
  if (isGuidWar) ReplaceGuidPlaceholders(m);
  const auto& set = m.__isset;
  const int8_t type = m.RespType();
  ClanFightTransportCtrl::Instance()->ParseResponse(message);
  // The claim of every ranking reward is answered with the same type and no title: the map
  // keeps the title it shows.
  if (type == Is(Reply::ReignTitle) && set.reign_title) {
    Raise(Events::CLANFIGHT_UPDATE_REIGN, app::MakeInput(m.Reign_title().Str()));
  } else if (type == Is(Reply::TroopMoves) && set.clanPointUpdateLists) {
    Raise(Events::VT9_MAP_TROOPS_MOVE, app::MakeInput(m.ClanPointUpdateLists()));
  }
  if (set.pointList && m.PointList()) {
    // Collects the table's objects rather than the message's, so the events below carry merged
    // points.
    std::vector<Ptr<messages::ClanFightPointResponse>> merged;
    for (const auto& point : m.PointList()) {
      if (point) merged.push_back(StorePoint(point));
    }
    // A full map raises one event with the whole table instead of one per point. It is merged like
    // any other list: points it leaves out stay in `points`.
    if (type == Is(Reply::FullMap)) {
      Raise(Events::ClanFight_Init, app::MakeInput(points, m.Reign_title().Str()));
    } else {
      // Only once every point is merged, so that a listener sees the whole message's table.
      for (const auto& point : merged) Raise(Events::ClanFight_Update_Point, app::MakeInput(point));
    }
  }
  if (set.clanFightPointResponse && m.ClanFightPointResponse()) {
    UpdatePointResponse(m.ClanFightPointResponse());
    // Only a battle view that is already open is refreshed; this reply does not open one.
    if (type == Is(Reply::WatchedPoint)) {
      if (Ref<IClanFightBattleView> battle =
              OpenView<IClanFightBattleView>(ClanFightBattleView::kSceneId)) {
        battle->SetIsShowAdditionState(true);
        battle->SetDungeonData(m.ClanFightPointResponse());
      }
    }
  }
  if (set.eventList && m.EventList()) {
    // The list replaces the whole table, and an id that occurs twice keeps its last entry. The
    // single event handled next adds or overwrites one entry without clearing.
    events.Clear();
    for (const auto& event : m.EventList()) {
      if (event) events.Set(event->EventId(), event);
    }
    Raise(Events::ClanFight_Init_EventList, MakePtr<app::InputEventParam>());
  }
  if (set.clanFightEventResponse && m.ClanFightEventResponse()) {
    events.Set(m.ClanFightEventResponse()->EventId(), m.ClanFightEventResponse());
    Raise(Events::ClanFight_Update_Event, app::MakeInput(m.ClanFightEventResponse()));
  }
  if (set.troopsList && m.TroopsList()) {
    // A ClanTroops reply is only passed to listeners and never stored, so it cannot overwrite the
    // player's own teams. Under any other type the list becomes `selfTeams`, sorted and prepared
    // before the event goes out.
    if (type != Is(Reply::ClanTroops)) {
      selfTeams = m.TroopsList();
      SortTroop();
      InitEmbattle();
      Raise(Events::ClanFight_InitTroop, app::MakeInput(selfTeams));
    } else {
      Raise(Events::ClanFight_Update_TroopList, app::MakeInput(m.TroopsList()));
    }
  }
  if (set.clanFightTroopsResponse && m.ClanFightTroopsResponse() &&
      m.ClanFightTroopsResponse()->User_id() == app::VTUserInfo::GameUserId) {
    UpdateTroop(m.ClanFightTroopsResponse());
    SortTroop();
    InitEmbattle();
  }
  // Compares the ids of the message itself, not those of a point inside it. Both the troop and the
  // action blocks below depend on it.
  const bool watched = (battlePointId != 0 && battlePointId == m.Point_id()) ||
                       (battleInstanceId != 0 && battleInstanceId == m.CopyInstance());
  if (set.updateTroopsList && m.UpdateTroopsList()) {
    auto roles = List<Ptr<app::ClanFightBattleRole>>::Make();
    // Sorting and InitEmbattle wait until the loop is over, so several own troops in one message
    // cost one pass.
    bool ownChanged = false;
    for (const auto& troop : m.UpdateTroopsList()) {
      if (!troop) continue;
      if (troop->User_id() == app::VTUserInfo::GameUserId) {
        UpdateTroop(troop);
        ownChanged = true;
      }
      if (watched) {
        Ptr<app::ClanFightBattleRole> role = RoleOf(troop, troop->Attank());
        AddBattleRole(role);
        roles.Add(role);
      }
    }
    if (ownChanged) {
      SortTroop();
      InitEmbattle();
    }
    // `roles` stays empty when the message is not for the watched battle, and the plain list event
    // is raised instead. Otherwise the new roles are added to those in `addRoles`, and the event
    // carries just the two battle ids.
    if (!roles.Empty()) {
      for (const auto& role : roles) addRoles.Add(role);
      Raise(Events::ClanFight_Update_FightTroop, app::MakeInput(battlePointId, battleInstanceId));
    } else {
      Raise(Events::ClanFight_Update_TroopList, app::MakeInput(m.UpdateTroopsList()));
    }
  }
  // Must stay after the point and troop blocks: they hand this message's roles to AddBattleRole
  // before GetBattleRole is asked for them here.
  if (set.troopsActionList && m.TroopsActionList() && watched) {
    for (const auto& source : m.TroopsActionList()) {
      if (!source) continue;
      auto action = MakePtr<app::ClanFightAction>();
      action->role = GetBattleRole(source->InstanceId());
      action->actionId = source->Action_id();
      action->instanceId = source->InstanceId();
      action->source = source;
      action->updateHp = source->Forces();
      action->updateContribute = source->Contribute();
      action->updateKillNum = source->KillNum();
      action->updateLineId = static_cast<uint8_t>(source->Fight_list());
      action->updateIndex = source->Fight_index();
      action->type = app::ClanFightAction::TypeOf(source->ActionType(), source->HarmType());
      actions.Add(action);
    }
    // Sorts the entire queue, so actions still waiting from earlier messages are ordered together
    // with the new ones.
    SortActions();
    Raise(Events::ClanFight_Update_Fight, app::MakeInput(battlePointId, battleInstanceId));
  }
  if (set.listAward && m.ListAward()) Awards = m.ListAward();
  if (set.award_state) {
    AwardState = m.Award_state();
    Raise(Events::ClanFight_Update_AwardState, app::MakeInput(AwardState));
  }
  // Stored ahead of the alliance block, whose event carries this time as well.
  if (set.ally_lossTime) AllylossTime = m.Ally_lossTime();
  // The pair is one state: a push that names only one of them ends the other (an alliance
  // that lapses arrives as its state alone), so the other reads 0 rather than staying as it was.
  if (set.ally_clan_id || set.ally_state) {
    // With 7 and 1 stored, a push that sets only the state to 2 leaves 0 and 2. A push with
    // neither field skips the block and keeps both.
    AllianceClanId = set.ally_clan_id ? m.Ally_clan_id() : int8_t{0};
    AllianceState = set.ally_state ? m.Ally_state() : int8_t{0};
    Raise(Events::ClanFight_Update_Alliance,
          app::MakeInput(AllianceClanId, AllianceState, AllylossTime));
  }
  if (set.ally_msg && m.Ally_msg()) {
    AllianceMsg = m.Ally_msg();
    Raise(Events::ClanFight_Update_AllianceMsg, app::MakeInput(AllianceMsg.Str()));
  }
  if (set.clanFightRankingList && m.ClanFightRankingList()) {
    Raise(Events::ClanFight_Init_RankList, app::MakeInput(m.ClanFightRankingList()));
  }
  if (set.clanFightAwardList && m.ClanFightAwardList()) {
    Raise(type == Is(Reply::RankRewards) ? Events::ClanFight_Init_RankAwardList
                                         : Events::CLANFIGHT_ONEUPDATE_RANKAWARD,
          app::MakeInput(m.ClanFightAwardList()));
  }
  if (set.clanFightAward && m.ClanFightAward()) {
    Raise(Events::ClanFight_Update_RankAward, app::MakeInput(m.ClanFightAward()));
  }
  // The type chooses the event, so a king list under any type but Kings raises the force-open one.
  if (set.kingList && m.KingList()) {
    Raise(type == Is(Reply::Kings) ? Events::ClanFight_Init_KingList
                                   : Events::ClanFight_ForceOpen_KingList,
          app::MakeInput(m.KingList()));
  }
  if (set.clanOfficerResponse && m.ClanOfficerResponse()) {
    Raise(Events::ClanFight_Update_King, app::MakeInput(m.ClanOfficerResponse()));
  }
  if (set.fight_status) {
    // An empty or missing text allows fighting again; listeners get the nullable text.
    FightState = m.Fight_status();
    Raise(Events::ClanFight_Update_FightState, app::MakeInput(FightState));
  }
  if (set.reviveResourceResponse && m.ReviveResourceResponse()) Cost = m.ReviveResourceResponse();
  if (set.firstFightAward && m.FirstFightAward()) {
    if (auto view = OpenView<IClanFightFFAwardView>(ClanFightFFAwardView::kSceneId)) {
      view->SetRecord(m.FirstFightAward());
    }
  }
  // The screen gets the whole message, so one call serves any mix of the three parts.
  // `salaryState` counts by its flag alone, so a value of zero is delivered too.
  if ((set.pointLeaders && m.PointLeaders()) || (set.salaryMsg && m.SalaryMsg()) ||
      set.salaryState) {
    if (auto view = OpenView<IClanFightLeaderView>(PointLeaderScene)) view->SetRecord(message);
  }
  if (set.memberInfoList && m.MemberInfoList()) {
    if (auto view = OpenView<IClanPlayerListView>(app::SceneIds::kClanPlayerList)) {
      view->Init(m.MemberInfoList());
    }
  }
  // Stored before the time is looked at, so the event below carries the new text. A notice without
  // a time is kept but raises nothing.
  if (set.notice) clanNotice = m.Notice();
  if (set.noticeTime) {
    clanNoticeTime = m.NoticeTime();
    Raise(Events::ClanFight_Update_Notice, app::MakeInput(clanNotice.Str(), clanNoticeTime));
  }
  // A list that is set but null becomes an empty one, which also drops the earlier log.
  if (set.logList) logList = m.LogList() ? m.LogList() : List<protocol::String>::Make();
  if (set.donateForces && type == Is(Reply::DonateForces) && m.DonateForces()) {
    ShowDonateForces(m.DonateForces(), m.ListAward());
  }
  // Tested by the list alone, with no set flag. RemoveNpcAttacks deletes the lines, and any other
  // type draws them.
  if (m.ClanNpcAttacks()) {
    Raise(type == Is(Reply::RemoveNpcAttacks) ? Events::CLANFIGHT_DELETE_LINE
                                              : Events::CLANFIGHT_DRAW_LINE,
          app::MakeInput(m.ClanNpcAttacks()));
  }
}

}  // namespace vt::clan_fight
