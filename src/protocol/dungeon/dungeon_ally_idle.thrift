// Idle help of dungeon allies.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.dungeon_ally_idle

/** Dungeon ally afk request (idle help of dungeon allies). */
struct VTQ_DungeonAllyAfkRequest {
  /** Operation the request asks for */
  1: optional i8 reqType
  /** The id the operation refers to */
  2: optional i32 id
  /** A player's user id */
  3: optional i32 user_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Dungeon ally afk all record (idle help of dungeon allies). */
struct VTQ_DungeonAllyAfkAllResponse {
  /** Kind of answer */
  1: optional i8 respType
  2: optional VTQ_DungeonAllyAfkResponse AfkResponse
  3: optional VTQ_DungeonAllyAfkUserResponse userResponse
  4: optional list<VTQ_DungeonAllyAfkLogResponse> logList
  5: optional VTQ_DungeonAllyAfkLogResponse logResponse
  6: optional VTQ_DungeonAllyAfkMenuResponse MenuResponse
  7: optional i32 refresh_time
}

/** Dungeon ally afk record (idle help of dungeon allies). */
struct VTQ_DungeonAllyAfkResponse {
  1: optional i32 id
  2: optional list<VTQ_DungeonAllyAfkUserResponse> userListResponse
  3: optional string msg
  4: optional i32 inspire_gold
  5: optional i64 hp
  6: optional i64 max_hp
  7: optional string name
  8: optional i32 level
  9: optional i32 image
  10: optional list<resource.VTQ_ResourceResponse> fightResourceList
  11: optional list<resource.VTQ_ResourceResponse> killResourceList
  13: optional list<i32> showResourceList
  14: optional i32 showResourceSize
  15: optional i32 harm_up
  16: optional i32 harm_down
  17: optional i32 inspire
  18: optional string next_name
  19: optional i32 next_level
  20: optional i32 add_inspire
}

/** Dungeon ally afk user record (idle help of dungeon allies). */
struct VTQ_DungeonAllyAfkUserResponse {
  1: optional i32 id
  2: optional i32 user_id
  3: optional string name
  4: optional i32 fighting
  7: optional map<i32, i32> generalMap
  8: optional i32 time
}

/** Dungeon ally afk log record (idle help of dungeon allies). */
struct VTQ_DungeonAllyAfkLogResponse {
  1: optional i32 id
  2: optional string time
  3: optional string msg
}

/** Dungeon ally afk menu record (idle help of dungeon allies). */
struct VTQ_DungeonAllyAfkMenuResponse {
  1: optional i32 id
  2: optional i32 image
  3: optional list<i32> showResourceList
  4: optional i32 showResourceSize
  5: optional i32 harm_up
  6: optional i32 harm_down
  8: optional list<VTQ_DungeonAllyAfkMenuUserResponse> userList
  9: optional i64 hp
  10: optional i64 max_hp
}

/** Dungeon ally afk menu user record (idle help of dungeon allies). */
struct VTQ_DungeonAllyAfkMenuUserResponse {
  1: optional i32 user_id
  2: optional i32 icon
  3: optional bool isNeedFood
}
