// Speed pair-up and idiom spelling boards.

include "item/resource.thrift"
include "session/ranking.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.pairup_idiom

/** One operation of the speed pair-up. */
struct VTQ_SpeedPairupRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The reward's id */
  2: optional i32 id
  /** The index of the two opened cards in the order they were opened */
  3: optional list<i32> indexs
  /** The game's type id */
  4: optional i32 type_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_SpeedPairupRequestReqType {
  Start = 1
  OpenPair = 2
  ClaimStageReward = 3
  PaidStart = 4
}

/** The board's state or the result of one operation. */
struct VTQ_SpeedPairupResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** Every card of the board */
  2: optional list<SpeedPairup> speedPairups
  /** The cards that were just paired */
  3: optional list<SpeedPairup> upLists
  /** 0 not started */
  4: optional i32 state
  /** The stage rewards */
  5: optional list<SpeedPairupRewardInfo> speedPairupRewardInfos
  /** Attempts left */
  6: optional i32 lossPairUpNumber
  /** 1 the two cards are a pair */
  7: optional i32 upState
  /** The game's type id, sent back in every request */
  8: optional i32 type_id
  /** A count shown on the board under a label from the constant dictionary */
  9: optional i32 canGetNumber
  /** Cost of reqType 4 */
  10: optional resource.VTQ_ResourceResponse changeResource
  /** Help text of the game */
  11: optional string desc
}

/** Kinds of answer (respType) */
enum VTQ_SpeedPairupResponseRespType {
  WholeState = 0
  Start = 1
  OpenPair = 2
  ClaimStageReward = 3
  PaidStart = 4
}

/** One card. */
struct SpeedPairup {
  /** The game's type id */
  1: optional i32 type_id
  /** Not read by the client */
  2: optional i32 id
  /** Not read by the client */
  3: optional i32 backImage
  /** The item on the card's face */
  4: optional resource.VTQ_ResourceResponse res
  /** The card's position */
  5: optional i32 index
  /** 0 face down */
  6: optional i32 state
}

/** One stage reward. */
struct SpeedPairupRewardInfo {
  /** Not read by the client */
  1: optional i32 type_id
  /** The reward's id */
  2: required i32 id
  /** The count the reward needs */
  3: required i32 number
  /** 0 not yet reached */
  4: optional i32 state
  /** Not read by the client */
  5: optional i32 icon
  /** The reward's items */
  6: optional list<resource.VTQ_ResourceResponse> reserveResource
}

/** One operation of the idiom spelling. */
struct VTQ_SpellingIdiomRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The reward's id */
  2: optional i32 id
  /** The index of the two chosen tiles in the order they were chosen */
  3: optional list<i32> indexs
  /** The type_id of the last state */
  4: optional i32 type_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_SpellingIdiomRequestReqType {
  Hint = 1
  Submit = 2
  ClaimStageReward = 3
}

/** The board's state or the result of one operation. */
struct VTQ_SpellingIdiomResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** The tiles of the board */
  2: optional list<SpellingIdiom> spellingIdioms
  /** 2 when a new board follows a right answer */
  3: optional i32 state
  /** Submissions left */
  4: optional i32 lossIdiomsNumber
  /** Hints left */
  5: optional i32 lossPromptNumber
  /** 1 right, any other value wrong */
  6: optional i32 upState
  /** The stage rewards in order */
  7: optional list<SpellingIdiomRewardInfo> awardRes
  /** A text shown on the board */
  8: optional string continuousContent
  /** Seconds left */
  9: optional i32 lossTime
  /** The ranking rows */
  10: optional list<ranking.TopPlayerResponse> top
  /** The game's type id, sent back in every request */
  11: optional i32 type_id
  /** Number of tile slots on the board */
  12: optional i32 all_number
  /** Idioms completed so far */
  13: optional i32 canGetNumber
  /** The hint text */
  14: optional string promptDesc
  /** Help text of the game */
  15: optional string desc
}

/** Kinds of answer (respType) */
enum VTQ_SpellingIdiomResponseRespType {
  WholeState = 0
  Hint = 1
  Submit = 2
  ClaimStageReward = 3
}

/** One tile. */
struct SpellingIdiom {
  /** Not read by the client */
  1: optional i32 id
  /** Not read by the client */
  2: optional i32 backImage
  /** The character shown on the tile */
  3: optional string name
  /** The tile's slot, counted from 0 */
  4: optional i32 index
}

/** One stage reward. */
struct SpellingIdiomRewardInfo {
  /** The reward's id */
  1: required i32 id
  /** Idioms needed for the reward */
  2: required i32 number
  /** 0 not yet reached, 1 claimed, 2 claimable */
  3: optional i32 state
  /** The reward's items */
  4: optional list<resource.VTQ_ResourceResponse> reserveResource
  /** The reward's description in the list of all rewards */
  5: required string desc
}
