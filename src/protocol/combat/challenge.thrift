// Challenge modes of the activity hub.

namespace * com.dromel.messages
namespace py vtq.combat.challenge

/** Asks for the entries of a challenge tab. */
struct ChallengeRequest {
  /** Operation asked for; values in ChallengeRequestReqType. */
  1: required i8 reqType
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of ChallengeRequest.reqType. */
enum ChallengeRequestReqType {
  TrialsList = 0
  FeatsList = 1
  ExploitsList = 2
}

/** The challenge entries of a tab. */
struct ChallengeAllResponse {
  /** Kind of reply; not read by the client. */
  1: optional i8 respType
  /** The entries of the list, in display order. */
  2: optional list<ChallengeResponse> challengeList
}

/** One challenge entry. */
struct ChallengeResponse {
  /** Id of the challenge; the entry's button carries the guide id 690112000 + challengeId. */
  1: required i32 challengeId
  /** Name shown on the entry. */
  2: required string challengeName
  /** Picture of the entry, a texture id of the UI-image resource type. */
  3: required i32 image
  /** Reward text shown on the entry. */
  4: optional string award
  /** Remaining count, shown through constant text 21009 formatted with it. */
  5: optional i32 times
  /** Goto command that the entry's button runs through the screen manager's goto. */
  6: optional string gotoCmd
  /** Unlock condition: when its is-set flag is up the entry is locked. */
  7: optional string condition
}
