// Prestige levels and the month review.

namespace * com.dromel.messages
namespace py vtq.session.prestige

include "item/resource.thrift"

/** Asks for the prestige data or raises the prestige level. */
struct VTQ_PlayerPrestigeRequest {
  /** Operation asked for; values in VTQ_PlayerPrestigeRequestReqType. */
  1: required i8 reqType
  /** For reqType 0: true when the level-up action has been held down for the long-press time. */
  2: optional bool isFull
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_PlayerPrestigeRequest.reqType. */
enum VTQ_PlayerPrestigeRequestReqType {
  LevelUp = 0
  Data = 1
}

/** The prestige level and the entries of each level. */
struct VTQ_PlayerPrestigeResponse {
  /** Not read by the client. */
  1: required i8 respType
  /** The player's prestige level: the key of its entry in playerPrestigeMap. */
  2: required i32 currentLv
  /** Prestige entries by prestige level; values in PrestigeEntryCode. */
  3: optional map<i32, map<i8, i32>> playerPrestigeMap
}

/** Values of VTQ_PlayerPrestigeResponse.playerPrestigeMap. */
enum PrestigeEntryCode {
  Level = 50
  Points = 60
  PointsNeeded = 61
  ShownNumber = 62
}

/** State of the month review screen. */
struct VTQ_MonthReviewResponse {
  /** Kind of answer; values in VTQ_MonthReviewResponseRespType. */
  1: required i8 respType
  /** The review's items: key = item code. */
  2: optional map<i8, i8> stateMap
  /** Its presence in a respType 1 answer makes the screen queue the review result. */
  3: optional i16 ranking
  /** The review's rewards, as reward records; respType 0 keeps them for the reward preview. */
  4: optional list<resource.VTQ_ResourceResponse> awardlist
  /** Coded value; values in VTQ_MonthReviewResponseAwardState. */
  5: optional i8 awardState
  /** RespType 0 and 1: 0 enables the screen's button element 3, any other value disables it. */
  6: optional i8 state
  /** The review text: shown at once for respType 0. */
  7: optional string content
}

/** Values of VTQ_MonthReviewResponse.respType. */
enum VTQ_MonthReviewResponseRespType {
  Opening = 0
  ReviewAnswer = 1
  ClaimAnswer = 2
}

/** Values of VTQ_MonthReviewResponse.awardState. */
enum VTQ_MonthReviewResponseAwardState {
  Claimable = 1
  Claimed = 2
}

/** Submits the month review or claims its reward. */
struct VTQ_MonthReviewRequset {
  /** Operation asked for; values in VTQ_MonthReviewRequsetReqType. */
  1: required i8 reqType
}

/** Values of VTQ_MonthReviewRequset.reqType. */
enum VTQ_MonthReviewRequsetReqType {
  Review = 1
  Claim = 2
}
