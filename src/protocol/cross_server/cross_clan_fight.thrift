// The cross-server clan fight: request, reply, points, troops, ways, logs and rankings.

include "general/general.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.cross_server.cross_clan_fight

/** Luoyang fight request (the cross-server clan fight). */
struct VTQ_LuoyangFightRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The point the operation concerns */
  2: optional i32 point_id
  /** One of the player's troops, by its troop number */
  3: optional i32 troopsId
  /** Troop number to that troop's formation */
  4: optional map<i32, map<i32, i32>> general_site
  /** Several troop numbers */
  5: optional list<i32> troopsIdList
  /** No sender fills it */
  6: optional string content
  /** No sender fills it */
  7: optional i32 instanceId
  /** No sender fills it */
  8: optional i32 targetTroopsId
  /** The other player of a fight to replay */
  9: optional i32 targetUserId
  /** The fight to replay */
  10: optional i64 fight_id
  /** The level */
  11: optional i32 leagueLevel
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_LuoyangFightRequestReqType {
  LetPlayerEnterFight = 0
  SendPointFull = 1
  MarchTroopPoint = 2
  SaveFormationTroop = 3
  StopSendingUpdatesPoints = 4
  MarkPoint = 5
  SendPersonalRankingLevel = 7
  LetPlayerLeaveFight = 11
  ReplayFight = 12
  SendSeasonRankingLevel = 14
  SendFightLogLevel = 15
  SendMarchFiguresTroops = 17
  SendTroopBackBase = 18
}

/** Luoyang answer (the cross-server clan fight). */
struct VTQ_LuoyangResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The fight's state */
  2: optional i8 state
  /** One point whose changed fields are merged into the stored point */
  3: optional PointResponse pointResponse
  /** Points */
  4: optional list<PointResponse> pointResponseList
  /** The player's own troops */
  5: optional list<TroopsResponse> myTroopsList
  /** Rewards */
  6: optional list<resource.VTQ_ResourceResponse> awardsList
  /** Not read by the client */
  7: optional list<string> contentList
  /** Not read by the client */
  8: optional string desc
  /** Not read by the client */
  9: optional map<i32, i32> troopsIdOccupyValueMap
  /** Ways of the map by way id */
  10: optional map<i32, FightWayResponse> fightWayResponseList
  /** Troops of any player whose movement changed */
  11: optional list<TroopsResponse> troopsResponseList
  /** The server's clock in milliseconds */
  12: optional i64 serverTime
  /** True when the player's side attacks */
  13: optional bool attank
  /** The fight just finished */
  14: optional i64 fight_id
  /** The generals shown on the fight result screen */
  15: optional list<general.VTQ_GeneralResponse> generalList
  /** When set, the client opens the fight result screen */
  17: optional i8 fight_result
  /** The other fighter's names for the result screen */
  18: optional string userName
  /** The other fighter's player id */
  19: optional i32 user_id
  /** The attacking side's score */
  20: optional i32 attackScoreValue
  /** The defending side's score */
  21: optional i32 defendScoreValue
  /** Not read by the client */
  22: optional i32 consumeFood
  /** Not read by the client */
  23: optional list<i32> attackBaseCampPointList
  /** Not read by the client */
  24: optional list<i32> defendBaseCampPointList
  /** The fight log of one level */
  25: optional LuoyangFightLog luoyangFightLog
  /** The level menu of the season ranking */
  26: optional map<i32, string> leagueLevelMap
  /** The season ranking of one level */
  27: optional CompetitionSeason competitionSeason
  /** General id to the seconds until the general can fight again */
  28: optional map<i32, i32> generalCdTimeMap
  /** A countdown in seconds shown on the map */
  29: optional i32 cdTime
  /** The personal ranking of one level */
  30: optional LuoyangFightRanking luoyangFightRanking
  /** The level menu */
  31: optional map<i32, string> typeMap
  /** What happened to troops since the last response */
  32: optional list<LuoyangTroopsAction> troopsActionList
}

/** Kinds of answer (respType) */
enum VTQ_LuoyangResponseRespType {
  WholeMap = 0
  PersonalRanking = 7
  SeasonRanking = 14
  FightLogs = 15
  TroopUpdates = 17
}

