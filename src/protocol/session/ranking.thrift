// Rankings, their rows and worship of the leaders.

namespace * com.dromel.messages
namespace py vtq.session.ranking

include "item/resource.thrift"
include "session/player_attribute.thrift"

/** Asks for the ranking types, one ranking, or worships a leader. */
struct TopRequest {
  /** Operation asked for; values in TopRequestReqType. */
  1: required i8 reqType
  /** For reqType 100: the type of the worshipped TopWorshipResponse. */
  2: optional i8 worship_type
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of TopRequest.reqType. */
enum TopRequestReqType {
  TypesAndWorship = 0
  Worship = 100
}

/** The ranking types with the worship list, or one ranking. */
struct TopResponse {
  /** Kind of answer; values in TopResponseRespType. */
  1: required i8 respType
  /** RespType 0: the ranking types in display order; an entry may already carry its rows. */
  2: optional list<TopTypeResponse> top
  /** RespType 0: the worship entries, in display order. */
  3: optional list<TopWorshipResponse> topWorshipList
  /** RespType 1: one ranking type with its rows. */
  4: optional TopTypeResponse topTypeResponse
}

/** Values of TopResponse.respType. */
enum TopResponseRespType {
  TypesAndWorship = 0
  OneRanking = 1
}

/** One ranking type and, once fetched, its rows. */
struct TopTypeResponse {
  /** Ranking type code; the client sends it back as TopRequest.reqType to ask for the rows. */
  1: required i8 resp
  /** Label of the ranking type (its tab). */
  2: required string type_name
  /** Text the ranking screen shows in its header while this type is selected. */
  3: required string type_value
  /** The rows, in display order. */
  4: optional list<TopPlayerResponse> top
}

/** One row of a ranking. */
struct TopPlayerResponse {
  /** Place in the ranking, 1 = first. */
  1: required i32 top_id
  /** The row's ranked value as display text (score, contribution, power and the like). */
  2: required string top_name
  /** Player id; selecting a row opens that player's card, except for the viewer's own row. */
  3: required i32 user_id
  /** Player name. */
  4: required string user_name
  /** In the ranking screens: the change against the previous ranking. */
  5: required i32 contrast
  /** Portrait: a general's icon id. */
  6: required i32 user_icon
  /** Official post text (country contribution ranking, event rankings). */
  7: optional string guanzhi
  /** Country contribution ranking: 1 shows constant text 6042, any other value constant text 6040. */
  8: optional i8 state
  /** Cabinet post text (country contribution ranking). */
  9: optional string cabinet
  /** The rewards of the row's place, as reward records. */
  10: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Title sprite of the first title slot. */
  11: optional i32 title_icon1
  /** Title sprite of the second title slot (two display places). */
  12: optional i32 title_icon2
  /** Title sprite of the third title slot (two display places). */
  13: optional i32 title_icon3
  /** Further named values of the row, for rankings with more columns. */
  14: optional map<string, string> topValue
  /** Title sprites by display slot. */
  15: optional map<i32, i32> titleMap
}

/** The leader of one worship category. */
struct TopWorshipResponse {
  /** Worship category; sent back as TopRequest.worship_type. */
  1: required i8 type
  /** Name of the entry, shown with it. */
  2: required string worship_name
  /** Id of the worshipped player; selecting the entry opens that player's card. */
  3: required i32 user_id
  /** The worshipped player's name. */
  4: required string name
  /** Not read by the client. */
  5: required i32 image
  /** How many times the entry has been worshipped. */
  6: required i32 num
  /** 0 = the viewer has not worshipped this entry yet, and the worship action is enabled. */
  7: optional i8 state
  /** Not read by the client. */
  8: optional list<i32> equipment
  /** Not read by the client. */
  9: required i32 specialty
  /** The worshipped player's attributes. */
  10: optional list<player_attribute.UpdatePlayerAttributeResponse> attributeList
}
