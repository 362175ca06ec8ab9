// The family hub: its request, reply and side activities.

include "family/child_family.thrift"
include "family/concubine.thrift"

namespace * com.dromel.messages
namespace py vtq.family.family

/** Family request (the family hub). */
struct VTQ_FamilyRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The concubine's id */
  2: optional i32 id
  /** For operations 7 and 12 the position */
  3: optional i32 index
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_FamilyRequestReqType {
  Entry = 0
  Concubines = 1
  Children = 5
  UseFavourItem = 7
  ConcubineEvent = 9
  ConcubineAttributes = 11
  HoldFavourItem = 12
  ChildrenAttributes = 13
}

/** Family answer (the family hub). */
struct VTQ_FamilyResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The harem's side activities, one entry per tile of the entry screen, in list order */
  2: optional list<FamilyChallengeResponse> challengeList
  /** Summary text about the concubines */
  3: optional string belleNumDesc
  /** Fighting-power text of the concubines */
  4: optional string belleFightingDesc
  /** Summary text about the children */
  5: optional string childrenNumDesc
  /** Fighting-power text of the children */
  6: optional string childrenFightingDesc
  /** Image id of the concubines' picture on the entry screen */
  7: optional i32 belleImage
  /** Image id of the children's picture on the entry screen */
  8: optional i32 childrenImage
  /** Every concubine, obtained or not */
  9: optional list<concubine.BelleData> belleDataList
  /** The children of the concubine named by operation 5 */
  10: optional list<child_family.ChildrenInfo> childrenDataList
  /** Not read by the client */
  11: optional list<concubine.BelleEvent> belleEventList
  /** One concubine */
  12: optional concubine.BelleData belleData
  /** Ready-made attribute text lines */
  13: optional list<string> attrUpdateList
  /** Not read by the client */
  14: optional concubine.BelleEvent belleEvent
}

/** Kinds of answer (respType) */
enum VTQ_FamilyResponseRespType {
  Challenges = 0
  Concubines = 1
  Children = 5
  NewConcubine = 10
  ConcubineAttributes = 11
  ChildrenAttributes = 13
}

/** One side activity of the harem entry screen. */
struct FamilyChallengeResponse {
  /** The activity's id */
  1: required i32 challengeId
  /** The tile's caption */
  2: required string challengeName
  /** Image id of the tile's picture */
  3: required i32 image
  /** Not read by the client */
  4: optional string award
  /** Not read by the client */
  5: optional i32 times
  /** Not read by the client */
  6: optional i32 maxTimes
  /** Goto command run when the tile is tapped */
  7: optional string gotoCmd
  /** Not read by the client */
  8: optional string condition
}
