/*
 * Takes the fight's answers apart and brings the controller's tables up to date. An answer can
 * carry several parts at once; ParseResponse handles the parts that are set, one after another,
 * and raises events for the screens. Stored points and troops are changed in place, so screens
 * that hold a record see the new values without fetching it again. The order of the steps counts:
 * the side and the ways are set before the points are announced, and troops are merged before the
 * actions on them. An answer that says the fight is not running or has ended stops all further
 * handling.
 */
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "core/timing/vt_tick_helper.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_result_view.h"
#include "features/clan_fight/controller/clan_fight_events.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "features/cross_server/clan_fight/cross_clan_fight_battle_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_log_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_rank_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_list_view.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "protocol/general/general.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

// The handling of the fight's answer, field by field in the order the server means them.

namespace vt::cross_server {

namespace {

namespace Events = app::GameEventConst;
using clan_fight::Raise;

enum FightState : int8_t { NotRunning = 0, Ended = 2 };
// These match the request types of the same numbers in CrossClanFightReq: an answer carries the
// type of the request it belongs to, for example 14 for the season ranking.
enum Reply : int8_t {
  WholeMapReply = 0,
  PersonalRankReply = 7,
  SeasonRankReply = 14,
  FightLogReply = 15,
  TroopUpdatesReply = 17
};
enum ActionType : int8_t { TroopDied = 5 };
// The screens a fight's end closes at once, in this order; the map follows a moment later.
constexpr int32_t kClosedAtEnd[] = {
    CrossClanFightBattleView::kSceneId,       CrossClanFightSeasonRankView::kSceneId,
    CrossClanFightPersonalRankView::kSceneId, CrossClanFightLogView::kSceneId,
    CrossClanFightTroopListView::kSceneId,    app::SceneIds::kMarket};

// The end tip's callback passes a bool, which makes no difference here: the rule page opens
// whatever the answer was.
void OpenRuleViewAfterTip(bool) {
  CrossClanFightCtrl::Instance()->OpenClanRuleView();
}

}  // namespace

void CrossClanFightCtrl::OnParseResponse(const core::ResponseWrapper& resp) {
  // The cast gives null for answers of another type, such as the dungeon map's, which the same
  // handler receives after OnEnterDungeon. Those end here.
  if (auto message = PtrCast<messages::VTQ_LuoyangResponse>(resp.response)) ParseResponse(*message);
}

// Both delays count from this moment, not from each other: the map closes after 0.15 s and the tip
// opens after 0.3 s. Keep the second larger, or the tip would open while the map is still closing.
void CrossClanFightCtrl::EndFight() {
  for (int32_t sceneId : kClosedAtEnd) clan_fight::BackOutOfFightScreen(sceneId);
  core::VTTickHelper::WaitforNoBind(
      Unbound<void()>([] { clan_fight::BackOutOfFightScreen(CrossClanFightMapView::kSceneId); }),
      kMapCloseDelay);
  core::VTTickHelper::WaitforNoBind(Unbound<void()>([] {
                                      resources::DialogMgr::Instance()->OpenCrossFightEndTip(
                                          Unbound<void(bool)>(&OpenRuleViewAfterTip));
                                    }),
                                    kEndTipDelay);
}

// The __isset flags tell a part that was not sent from one sent as 0 or false. Reading a field
// without its flag would overwrite a stored value with a default.
void CrossClanFightCtrl::ParseResponse(const messages::VTQ_LuoyangResponse& m) {
  const auto& set = m.__isset;
  // The state is checked first and both cases return, so whatever else such an answer carries is
  // dropped and raises no event.
  if (set.state && m.State() == NotRunning) return OpenClanRuleView();
  if (set.state && m.State() == Ended) return EndFight();
  if (set.serverTime) serverTime = m.ServerTime();
  if (set.cdTime) UpdateCDTime(m.CdTime());
  // Attackers are side 1 and defenders side 2. This comes before the points because GetClanType
  // compares their holders with this number, and listeners to the point events may ask for it.
  if (set.attank) {
    isAttacker_ = m.Attank();
    selfClanId_ = m.Attank() ? 1 : 2;
  }
  if (set.attackScoreValue) attackScoreValue = m.AttackScoreValue();
  if (set.defendScoreValue) defendScoreValue = m.DefendScoreValue();
  // One event covers both scores, with the stored value for the one that was not sent. At 100 to
  // 80, an answer with only an attack score of 120 announces 120 and 80.
  if (set.attackScoreValue || set.defendScoreValue) {
    Raise(Events::CrossClanFight_Update_Score, app::MakeInput(attackScoreValue, defendScoreValue));
  }
  if (set.fightWayResponseList && m.FightWayResponseList()) {
    // Ways are added or replaced by id and none is removed here, so an answer may bring just the
    // changed ones.
    for (const auto& [id, way] : m.FightWayResponseList()) ways.Set(id, way);
  }
  if (set.pointResponseList && m.PointResponseList()) {
    // The merged records are collected first and announced after the loop, so that a listener
    // reading the table finds all points of this answer in it.
    List<Ptr<messages::PointResponse>> stored = List<Ptr<messages::PointResponse>>::Make();
    for (const auto& point : m.PointResponseList()) {
      if (!point) continue;
      Ptr<messages::PointResponse> merged = UpdatePoint(points.Get(point->Point_id()), point);
      points.Set(point->Point_id(), merged);
      stored.Add(merged);
    }
    // The whole map goes out as one event with the full table. Other answers raise one event for
    // each point they touched.
    if (m.RespType() != WholeMapReply) {
      for (const auto& point : stored)
        Raise(Events::CrossClanFight_Update_Point, app::MakeInput(point));
    } else {
      Raise(Events::CrossClanFight_Init, app::MakeInput(points));
    }
  }
  if (set.pointResponse && m.PointResponse()) UpdatePointResponse(m.PointResponse());
  if (set.troopsResponseList && m.TroopsResponseList()) {
    // Screens get the list as it arrived, with the troops of every player. Below, just the
    // player's own troops are merged, and one that is not stored yet is not added.
    Raise(Events::CrossClanFight_Map_Update_Troops, app::MakeInput(m.TroopsResponseList()));
    for (const auto& troop : m.TroopsResponseList()) {
      if (!troop || !IsOwn(*troop)) continue;
      if (auto own = GetTroopByInstance(troop->InstanceId())) UpdateTroop(own, troop);
    }
  }
  if (set.fight_result) OpenFightResult(m);
  if (set.generalCdTimeMap && m.GeneralCdTimeMap() && !m.GeneralCdTimeMap().Empty()) {
    // Generals the answer does not name keep their running cool-down. A named one takes the
    // server's seconds, even if its local count was different.
    for (const auto& [general, seconds] : m.GeneralCdTimeMap()) {
      generalRevertCDTimes.Set(general, seconds);
    }
  }
  // The personal ranking and the log both fill typeMap, so the field alone does not tell which
  // menu is meant; the answer's type decides.
  switch (m.RespType()) {
    case SeasonRankReply:
      if (set.leagueLevelMap)
        Raise(Events::CrossClanFight_League_MENU, app::MakeInput(m.LeagueLevelMap()));
      if (set.competitionSeason) {
        Raise(Events::CrossClanFight_League_LIST, app::MakeInput(m.CompetitionSeason()));
      }
      break;
    case PersonalRankReply:
      if (set.typeMap) Raise(Events::CrossClanFight_KillRank_MENU, app::MakeInput(m.TypeMap()));
      if (set.luoyangFightRanking) {
        Raise(Events::CrossClanFight_KillRank_LIST, app::MakeInput(m.LuoyangFightRanking()));
      }
      break;
    case FightLogReply:
      if (set.typeMap) Raise(Events::CrossClanFight_Log_MENU, app::MakeInput(m.TypeMap()));
      if (set.luoyangFightLog)
        Raise(Events::CrossClanFight_Log_LIST, app::MakeInput(m.LuoyangFightLog()));
      break;
    default: break;
  }
  if (set.myTroopsList && m.MyTroopsList()) MergeOwnTroops(m.MyTroopsList(), m.RespType());
  // Actions come last, so that a troop which this same answer has just brought is already stored
  // when its death is applied.
  if (set.troopsActionList && m.TroopsActionList()) ApplyActions(m.TroopsActionList());
}

// Troops without a stored match are skipped, never added. The lists at a point also hold other
// players' troops, which must not get among the player's own.
void CrossClanFightCtrl::MergeIntoOwnTroops(const TroopList& troops) const {
  if (!troops) return;
  for (const auto& troop : troops) {
    if (!troop) continue;
    if (auto own = GetTroopByInstance(troop->InstanceId())) UpdateTroop(own, troop);
  }
}

// Handles three cases: movement updates only merge, the first list fills the empty table, and
// later lists merge known troops and add new ones. Each case raises its own events, so a screen
// can tell a first fill from a change.
void CrossClanFightCtrl::MergeOwnTroops(const TroopList& troops, int8_t respType) {
  if (respType == TroopUpdatesReply) {
    MergeIntoOwnTroops(troops);
    return Raise(Events::CrossClanFight_Review_Troop_Move);
  }
  if (selfTeams.Empty()) {
    for (const auto& troop : troops) {
      if (troop) selfTeams.Add(troop);
    }
    return Raise(Events::CrossClanFight_InitTroop, app::MakeInput(selfTeams));
  }
  // A new list instead of a cleared one, because the last one went out with an event and a
  // listener may still hold it.
  addList = TroopList::Make();
  bool merged = false;
  for (const auto& troop : troops) {
    if (!troop) continue;
    // With troops 11 and 12 stored and 12 and 13 in the answer, 12 is merged and 13 added. Both
    // events follow: the update carries the whole answer, 13 included, and the add event carries
    // just 13.
    if (auto own = GetTroopByInstance(troop->InstanceId())) {
      UpdateTroop(own, troop);
      merged = true;
    } else {
      selfTeams.Add(troop);
      addList.Add(troop);
    }
  }
  if (merged) Raise(Events::CROSS_CLAN_FIGHT_TROOP_UPDATE, app::MakeInput(troops));
  if (!addList.Empty()) Raise(Events::CROSS_CLAN_FIGHT_TROOP_ADD, app::MakeInput(addList));
}

void CrossClanFightCtrl::ApplyActions(const List<Ptr<messages::LuoyangTroopsAction>>& actions) {
  for (const auto& action : actions) {
    if (!action || action->ActionType() != TroopDied) continue;
    Ptr<messages::TroopsResponse> own = GetTroopByInstance(action->InstanceId());
    if (!own) continue;
    // The record stays in the table with an empty formation. GetCanOperationTroops then leaves it
    // out, while lookups by instance still find it.
    if (own->General_site()) own->General_site().Clear();
    Raise(Events::CROSS_CLAN_FIGHT_TROOP_DEATH, app::MakeInput(action));
  }
  // Raised once with the full list, also when it holds no death or only those of other players'
  // troops, which the loop passes over.
  Raise(Events::CROSS_CLAN_FIGHT_ACTION_DATA, app::MakeInput(actions));
}

// The values are copied out of the message first. The view may be filled after this call has
// returned, when the message can no longer be relied on.
void CrossClanFightCtrl::OpenFightResult(const messages::VTQ_LuoyangResponse& m) {
  const int8_t result = m.Fight_result();
  const int32_t userId = m.User_id();
  const int64_t fightId = m.Fight_id();
  const std::string userName = m.UserName().Str();
  const List<Ptr<messages::VTQ_GeneralResponse>> generals = m.GeneralList();
  clan_fight::OpenFightScreen<battle::FightResultView>(
      battle::kFightResultViewScene, [=](battle::FightResultView& view) {
        view.OnClickButton = [userId, fightId] {
          // The replay is asked for by user and fight id; point and troop are 0 because it belongs
          // to neither.
          SendLuoyang(ReplayFightReq, 0, 0, nullptr, nullptr, userId, fightId, 0);
        };
        view.Init(result, userId, userName, generals);
      });
}

void CrossClanFightCtrl::UpdatePointResponse(const Ptr<messages::PointResponse>& r) {
  if (!r) return;
  Ptr<messages::PointResponse> stored = UpdatePoint(points.Get(r->Point_id()), r);
  points.Set(r->Point_id(), stored);
  // The event carries the stored record, not the one from the answer, which may hold just the
  // changed fields.
  Raise(Events::CrossClanFight_Update_Point, app::MakeInput(stored));
}

// Returns the record to store: the new one for an unknown point, otherwise the old one with the
// new fields written into it. The method is const, yet it changes the stored point and the
// player's own troops through their pointers.
Ptr<messages::PointResponse> CrossClanFightCtrl::UpdatePoint(
    const Ptr<messages::PointResponse>& stored, const Ptr<messages::PointResponse>& r) const {
  if (!stored) return r;
  if (!r || stored == r) return stored;
  messages::PointResponse& to = *stored;
  const messages::PointResponse& from = *r;
  // The key and the mini-map sprite stay as the point first arrived.
  clan_fight::MergeCommonPointFields(to, from);
  VT_CLAN_FIGHT_COPY_IF_SET(PointType, pointType)
  VT_CLAN_FIGHT_COPY_IF_SET(AttackOccupyValue, attackOccupyValue)
  VT_CLAN_FIGHT_COPY_IF_SET(DefendOccupyValue, defendOccupyValue)
  VT_CLAN_FIGHT_COPY_IF_SET(AskForHelp, askForHelp)
  VT_CLAN_FIGHT_COPY_IF_SET(Buffer_ids, buffer_ids)
  VT_CLAN_FIGHT_COPY_IF_SET(MaxOccupyValue, maxOccupyValue)
  VT_CLAN_FIGHT_COPY_IF_SET(MonsterCountDown, monsterCountDown)
  VT_CLAN_FIGHT_COPY_IF_SET(AwardsDesc, awardsDesc)
  VT_CLAN_FIGHT_COPY_IF_SET(Hp, hp)
  VT_CLAN_FIGHT_COPY_IF_SET(MaxHp, maxHp)
  VT_CLAN_FIGHT_COPY_IF_SET(ImageId, imageId)
  VT_CLAN_FIGHT_COPY_IF_SET(Connet, connet)
  if (from.__isset.attackTroopsList) {
    // The list at the point is replaced as a whole, so a troop missing from the new list has left
    // the point. The player's own troops in it are then merged, which keeps the troop screens in
    // step with the map.
    to.SetAttackTroopsList(from.AttackTroopsList());
    MergeIntoOwnTroops(from.AttackTroopsList());
  }
  if (from.__isset.defendTroopsList) {
    to.SetDefendTroopsList(from.DefendTroopsList());
    MergeIntoOwnTroops(from.DefendTroopsList());
  }
  return stored;
}

// Here r is the record being changed and updateData the source, while in UpdatePoint r is the
// incoming one. Swapping the arguments would compile and write old values into the answer.
void CrossClanFightCtrl::UpdateTroop(const Ptr<messages::TroopsResponse>& r,
                                     const Ptr<messages::TroopsResponse>& updateData) {
  if (!r || !updateData || r == updateData) return;
  messages::TroopsResponse& to = *r;
  const messages::TroopsResponse& from = *updateData;
  // Fields that were not sent keep their stored value: an update with just hp leaves name,
  // formation and route alone. A new troop field needs a line here, or later updates to it would
  // be lost.
  VT_CLAN_FIGHT_COPY_IF_SET(TroopsId, troopsId)
  VT_CLAN_FIGHT_COPY_IF_SET(TroopsName, troopsName)
  VT_CLAN_FIGHT_COPY_IF_SET(Fighting, fighting)
  VT_CLAN_FIGHT_COPY_IF_SET(State, state)
  VT_CLAN_FIGHT_COPY_IF_SET(Status, status)
  VT_CLAN_FIGHT_COPY_IF_SET(Point_id, point_id)
  VT_CLAN_FIGHT_COPY_IF_SET(Hp, hp)
  VT_CLAN_FIGHT_COPY_IF_SET(MaxHp, maxHp)
  VT_CLAN_FIGHT_COPY_IF_SET(General_site, general_site)
  VT_CLAN_FIGHT_COPY_IF_SET(User_id, user_id)
  VT_CLAN_FIGHT_COPY_IF_SET(PlayerName, playerName)
  VT_CLAN_FIGHT_COPY_IF_SET(Clan_id, clan_id)
  VT_CLAN_FIGHT_COPY_IF_SET(Icon, icon)
  VT_CLAN_FIGHT_COPY_IF_SET(Category_id, category_id)
  VT_CLAN_FIGHT_COPY_IF_SET(Level, level)
  VT_CLAN_FIGHT_COPY_IF_SET(Forces, forces)
  VT_CLAN_FIGHT_COPY_IF_SET(InstanceId, instanceId)
  VT_CLAN_FIGHT_COPY_IF_SET(OccupyValue, occupyValue)
  VT_CLAN_FIGHT_COPY_IF_SET(ObjectType, objectType)
  VT_CLAN_FIGHT_COPY_IF_SET(Attank, attank)
  VT_CLAN_FIGHT_COPY_IF_SET(Buffer_ids, buffer_ids)
  VT_CLAN_FIGHT_COPY_IF_SET(FightWayIdList, fightWayIdList)
  VT_CLAN_FIGHT_COPY_IF_SET(From_point_id, from_point_id)
  VT_CLAN_FIGHT_COPY_IF_SET(To_point_id, to_point_id)
  VT_CLAN_FIGHT_COPY_IF_SET(MoveStartTime, moveStartTime)
  VT_CLAN_FIGHT_COPY_IF_SET(Position, position)
  VT_CLAN_FIGHT_COPY_IF_SET(MoveWayIdList, moveWayIdList)
  VT_CLAN_FIGHT_COPY_IF_SET(ConsumeFood, consumeFood)
  VT_CLAN_FIGHT_COPY_IF_SET(ShowContikill, showContikill)
  VT_CLAN_FIGHT_COPY_IF_SET(ContikillNum, contikillNum)
}

}  // namespace vt::cross_server
