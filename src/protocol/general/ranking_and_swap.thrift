// General rankings and general swaps.

namespace * com.dromel.messages
namespace py vtq.general.ranking_and_swap

include "general/general.thrift"
include "general/growth_line.thrift"
include "item/resource.thrift"

/** Client request of the general ranking and swap exchange */
struct VTQ_GeneralRankingRequest {
  /** 0 ask for the ranking types, 1 ask for one type's ranking */
  1: required i8 reqType
  /** The ranking type for reqType 1; 0 with reqType 0 */
  2: optional i32 race_type
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Server answer of the general ranking and swap exchange */
struct VTQ_GeneralRankingResponse {
  /** 0 carries the ranking types, 1 one type's ranking */
  1: required i8 respType
  /** The ranking types, one tab each, in list order */
  2: optional list<GeneralRankingType> rankingTypeList
  /** The ranked players of the chosen type, shown in list order */
  3: optional list<GeneralPlayerRanking> playerRankingList
  4: optional GeneralRankingAttacthInfo rankingAttacthInfo
}

/** Client request of the general ranking and swap exchange */
struct VTQ_GeneralSwapRequest {
  /** 0 open the swap for a general, 1 list the candidates, 2 perform the swap */
  1: required i8 reqType
  /** The general id of the general to give away */
  2: optional i32 id
  /** ReqType 2: the general id of the general to get; 0 otherwise */
  3: optional i32 swapId
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Server answer of the general ranking and swap exchange */
struct VTQ_GeneralSwapResponse {
  /** The operation answered: 0, 1 or 2 as in the request */
  1: required i8 respType
  /** RespType 1: the candidates, each a generalId and a desc text */
  2: optional list<growth_line.GeneralSwapInfo> generalSwapInfoList
  /** RespType 0: the cost of the swap */
  3: optional list<resource.VTQ_ResourceResponse> resource
  /** RespType 2: the general received */
  4: optional general.VTQ_GeneralResponse generalResponse
}

/** Record of the general ranking exchange */
struct GeneralRankingType {
  /** Id of the ranking category; sent back as the race type of request 246 when the tab is chosen */
  1: optional i32 race_type
  /** Title of the tab */
  2: optional string name
  /** Seconds left in the category's ranking; when above 0 the tab shows the remaining time */
  3: optional i32 second
}

/** Record of the general ranking exchange */
struct GeneralPlayerRanking {
  /** The player of the entry; pressing the entry opens that player's information view */
  1: optional i32 userId
  /** The player's name */
  2: optional string userName
  /** Icon of the entry, a general icon id */
  3: optional i32 icon
  /** Two display texts joined by "&": the part before the first "&" goes to the entry's first text column */
  4: optional string content
  /** Rewards of the entry, shown as item cells at scale 0.7 in package mode */
  5: optional list<resource.VTQ_ResourceResponse> resource
  /** The rank, shown as a number; for a rank of 3 or less the entry also shows the medal sprite that ConstDict */
  6: optional i32 ranking
  /** Comparison value: -1000 shows ConstDict text 6081 and 0 shows ConstDict text 6080 */
  7: required i32 contrast
}

/** Record of the general ranking exchange */
struct GeneralRankingAttacthInfo {
  /** The ranking category the information belongs to */
  1: required i32 race_type
  /** Text about the player's own ranking */
  2: optional string myRankingDesc
}
