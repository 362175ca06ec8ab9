// Race rankings with their facts and rows.

namespace * com.dromel.messages
namespace py vtq.session.race_ranking

include "item/resource.thrift"

/** Asks for the ranking of one race. */
struct VTQ_RaceRankingRequest {
  /** Operation asked for; values in VTQ_RaceRankingRequestReqType. */
  1: required i8 reqType
  /** The race asked for: the race_type of the selected RaceRankingType. */
  2: optional i8 race_type
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_RaceRankingRequest.reqType. */
enum VTQ_RaceRankingRequestReqType {
  RaceList = 1
}

/** The race menu, or the rows and facts of one race. */
struct VTQ_RaceRankingResponse {
  /** Kind of answer; values in VTQ_RaceRankingResponseRespType. */
  1: required i8 respType
  /** RespType 0: the races, in menu order; the first is selected when the menu has been built. */
  2: optional list<RaceRankingType> raceRankingTypeList
  /** RespType 1: the rows of the race, in display order. */
  3: optional list<RacePlayerRanking> racePlayerRankingList
  /** RespType 1: the facts of the list. */
  4: optional RaceRankingAttacthInfo raceRankingAttacthInfo
}

/** Values of VTQ_RaceRankingResponse.respType. */
enum VTQ_RaceRankingResponseRespType {
  Menu = 0
  RaceList = 1
}

/** One race of the menu. */
struct RaceRankingType {
  /** Race type code; sent back, narrowed to one byte, as VTQ_RaceRankingRequest.race_type. */
  1: optional i32 race_type
  /** Menu label of the race; also the title over a plain list. */
  2: optional string name
  /** 2 = the race shows a mark on its menu entry. */
  3: optional i8 state
}

/** The player's own place and the end time of one race. */
struct RaceRankingAttacthInfo {
  /** The race the list belongs to; matched against the race asked for last. */
  1: required i32 race_type
  /** Text of the viewer's own ranking. */
  2: optional string myRankingDesc
  /** Text of the viewer's own level in the race. */
  3: optional string myLevelDesc
  /** Seconds left until the race ends. */
  4: optional i32 endTime
  /** A goto command. */
  5: optional string openLink
}

/** One row of a race ranking. */
struct RacePlayerRanking {
  /** Player id; selecting the row opens that player's card, except for the viewer's own row. */
  1: optional i32 userId
  /** Player name. */
  2: optional string userName
  /** Portrait: a general's icon id. */
  3: optional i32 icon
  /** The ranked value, shown as a decimal number; absent shows nothing. */
  4: optional i64 raceRanking
  /** The rewards of the row's place, as reward records; the plain list shows the first three. */
  5: optional list<resource.VTQ_ResourceResponse> resource
  /** Place, 1 = first; places 1 to 3 also get the medal sprites of constant int-dict 100030. */
  6: optional i32 ranking
  /** Group of the row for race type 5: 1, 2 or 3. */
  7: optional i8 clan
}
