// Dungeon supremacy: challenges, rankings, logs and awards.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.supremacy

/** World dungeon PVP request (dungeon supremacy). */
struct VTQ_WorldDungeonPVPRequest {
  /** Operation the request asks for */
  1: optional i8 reqType
  /** The multi-player dungeon whose contest is meant */
  2: optional i32 dungeon_id
  /** A player's user id, by operation */
  3: optional i32 user_id
  /** A rank or a user id, by operation */
  4: optional i32 target_user_ranking
  /** Whether the player thanks */
  5: optional bool thank
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_WorldDungeonPVPRequestReqType {
  AskContestStateDungeon = 0
  ChallengeRankedPlayer = 1
  CollectReward = 2
  ViewButton = 3
  AskJoinLeadersAlliance = 4
  AskRankingListDungeon = 5
  AnswerRewardDialog = 6
}

/** World dungeon PVP answer (dungeon supremacy). */
struct VTQ_WorldDungeonPVPResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Seconds of the reward countdown */
  2: optional i32 rewards_time
  /** The player's challenge count */
  3: required i8 challenge_num
  /** A reward can be collected */
  4: optional bool has_award
  /** The reward record */
  5: optional VTQ_WorldDungeonPVPAwardResponse award
  /** Seconds of the cooldown countdown */
  6: optional i32 cdTime
  /** The contest log, in display order */
  8: optional list<VTQ_WorldDungeonPVPLogResponse> logList
  /** The ranked players shown as challenge rows */
  9: optional list<PlayerRankingPVPResponse> playerList
  /** The members of the player's alliance in this dungeon */
  10: optional list<PlayerRankingPVPResponse> dungeonAllyList
  /** The dungeon the reply is about */
  11: optional i32 dungeon_id
  /** Not read by the client */
  12: optional string dungeon_name
  /** Not read by the client */
  13: optional map<i32, string> dungeonMap
  /** Text shown after not_clan in one label */
  14: optional string not_soldiers_type
  /** Text shown before not_soldiers_type in one label */
  15: optional string not_clan
  /** The formation conditions of the contest as JSON text, handed to the formation editor */
  16: optional string prohibit_json
}

/** Player ranking PVP record (dungeon supremacy). */
struct PlayerRankingPVPResponse {
  /** The player's rank in the dungeon's contest */
  1: optional i32 ranking
  /** The player's user id */
  2: optional i32 user_id
  /** The portrait shown for the player */
  3: optional i32 icon
  /** The player's name */
  4: optional string user_name
  /** Not read by the client */
  5: optional i32 fighting
  /** Not read by the client */
  6: optional i32 prize_ranking_id
  /** The player's level */
  7: optional i32 level
  /** The player leads an alliance */
  8: optional bool leader
  /** The rewards of this rank */
  9: optional list<resource.VTQ_ResourceResponse> awardResource
  /** The player's clan name */
  10: optional string clan_name
  /** The number of players in the player's alliance */
  11: optional i32 ally_num
  /** First title sprite id */
  12: optional i32 title_icon1
  /** Second title sprite id */
  13: optional i32 title_icon2
  /** Third title sprite id, also the frame-name prefix of its animation */
  14: optional i32 title_icon3
  /** Titles as element id to sprite id */
  15: optional map<i32, i32> titleMap
  /** The player's combat power */
  16: optional i64 fighting_long
}

/** World dungeon PVP log record (dungeon supremacy). */
struct VTQ_WorldDungeonPVPLogResponse {
  /** Not read by the client */
  1: optional i64 id
  /** Not read by the client */
  2: optional i64 time
  /** The log line */
  3: optional string content
  /** The battle to replay */
  4: optional i64 fight_id
}

/** World dungeon PVP award record (dungeon supremacy). */
struct VTQ_WorldDungeonPVPAwardResponse {
  /** The rank named in the reward dialog's texts */
  1: optional i32 ranking
  /** The player the reward is attributed to */
  2: optional i32 user_id
  /** Not read by the client */
  3: optional i32 icon
  /** That player's name */
  4: optional string user_name
  /** The rewards shown in the reward dialog */
  5: optional list<resource.VTQ_ResourceResponse> awardResource
  /** - (the view opens the reward dialog only when this field and awardResource are both set) */
  6: optional resource.VTQ_ResourceResponse resource
}
