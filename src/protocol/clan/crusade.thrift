// The crusade against the barbarians: progress rewards and ranking.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.crusade

/** The sender RequestFactory.SendVTQ_HunsRequest takes (reqType, id) and sets id every time, so it is. */
struct VTQ_HunsRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The progress reward's id */
  2: optional i32 id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_HunsRequestReqType {
  Refresh = 0
  SendGenerals = 1
  ClaimProgressReward = 2
  RankRewardPreview = 5
  ClaimAll = 6
}

/** Huns record (the crusade against the barbarians). */
struct VTQ_HunsResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The progress rewards in display order, each with its id, icon, kill threshold progressNum */
  2: optional list<HunsProgressAward> hunsProgressAwardList
  /** The ranking rows */
  3: optional list<HunsRanking> hunsRankingList
  /** The rewards of the rank asked for with request type 5 */
  4: optional list<resource.VTQ_ResourceResponse> awardList
  /** A total fighting power shown on the crusade screen through Utils.GetValString with the */
  5: optional i64 hunsSumFightingPower
}

/** Kinds of answer (respType) */
enum VTQ_HunsResponseRespType {
  FullState = 0
  Sending = 1
  ProgressStates = 2
  AwardPreview = 5
  OneKeyClaimed = 6
}

/** One stage of the shared progress reward. */
struct HunsProgressAward {
  /** Stage id */
  1: optional i32 id
  /** Sprite id of the stage's icon */
  2: optional i32 icon
  /** Carried */
  3: optional string name
  /** Total kill count of all players at which the stage is reached */
  4: optional i64 progressNum
  /** The stage's rewards, previewed when the stage is pressed while not claimable */
  5: optional list<resource.VTQ_ResourceResponse> awardList
  /** 0: not yet reached */
  6: optional i8 state
}

/** One row of the crusade ranking. */
struct HunsRanking {
  /** Place in the ranking */
  1: optional i32 rank
  /** Player id */
  2: optional i32 user_id
  /** Player name */
  3: optional string name
  /** Carried */
  4: optional i32 num
  /** Carried */
  5: optional i32 killNum
  /** Seconds left of the player's current fight, during which the kills grow by killNum_long */
  6: optional i32 countdown
  /** The player's fighting power */
  7: optional i64 fightingPower
  /** Fights the player has left */
  8: optional i32 fightNum
  /** The player's kill count */
  9: optional i64 num_long
  /** Kills the running fight adds per second while countdown is above 0 */
  10: optional i64 killNum_long
}