/** One point of the map. */
struct PointResponse {
  /** The point's id, the key of the stored points */
  1: required i32 point_id
  /** The point's name on the map, in its menu and on its battle view */
  2: optional string pointName
  /** Text shown on the point's battle view */
  3: optional string description
  /** The side holding the point */
  5: optional i32 clan_id
  /** Stored, not shown */
  6: optional i32 level
  /** The kind of point, see below */
  7: optional i8 pointType
  /** The point's sprite on the map, applied only when set */
  8: optional i32 pointIcon
  /** 1 shows the point's state mark on the map */
  9: optional i8 state
  /** Shows the burning effect on the map point and on the troop rows of the point's battle view */
  11: optional bool fireEffect
  /** Shows the mass mark on the map point */
  12: optional bool mass
  /** Number of attacking troops */
  13: optional i32 attack_troops
  /** Number of defending troops */
  14: optional i32 defend_troops
  /** The attackers' occupation progress */
  15: optional i32 attackOccupyValue
  /** The defenders' occupation progress */
  16: optional i32 defendOccupyValue
  /** Stored, not shown */
  17: optional bool askForHelp
  /** Stored, not shown */
  18: optional list<i32> buffer_ids
  /** The troops attacking the point */
  19: optional list<TroopsResponse> attackTroopsList
  /** The troops defending the point */
  20: optional list<TroopsResponse> defendTroopsList
  /** The full occupation value */
  21: optional i32 maxOccupyValue
  /** Monster points */
  22: optional i64 monsterCountDown
  /** Monster points */
  23: optional string awardsDesc
  /** Monster points */
  24: optional i32 hp
  /** Monster points */
  25: optional i32 maxHp
  /** Monster points */
  26: optional i32 imageId
  /** The point is connected */
  27: optional bool connet
  /** The point's sprite on the mini-map, applied only when set */
  28: optional i32 small_map_icon
}

/** Values of luoyang point type */
enum LuoyangPointType {
  BaseCamp = 1
  LightPoint3 = 3
  LightPoint4 = 4
  MonsterPoint = 8
}

/** One troop, own or other. */
struct TroopsResponse {
  /** The troop's number among its owner's troops */
  1: optional i32 troopsId
  /** The troop's name */
  2: optional string troopsName
  /** The troop's fighting power */
  3: optional i64 fighting
  /** What the troop is doing, see below */
  4: optional i8 state
  /** The text describing the troop's state */
  5: optional string status
  /** The point where the troop is */
  6: optional i32 point_id
  /** The troop's HP */
  7: optional i32 hp
  /** Its full HP */
  8: optional i32 maxHp
  /** The troop's formation */
  9: optional map<i32, i32> general_site
  /** The owner's player id */
  10: optional i32 user_id
  /** Stored, not shown */
  11: optional string playerName
  /** The owner's side */
  12: optional i32 clan_id
  /** The general whose icon and half-length picture stand for the troop */
  13: optional i32 icon
  /** The soldier category */
  14: optional i32 category_id
  /** Stored, not shown */
  15: optional i32 level
  /** Stored, not shown */
  16: optional i32 forces
  /** The troop's unique id on the map */
  17: optional i32 instanceId
  /** The occupation the troop brings to its side on its point */
  18: optional i32 occupyValue
  /** Stored, not shown */
  23: optional i8 objectType
  /** Stored, not shown */
  24: optional bool attank
  /** Stored, not shown */
  25: optional list<i32> buffer_ids
  /** The way ids of the troop's whole route */
  26: optional list<i32> fightWayIdList
  /** Stored, not shown */
  27: optional i32 from_point_id
  /** Stored, not shown */
  28: optional i32 to_point_id
  /** The fight-clock time at which the current march began */
  29: optional i64 moveStartTime
  /** The troop's place in its point's order */
  30: optional i32 position
  /** The way ids of the current march in travel order */
  31: optional list<i32> moveWayIdList
  /** The HP that a march to the point last asked about */
  32: optional i32 consumeFood
  /** Stored, not shown */
  33: optional bool showContikill
  /** Stored, not shown */
  34: optional i32 contikillNum
}

/** Values of luoyang troop state */
enum LuoyangTroopState {
  Marked = 1
  CanReturn = 2
  Marching = 3
  NotSendable = 5
}

