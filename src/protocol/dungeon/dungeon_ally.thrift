// Dungeon allies: members, help logs and matching.

include "dungeon/ally.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.dungeon_ally

/** Dungeon ally request (dungeon allies). */
struct VTQ_DungeonAllyRequest {
  /** Operation the request asks for */
  1: optional i8 reqType
  /** The multi-city dungeon the operation concerns */
  2: optional i32 dungeon_id
  /** The player the operation concerns */
  3: optional i32 user_id
  /** Text argument */
  4: optional string ally_msg
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_DungeonAllyRequestReqType {
  Members = 0
  Match = 2
  Leave = 3
  SetMessage = 4
  Search = 5
  Invite = 6
  AllyRecord = 9
  Thank = 10
  VoteExpel = 11
  FillWithAllies = 12
  PostMessage = 14
  MarkRead = 15
}

/** Dungeon ally all answer (dungeon allies). */
struct VTQ_DungeonAllyAllResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** Not read by the client */
  2: optional VTQ_DungeonAllyQueryResponse queryResponse
  /** Member records */
  3: optional list<VTQ_DungeonAllyUserResponse> userListResponse
  /** A matching result */
  4: optional VTQ_DungeonAllyMatchingResponse matchingResponse
  /** The group's message */
  5: optional string ally_msg
  /** The whole help log of the dungeon */
  6: optional list<VTQ_DungeonAllyLogResponse> dungeonAllyLogList
  /** One new help-log line */
  7: optional VTQ_DungeonAllyLogResponse dungeonAllyLogResponse
  /** The dungeon the reply concerns */
  8: optional i32 dungeon_id
  /** Message-board lines */
  9: optional list<ally.AllyChatResponse> allyChatList
  /** With a matching result */
  10: optional i8 isOneAlly
}

/** Kinds of answer (respType) */
enum VTQ_DungeonAllyAllResponseRespType {
  Members = 0
  UserList = 3
  AllyMessage = 4
  SearchResult = 5
  MatchedUserList = 8
  AllyRecord = 9
  MemberUpdate = 10
  OwnRecord = 11
  NewBoardLines = 14
}

/** One member or found player. */
struct VTQ_DungeonAllyUserResponse {
  /** The dungeon of the membership */
  1: optional i32 dungeon_id
  /** The player's id */
  2: optional i32 user_id
  /** The player's name */
  3: optional string user_name
  /** Portrait */
  4: optional i32 icon
  /** The player's level */
  5: optional i32 level
  /** Not read by the client */
  6: optional i32 fighting
  /** Not read by the client */
  7: optional i32 clan
  /** Not read by the client */
  8: optional i32 clan_ranking
  /** 0 or non-zero */
  9: optional i32 online_state
  /** Shown unchanged */
  10: optional string offline_time
  /** Marks the group's leader */
  11: optional bool leader
  /** The player's ranking in the dungeon */
  12: optional i32 dungeon_ranking
  /** Not read by the client */
  13: optional i32 city_index
  /** Read on the player's own record only */
  14: optional bool state
  /** How often the member helped */
  15: optional i32 help_times
  /** True while the player may thank this member */
  16: optional bool thank
  /** Read on the player's own record, and only when set */
  17: optional i32 outUserId
  /** Privilege-card level */
  18: optional i8 isPrivilegeCard
  /** Sprite id of the first title */
  19: optional i32 title_icon1
  /** Sprite id of the second title */
  20: optional i32 title_icon2
  /** Sprite id of the third title */
  21: optional i32 title_icon3
  /** When not empty it replaces fields 19 to 21 */
  22: optional map<i32, i32> titleMap
  /** Fighting power */
  23: optional i64 fighting_long
}

/** One help-log line. */
struct VTQ_DungeonAllyLogResponse {
  /** Not read by the client */
  1: optional i32 id
  /** Not read by the client */
  2: optional i32 user_id
  /** Not read by the client */
  3: optional i32 target_user_id
  /** Not read by the client */
  4: optional i8 msg_type
  /** The line's time text */
  5: optional string time
  /** The line's text */
  6: optional string msg
  /** Not read by the client */
  7: optional i64 helpTime
}

/** Result of automatic matching. */
struct VTQ_DungeonAllyMatchingResponse {
  /** Not read by the client */
  1: optional i32 dungeon_id
  /** Picture of the match dialog */
  2: optional i32 image
  /** Text of the match dialog */
  3: optional string msg
  /** Not read by the client */
  4: optional i32 effect_id
}

/** Dungeon ally query record (dungeon allies). */
struct VTQ_DungeonAllyQueryResponse {
  /** Not read by the client */
  1: optional i32 dungeon_id
  /** Not read by the client */
  2: optional i32 image
  /** Not read by the client */
  3: optional string msg
}
