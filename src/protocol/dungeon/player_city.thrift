// Player cities: buildings, rankings, fights, thefts and the turnplate.

include "cross_server/kings_fight.thrift"
include "dungeon/dungeon_building.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.player_city

/** Request of player cities. */
struct PlayerCityRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Construction type */
  2: required i8 constructType
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Record of player cities. */
struct PlayerCityResponse {
  /** - */
  1: required list<kings_fight.ConstructResponse> constructResponseList
}

/** Request of player cities. */
struct VTQ_PlayerCityNewRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** - */
  2: optional i32 user_id
  /** - */
  3: optional i32 build_id
  /** - */
  4: optional i32 store_id
  /** - */
  5: optional i32 dungeon_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Record of player cities. */
struct VTQ_PlayerCityNewAllResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** - */
  3: optional list<dungeon_building.VTQ_DungeonBuildResponse> cityBuildList
  /** - */
  4: optional list<VTQ_PlayerCityNewRankingResponse> rankingList
  /** - */
  5: optional list<VTQ_PlayerCityNewFightResponse> fightInfoList
  /** - */
  9: optional list<resource.VTQ_ResourceResponse> totalOutputResource
  /** - */
  10: optional list<resource.VTQ_ResourceResponse> maxTotalOutputResource
  /** - */
  11: optional list<resource.VTQ_ResourceResponse> nowOutputResource
  /** - */
  12: optional VTQ_PlayerCityTurnplateResponse turnplateResponse
  /** - */
  13: optional VTQ_PlayerCityNewStealResponse stealResponse
  /** - */
  14: optional i32 token
  /** - */
  15: optional i32 max_token
  /** - */
  16: optional i32 cd_time
  /** - */
  17: optional i8 state
  /** - */
  18: optional i8 shield_num
  /** - */
  19: optional i32 index
  /** - */
  20: optional list<resource.VTQ_ResourceResponse> awardResource
  /** - */
  21: optional list<VTQ_PlayerCityNewMsgResponse> cityMsgList
  /** - */
  22: optional i32 map_id
}

/** Record of player cities. */
struct VTQ_PlayerCityNewRankingResponse {
  /** - */
  1: optional i32 user_id
  /** - */
  2: optional string user_name
  /** - */
  3: optional i32 parent_user_id
  /** - */
  4: optional string msg
  /** - */
  5: optional string dateTime
  /** - */
  6: optional i32 num
  /** - */
  7: optional i32 user_icon
  /** - */
  8: optional i32 user_fighing
  /** - */
  9: optional i32 user_level
}

/** Record of player cities. */
struct VTQ_PlayerCityNewFightResponse {
  /** - */
  1: optional i32 target_user_id
  /** - */
  2: optional string target_user_name
  /** - */
  3: optional i32 target_user_icon
  /** - */
  4: optional i32 target_user_fighing
  /** - */
  5: optional string dateTime
  /** - */
  6: optional string msg
  /** - */
  7: optional i8 type
  /** - */
  8: optional i32 target_user_level
  /** - */
  9: optional i8 isSkip
  /** - */
  10: optional i64 target_user_fighing_long
}

/** Record of player cities. */
struct VTQ_PlayerCityNewMsgResponse {
  /** - */
  1: optional i32 user_id
  /** - */
  2: optional string msg
  /** - */
  3: optional string dateTime
}

/** Record of player cities. */
struct VTQ_PlayerCityNewStealResponse {
  /** - */
  1: optional i32 user_id
  /** - */
  2: optional string user_name
  /** - */
  3: optional i32 user_icon
  /** - */
  4: optional list<resource.VTQ_ResourceResponse> stealResource
  /** - */
  5: optional list<VTQ_PlayerCityNewStealUserResponse> userInfoList
  /** - */
  6: optional i32 user_level
  /** - */
  7: optional i32 user_fighing
  /** - */
  8: optional i64 user_fighing_long
}

/** Record of player cities. */
struct VTQ_PlayerCityNewStealUserResponse {
  /** - */
  1: optional i32 user_id
  /** - */
  2: optional string user_name
  /** - */
  3: optional i32 city_icon
  /** - */
  4: optional string official
  /** - */
  5: optional i32 badge
  /** - */
  6: optional list<resource.VTQ_ResourceResponse> userResource
}

/** Record of player cities. */
struct VTQ_PlayerCityTurnplateResponse {
  /** - */
  1: optional i32 user_id
  /** - */
  2: optional string user_name
  /** - */
  3: optional i32 user_icon
  /** - */
  4: optional list<resource.VTQ_ResourceResponse> userResource
  /** - */
  5: optional i32 consume_token
  /** - */
  6: optional list<VTQ_PlayerCityTurnplateInfoResponse> turnplateInfoList
  /** - */
  7: optional i32 user_level
  /** - */
  8: optional i32 user_fighing
}

/** Record of player cities. */
struct VTQ_PlayerCityTurnplateInfoResponse {
  /** - */
  1: optional i32 index
  /** - */
  4: optional i32 type
  /** - */
  5: optional resource.VTQ_ResourceResponse resource
}
