// General rankings and general swaps.

namespace * com.dromel.messages
namespace py vtq.general.ranking_and_swap

include "general/general.thrift"
include "general/growth_line.thrift"
include "item/resource.thrift"

/** Asks for the general ranking types or one ranking. */
struct VTQ_GeneralRankingRequest {
  /** Operation asked for; values in VTQ_GeneralRankingRequestReqType. */
  1: required i8 reqType
  /** The ranking type for reqType 1; 0 with reqType 0. */
  2: optional i32 race_type
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralRankingRequest.reqType. */
enum VTQ_GeneralRankingRequestReqType {
  Types = 0
  OneRanking = 1
}

/** The general ranking types or the rows of one ranking. */
struct VTQ_GeneralRankingResponse {
  /** Kind of answer; values in VTQ_GeneralRankingResponseRespType. */
  1: required i8 respType
  /** The ranking types, one tab each, in list order. */
  2: optional list<GeneralRankingType> rankingTypeList
  /** The ranked players of the chosen type, shown in list order. */
  3: optional list<GeneralPlayerRanking> playerRankingList
  /** Not read by the client. */
  4: optional GeneralRankingAttacthInfo rankingAttacthInfo
}

/** Values of VTQ_GeneralRankingResponse.respType. */
enum VTQ_GeneralRankingResponseRespType {
  Types = 0
  OneRanking = 1
}

/** Opens a general swap, lists the candidates or swaps. */
struct VTQ_GeneralSwapRequest {
  /** Operation asked for; values in VTQ_GeneralSwapRequestReqType. */
  1: required i8 reqType
  /** The general id of the general to give away. */
  2: optional i32 id
  /** ReqType 2: the general id of the general to get; 0 otherwise. */
  3: optional i32 swapId
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralSwapRequest.reqType. */
enum VTQ_GeneralSwapRequestReqType {
  Open = 0
  Candidates = 1
  Swap = 2
}

/** Candidates and result of a general swap. */
struct VTQ_GeneralSwapResponse {
  /** Kind of answer; values in VTQ_GeneralSwapRequestReqType. */
  1: required i8 respType
  /** RespType 1: the candidates. */
  2: optional list<growth_line.GeneralSwapInfo> generalSwapInfoList
  /** RespType 0: the cost of the swap. */
  3: optional list<resource.VTQ_ResourceResponse> resource
  /** RespType 2: the general received. */
  4: optional general.VTQ_GeneralResponse generalResponse
}

/** One type of the general ranking. */
struct GeneralRankingType {
  /** Id of the ranking category; sent back as the race type of request 246 when the tab is chosen. */
  1: optional i32 race_type
  /** Title of the tab. */
  2: optional string name
  /** Seconds left in the category's ranking. */
  3: optional i32 second
}

/** One row of a general ranking. */
struct GeneralPlayerRanking {
  /** The player of the entry; pressing the entry opens that player's information view. */
  1: optional i32 userId
  /** The player's name. */
  2: optional string userName
  /** Icon of the entry, a general icon id. */
  3: optional i32 icon
  /** Two display texts joined by "&". */
  4: optional string content
  /** Rewards of the entry, shown as item cells at scale 0.7 in package mode. */
  5: optional list<resource.VTQ_ResourceResponse> resource
  /** The rank, shown as a number. */
  6: optional i32 ranking
  /** Comparison value: -1000 shows ConstDict text 6081 and 0 shows ConstDict text 6080. */
  7: required i32 contrast
}

/** The player's own place in a general ranking. */
struct GeneralRankingAttacthInfo {
  /** The ranking category the information belongs to. */
  1: required i32 race_type
  /** Text about the player's own ranking. */
  2: optional string myRankingDesc
}
