// The clan-fight map request, its push and the map records the push carries.

include "clan/clan_cabinet.thrift"
include "clan/clan_fight_award.thrift"
include "clan/clan_fight_event.thrift"
include "clan/clan_fight_point.thrift"
include "clan/clan_fight_troop.thrift"
include "clan/notice.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.clan_fight_map

/** Clan fight map answer (the clan-fight map request, its push and the map records the push carries). */
struct VTQ_ClanFightMapResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Points of the map */
  2: optional list<clan_fight_point.ClanFightPointResponse> pointList
  /** The player's own troops, complete */
  3: optional list<clan_fight_troop.ClanFightTroopsResponse> troopsList
  /** All map events, complete */
  4: optional list<clan_fight_event.ClanFightEventResponse> eventList
  /** One troop that changed */
  5: optional clan_fight_troop.ClanFightTroopsResponse clanFightTroopsResponse
  /** The detail of one point */
  6: optional clan_fight_point.ClanFightPointResponse clanFightPointResponse
  /** One map event that changed */
  7: optional clan_fight_event.ClanFightEventResponse clanFightEventResponse
  /** Troops that changed */
  8: optional list<clan_fight_troop.ClanFightTroopsResponse> updateTroopsList
  /** Battle actions of the watched battle */
  9: optional list<clan_fight_troop.TroopsAction> troopsActionList
  /** Clan-fight ranking list */
  10: optional list<clan_fight_award.ClanFightRanking> clanFightRankingList
  /** Rank reward list */
  11: optional list<clan_fight_award.ClanFightAward> clanFightAwardList
  /** One rank reward whose state changed */
  12: optional clan_fight_award.ClanFightAward clanFightAward
  /** The clan's reward list shown by the clan screens */
  13: optional list<resource.VTQ_ResourceResponse> listAward
  /** State of the clan reward */
  14: optional i8 award_state
  /** Alliance state of the player's clan */
  15: optional i8 ally_state
  /** The clan */
  16: optional i8 ally_clan_id
  /** Alliance message text shown by the clan screens */
  17: optional string ally_msg
  /** Kings by office index */
  18: optional map<i8, notice.ClanOfficerResponse> kingList
  /** One king entry that changed */
  19: optional notice.ClanOfficerResponse clanOfficerResponse
  /** Fight status line shown on the map */
  20: optional string fight_status
  /** Cost of reviving a dead troop */
  21: optional resource.VTQ_ResourceResponse reviveResourceResponse
  /** First-fight reward record of a point for the first-fight reward screen */
  22: optional clan_fight_event.ClanFightFirstFightAward firstFightAward
  /** Point leader entries */
  23: optional list<clan_fight_point.ClanFightPointLeader> pointLeaders
  /** Salary text of the point leader screen */
  24: optional string salaryMsg
  /** Salary state */
  25: optional i8 salaryState
  /** The clan's players for a point */
  26: optional list<clan_cabinet.CabinetMemberInfo> memberInfoList
  /** Clan notice text */
  27: optional string notice
  /** Seconds shown beside the notice as days, hours, minutes and seconds */
  28: optional i32 noticeTime
  /** Clan-fight log lines */
  29: optional list<string> logList
  /** Dungeon instance the push is about */
  30: optional i32 copyInstance
  /** Point the push is about */
  31: optional i32 point_id
  /** The player's forces donation figures */
  32: optional DonateForces donateForces
  /** Reign title, the title text of the map screen */
  33: optional string reign_title
  /** Troop movements between points */
  34: optional list<ClanPointUpdateInfo> clanPointUpdateLists
  /** NPC attack lines between two points */
  35: optional list<ClanNpcAttackInfo> clanNpcAttacks
  /** Transport carriages moving along points */
  36: optional list<ClanTroopTransportInfo> clanBuildTroopLists
  /** Seconds left of the alliance in force */
  37: optional i32 ally_lossTime
}

