// The dice march with its step rewards and ranking.

include "item/resource.thrift"
include "item/vip_recharge.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.march

/** One operation, nothing else. */
struct VTQ_PlayerMarchRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_PlayerMarchRequestReqType {
  State = 0
  ThrowFirst = 1
  ThrowSecond = 2
  ClaimTarget = 3
  Recharge = 4
  Close = 6
}

/** Player march answer (the dice march with its step rewards and ranking). */
struct VTQ_PlayerMarchResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The rewards of the board cells, in cell order */
  2: optional list<resource.VTQ_ResourceResponse> latticeAwardList
  /** The player's step total */
  3: optional i32 stepCount
  /** Throws left */
  4: optional i32 marchNum
  /** The step-total rewards, in display order */
  5: optional list<MarchNumAward> marchNumAwardList
  /** The ranking rows, in display order */
  6: optional list<MarchRanking> marchRankingList
  /** The points thrown */
  7: optional i8 index
  /** Not read by the client */
  8: optional i32 icon
  /** The recharge steps of the day, each a recharge amount and the number it grants, in */
  9: optional list<vip_recharge.PayGoldProgress> payGoldProgressList
  /** Texts of the rewards obtained */
  10: optional list<string> marchAwardStrList
  /** Money unit shown after recharge amounts */
  11: optional string unit
}

/** One step-total reward. */
struct MarchNumAward {
  /** Not read by the client */
  1: optional i32 id
  /** The rewards */
  2: optional list<resource.VTQ_ResourceResponse> award
  /** Description of the target */
  3: optional string desc
  /** 0 not yet reached, 1 claimable, 2 claimed */
  4: optional i8 state
}

/** One ranking row. */
struct MarchRanking {
  /** The rank */
  1: optional i32 ranking
  /** The player's name */
  2: optional string name
  /** Not read by the client */
  3: optional i32 userId
  /** The player's step total */
  4: optional i32 stepCount
  /** The rank's rewards */
  5: optional list<resource.VTQ_ResourceResponse> award
}
