// Player cities: buildings, rankings, fights, thefts and the turnplate.

include "cross_server/kings_fight.thrift"
include "dungeon/dungeon_building.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.player_city

/** Player city request (player cities). */
struct PlayerCityRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Construction type */
  2: required i8 constructType
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Player city record (player cities). */
struct PlayerCityResponse {
  /** Not read by the client */
  1: required list<kings_fight.ConstructResponse> constructResponseList
}

/** Player city new request (player cities). */
struct VTQ_PlayerCityNewRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Not read by the client */
  2: optional i32 user_id
  /** Not read by the client */
  3: optional i32 build_id
  /** Not read by the client */
  4: optional i32 store_id
  /** Not read by the client */
  5: optional i32 dungeon_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Player city new all record (player cities). */
struct VTQ_PlayerCityNewAllResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** Not read by the client */
  3: optional list<dungeon_building.VTQ_DungeonBuildResponse> cityBuildList
  /** Not read by the client */
  4: optional list<VTQ_PlayerCityNewRankingResponse> rankingList
  /** Not read by the client */
  5: optional list<VTQ_PlayerCityNewFightResponse> fightInfoList
  /** Not read by the client */
  9: optional list<resource.VTQ_ResourceResponse> totalOutputResource
  /** Not read by the client */
  10: optional list<resource.VTQ_ResourceResponse> maxTotalOutputResource
  /** Not read by the client */
  11: optional list<resource.VTQ_ResourceResponse> nowOutputResource
  /** Not read by the client */
  12: optional VTQ_PlayerCityTurnplateResponse turnplateResponse
  /** Not read by the client */
  13: optional VTQ_PlayerCityNewStealResponse stealResponse
  /** Not read by the client */
  14: optional i32 token
  /** Not read by the client */
  15: optional i32 max_token
  /** Not read by the client */
  16: optional i32 cd_time
  /** Not read by the client */
  17: optional i8 state
  /** Not read by the client */
  18: optional i8 shield_num
  /** Not read by the client */
  19: optional i32 index
  /** Not read by the client */
  20: optional list<resource.VTQ_ResourceResponse> awardResource
  /** Not read by the client */
  21: optional list<VTQ_PlayerCityNewMsgResponse> cityMsgList
  /** Not read by the client */
  22: optional i32 map_id
}

/** Player city new ranking record (player cities). */
struct VTQ_PlayerCityNewRankingResponse {
  /** Not read by the client */
  1: optional i32 user_id
  /** Not read by the client */
  2: optional string user_name
  /** Not read by the client */
  3: optional i32 parent_user_id
  /** Not read by the client */
  4: optional string msg
  /** Not read by the client */
  5: optional string dateTime
  /** Not read by the client */
  6: optional i32 num
  /** Not read by the client */
  7: optional i32 user_icon
  /** Not read by the client */
  8: optional i32 user_fighing
  /** Not read by the client */
  9: optional i32 user_level
}

/** Player city new fight record (player cities). */
struct VTQ_PlayerCityNewFightResponse {
  /** Not read by the client */
  1: optional i32 target_user_id
  /** Not read by the client */
  2: optional string target_user_name
  /** Not read by the client */
  3: optional i32 target_user_icon
  /** Not read by the client */
  4: optional i32 target_user_fighing
  /** Not read by the client */
  5: optional string dateTime
  /** Not read by the client */
  6: optional string msg
  /** Not read by the client */
  7: optional i8 type
  /** Not read by the client */
  8: optional i32 target_user_level
  /** Not read by the client */
  9: optional i8 isSkip
  /** Not read by the client */
  10: optional i64 target_user_fighing_long
}

/** Player city new msg record (player cities). */
struct VTQ_PlayerCityNewMsgResponse {
  /** Not read by the client */
  1: optional i32 user_id
  /** Not read by the client */
  2: optional string msg
  /** Not read by the client */
  3: optional string dateTime
}

/** Player city new steal record (player cities). */
struct VTQ_PlayerCityNewStealResponse {
  /** Not read by the client */
  1: optional i32 user_id
  /** Not read by the client */
  2: optional string user_name
  /** Not read by the client */
  3: optional i32 user_icon
  /** Not read by the client */
  4: optional list<resource.VTQ_ResourceResponse> stealResource
  /** Not read by the client */
  5: optional list<VTQ_PlayerCityNewStealUserResponse> userInfoList
  /** Not read by the client */
  6: optional i32 user_level
  /** Not read by the client */
  7: optional i32 user_fighing
  /** Not read by the client */
  8: optional i64 user_fighing_long
}

/** Player city new steal user record (player cities). */
struct VTQ_PlayerCityNewStealUserResponse {
  /** Not read by the client */
  1: optional i32 user_id
  /** Not read by the client */
  2: optional string user_name
  /** Not read by the client */
  3: optional i32 city_icon
  /** Not read by the client */
  4: optional string official
  /** Not read by the client */
  5: optional i32 badge
  /** Not read by the client */
  6: optional list<resource.VTQ_ResourceResponse> userResource
}

/** Player city turnplate record (player cities). */
struct VTQ_PlayerCityTurnplateResponse {
  /** Not read by the client */
  1: optional i32 user_id
  /** Not read by the client */
  2: optional string user_name
  /** Not read by the client */
  3: optional i32 user_icon
  /** Not read by the client */
  4: optional list<resource.VTQ_ResourceResponse> userResource
  /** Not read by the client */
  5: optional i32 consume_token
  /** Not read by the client */
  6: optional list<VTQ_PlayerCityTurnplateInfoResponse> turnplateInfoList
  /** Not read by the client */
  7: optional i32 user_level
  /** Not read by the client */
  8: optional i32 user_fighing
}

/** Player city turnplate info record (player cities). */
struct VTQ_PlayerCityTurnplateInfoResponse {
  /** Not read by the client */
  1: optional i32 index
  /** Not read by the client */
  4: optional i32 type
  /** Not read by the client */
  5: optional resource.VTQ_ResourceResponse resource
}