/** Kinds of answer (respType) */
enum VTQ_ClanFightMapResponseRespType {
  FullMap = 0
  Carriages = 5
  RankRewards = 7
  Kings = 8
  WatchedPoint = 13
  ClanTroops = 20
  TroopMoves = 22
  DonateForces = 38
  ReignTitle = 39
  RemoveNpcAttacks = 40
}

/** Clan fight request (the clan-fight map request, its push and the map records the push carries). */
struct VTQ_ClanFightRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Map point the operation is about */
  2: optional i32 point_id
  /** One troop of the player */
  3: optional i32 troopsId
  /** Formations to save */
  4: optional map<i32, map<i32, i32>> general_site
  /** Several troops of the player or of the clan */
  5: optional list<i32> troopsIdList
  /** Rank reward to claim */
  6: optional i32 quest_id
  /** Another clan */
  7: optional i32 clan_id
  /** A player of the clan */
  8: optional i32 userId
  /** Number of forces to donate */
  9: optional i32 donateForcesNum
  /** Dungeon instance of a battle */
  10: optional i32 instanceId
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ClanFightRequestReqType {
  EnterMap = 0
  PointDetail = 1
  OwnTroops = 2
  SaveFormations = 3
  SendTroops = 4
  Recall = 5
  SendClanInTroops = 6
  Ranking = 7
  Kings = 8
  Events = 9
  Alliance = 10
  WatchBattle = 13
  StopWatching = 14
  LeaveMap = 15
  SendClanTroops = 16
  Revive = 17
  OwnTroopsSimple = 18
  MarkPoint = 19
  ClanTroops = 20
  ClaimRankReward = 23
  ClaimClanReward = 24
  AllianceInForce = 25
  AlliancePending = 26
  KingAction = 27
  FirstFightAward = 28
  PointBattleAction = 29
  ClaimFirstFightAward = 30
  PointLeaders = 31
  ClaimSalary = 32
  ClanPlayers = 33
  SetPointLeader = 34
  CollectLeaderGold = 35
  ClearFormations = 37
  DonateForces = 38
  ClaimAllRankRewards = 39
  ClearKillRewards = 40
  Reinforcements = 41
}

/** One attack of an NPC force from one map point against another. */
struct ClanNpcAttackInfo {
  /** Clan-fight map point the attack starts from */
  1: optional i32 from_point_id
  /** Map point under attack */
  2: optional i32 to_point_id
  /** Id of the attacking NPC force */
  3: optional i32 npc_id
  /** Sprite id of the NPC marker placed on the start point */
  4: optional i32 npc_icon
  /** Colour of the attack line, six hexadecimal digits RRGGBB */
  5: optional string color
  /** Name of the NPC force */
  6: optional string npc_name
  /** Caption of the NPC marker */
  7: optional string flag_name
  /** Sprite id of the flag on the NPC marker */
  8: optional i32 flag_icon
}

/** One troop of a player that moved from one point to another. */
struct ClanPointUpdateInfo {
  /** Player whose troop moved */
  1: optional i32 user_id
  /** That player's name */
  2: optional string user_name
  /** Map point the troop left */
  3: optional i32 old_point_id
  /** Map point the troop moved to */
  4: optional i32 new_point_id
  /** Size of the troop */
  5: optional i32 troop_number
}

/** One goods carriage travelling along a route of map points. */
struct ClanTroopTransportInfo {
  /** Owner of the carriage */
  1: optional i32 user_id
  /** Owner's name */
  2: optional string user_name
  /** Carriage id, unique on the map */
  3: optional i32 troop_id
  /** The route */
  4: optional list<i32> point_ids
  /** Seconds travelled since departure */
  5: optional i32 time
  /** Duration of the whole journey in seconds */
  6: optional i32 allTime
}

/** The player's forces donation for the current day. */
struct DonateForces {
  /** Forces the player has donated today */
  1: optional i32 today_donate_forces
  /** Most forces the player may donate per day */
  2: optional i32 max_donate_forces
  /** Forces that make one troop unit */
  3: optional i32 troops_consume_forces
}
