// Another player's detail card.

namespace * com.dromel.messages
namespace py vtq.session.player_detail

include "general/general.thrift"
include "session/friend.thrift"
include "session/player_attribute.thrift"

/** Asks for another player's card or details. */
struct QueryPlayerDetailRequest {
  /** Operation asked for; values in QueryPlayerDetailRequestReqType. */
  1: required i8 reqType
  /** Id of the player asked about. */
  2: optional i32 user_id
  /** Always 0 from the client. */
  3: optional i32 generalId
  /** Always 0 from the client. */
  4: optional i64 user_id_long
  /** Always 0 from the client; values in EmbattleType. */
  5: optional i8 embattle_type
  /** For reqType 0: which list generalList brings. */
  6: optional i8 generalType
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of QueryPlayerDetailRequest.reqType. */
enum QueryPlayerDetailRequestReqType {
  Details = 0
  Card = 1
  CardAction = 6
}

/** Another player's card or detail data. */
struct QueryPlayerDetailResponse {
  /** Kind of answer; values in QueryPlayerDetailResponseRespType. */
  1: optional i8 respType
  /** Id of the player described. */
  2: required i32 user_id
  /** The player's name. */
  3: optional string userName
  /** Not read by the client; the power travels in fighting_long. */
  4: optional i32 fighting
  /** Portrait: a general's icon id. */
  6: optional i32 icon
  /** The player's level. */
  7: optional i32 level
  /** Name of the player's clan. */
  8: optional string clan_name
  /** Name of the player's rank within the clan. */
  9: optional string clan_ranking_name
  /** Name of the player's nobility title. */
  10: optional string nobilityName
  /** Name of the player's game server. */
  11: optional string serverName
  /** The player's attributes as attribute records. */
  12: optional list<player_attribute.UpdatePlayerAttributeResponse> attributeList
  /** General records of the player's generals. */
  13: optional list<general.VTQ_GeneralResponse> generalList
  /** Not read by the client; the relation travels in friend. */
  14: optional bool is_friend
  /** Sprite id of the player's official-post badge. */
  15: optional i32 official_icon
  /** Lines of the character sheet, shown in list order in consecutive text slots. */
  16: optional list<string> desc_list
  /** Privilege-card level: above 0 shows the privilege badge, 2 shows a second badge as well. */
  17: optional i8 isPrivilegeCard
  /** Present when the player is on the viewer's friend list. */
  18: optional friend.FriendResponse friend
  /** The player's location text; null or empty hides the location line. */
  19: optional string userLocation
  /** The player's power (fighting capacity), shown as a decimal number. */
  20: optional i64 fighting_long
}

/** Values of QueryPlayerDetailResponse.respType. */
enum QueryPlayerDetailResponseRespType {
  Details = 0
  Card = 1
}
