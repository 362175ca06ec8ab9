// Idle help of dungeon allies.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.dungeon_ally_idle

/** Request of idle help of dungeon allies. */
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

/** Record of idle help of dungeon allies. */
struct VTQ_DungeonAllyAfkAllResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** Optional */
  2: optional VTQ_DungeonAllyAfkResponse AfkResponse
  /** Optional */
  3: optional VTQ_DungeonAllyAfkUserResponse userResponse
  /** Optional */
  4: optional list<VTQ_DungeonAllyAfkLogResponse> logList
  /** Optional */
  5: optional VTQ_DungeonAllyAfkLogResponse logResponse
  /** Optional */
  6: optional VTQ_DungeonAllyAfkMenuResponse MenuResponse
  /** Optional */
  7: optional i32 refresh_time
}

/** Record of idle help of dungeon allies. */
struct VTQ_DungeonAllyAfkResponse {
  /** Optional */
  1: optional i32 id
  /** Optional */
  2: optional list<VTQ_DungeonAllyAfkUserResponse> userListResponse
  /** Optional */
  3: optional string msg
  /** Optional */
  4: optional i32 inspire_gold
  /** Optional */
  5: optional i64 hp
  /** Optional */
  6: optional i64 max_hp
  /** Optional */
  7: optional string name
  /** Optional */
  8: optional i32 level
  /** Optional */
  9: optional i32 image
  /** Optional */
  10: optional list<resource.VTQ_ResourceResponse> fightResourceList
  /** Optional */
  11: optional list<resource.VTQ_ResourceResponse> killResourceList
  /** Optional */
  13: optional list<i32> showResourceList
  /** Optional */
  14: optional i32 showResourceSize
  /** Optional */
  15: optional i32 harm_up
  /** Optional */
  16: optional i32 harm_down
  /** Optional */
  17: optional i32 inspire
  /** Optional */
  18: optional string next_name
  /** Optional */
  19: optional i32 next_level
  /** Optional */
  20: optional i32 add_inspire
}

/** Record of idle help of dungeon allies. */
struct VTQ_DungeonAllyAfkUserResponse {
  /** Optional */
  1: optional i32 id
  /** Optional */
  2: optional i32 user_id
  /** Optional */
  3: optional string name
  /** Optional */
  4: optional i32 fighting
  /** Optional */
  7: optional map<i32, i32> generalMap
  /** Optional */
  8: optional i32 time
}

/** Record of idle help of dungeon allies. */
struct VTQ_DungeonAllyAfkLogResponse {
  /** Optional */
  1: optional i32 id
  /** Optional */
  2: optional string time
  /** Optional */
  3: optional string msg
}

/** Record of idle help of dungeon allies. */
struct VTQ_DungeonAllyAfkMenuResponse {
  /** Optional */
  1: optional i32 id
  /** Optional */
  2: optional i32 image
  /** Optional */
  3: optional list<i32> showResourceList
  /** Optional */
  4: optional i32 showResourceSize
  /** Optional */
  5: optional i32 harm_up
  /** Optional */
  6: optional i32 harm_down
  /** Optional */
  8: optional list<VTQ_DungeonAllyAfkMenuUserResponse> userList
  /** Optional */
  9: optional i64 hp
  /** Optional */
  10: optional i64 max_hp
}

/** Record of idle help of dungeon allies. */
struct VTQ_DungeonAllyAfkMenuUserResponse {
  /** Optional */
  1: optional i32 user_id
  /** Optional */
  2: optional i32 icon
  /** Optional */
  3: optional bool isNeedFood
}