/** One way between two points. */
struct FightWayResponse {
  /** The way's id */
  1: required i32 id
  /** Not read */
  2: optional string wayName
  /** The point where travel along the way starts */
  3: optional i32 pointA
  /** The point where it ends */
  4: optional i32 pointB
  /** The time to travel the way, in milliseconds */
  5: optional i32 wayTime
  /** Not read */
  6: optional bool twoWay
  /** Not read */
  7: optional i32 consumeFood
}

/** One thing that happened to a troop. */
struct LuoyangTroopsAction {
  /** Not read */
  1: optional i32 troopsId
  /** The troop's owner */
  2: optional i32 user_id
  /** 1 occupation gained, 2 HP changed, 5 the troop died */
  3: optional i8 actionType
  /** Not read */
  4: optional i32 action_id
  /** The troop */
  5: optional i32 instanceId
  /** Type 2: the HP change */
  6: optional i32 addHp
  /** Type 1: the occupation gained */
  7: optional i32 addOccupyValue
  /** Not read */
  8: optional list<i32> buffer_ids
  /** Type 5: the point where the troop died */
  9: optional i32 value
  /** Not read */
  10: optional string valueStr
}

/** The fight log of one level. */
struct LuoyangFightLog {
  /** The level this log belongs to */
  1: optional i32 logType
  /** Not read */
  2: optional string logName
  /** Not read */
  3: optional string logTitle
  /** The log entries */
  4: optional list<FightLog> fightLogList
}

/** One fight between an attacker and a target. */
struct FightLog {
  /** The fight */
  1: required i64 fight_id
  /** The outcome */
  2: optional i8 fight_state
  /** The attacker's player id */
  3: optional i32 attanker_user_id
  /** The attacker's name */
  4: optional string attankerName
  /** The attacker's fighting power */
  5: optional i64 attankerFinghting
  /** The attacker's general icon */
  6: optional i32 attanker_user_icon
  /** The attacker's HP */
  7: optional i32 attanker_hp
  /** The attacker's full HP */
  8: optional i32 attanker_maxHp
  /** The target's player id */
  9: optional i32 target_user_id
  /** The target's name */
  10: optional string targetName
  /** The target's fighting power */
  11: optional i64 targetFinghting
  /** The target's general icon */
  12: optional i32 target_user_icon
  /** The target's HP */
  13: optional i32 target_hp
  /** The target's full HP */
  14: optional i32 target_maxHp
  /** When the fight took place */
  15: optional i32 fightTime
  /** Not read */
  16: optional i32 score
  /** Not read */
  17: optional i32 point_id
  /** The name of the point where the fight took place */
  18: optional string pointName
}

/** The personal ranking of one level. */
struct LuoyangFightRanking {
  /** The level this ranking belongs to */
  1: optional i32 rankingType
  /** Not read */
  2: optional string rankingName
  /** Not read */
  3: optional string rankingTitle
  /** The ranking entries */
  4: optional list<FightRanking> rankingList
}

/** One player in the personal ranking. */
struct FightRanking {
  /** The rank */
  1: optional i32 ranking_id
  /** The player */
  3: optional i32 user_id
  /** The player's name */
  4: optional string userName
  /** The score, with number units above 99999999 */
  5: optional i32 score
  /** The rewards of the rank */
  6: optional list<resource.VTQ_ResourceResponse> resourceList
  /** The player's general icon */
  7: optional i32 user_icon
}

/** The season ranking of one level. */
struct CompetitionSeason {
  /** The level this season ranking belongs to */
  1: optional i32 leagueLevel
  /** Not read */
  2: optional string leagueName
  /** Not read */
  3: optional string leagueTitle
  /** The ranking entries */
  4: optional list<SeasonRanking> seasonRankingList
}

/** One clan in the season ranking, represented by its king. */
struct SeasonRanking {
  /** The rank */
  1: optional i32 ranking_id
  /** The text naming the clan and its server */
  2: optional string serverClan
  /** The clan's king */
  3: optional i32 king_user_id
  /** The king's name */
  4: optional string king_name
  /** The score, with number units above 99999999 */
  5: optional i32 score
  /** The rewards of the rank */
  6: optional list<resource.VTQ_ResourceResponse> resourceList
  /** The king's general icon */
  7: optional i32 king_icon
}
