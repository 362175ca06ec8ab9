// Officials of clan-fight points: posts, holders and challenges.

include "session/player_attribute.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.clan_point_official

/** Clan point official request (officials of clan-fight points). */
struct VTQ_ClanPointOfficialRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The point */
  2: optional i32 point_id
  /** The player concerned */
  3: optional i32 userId
  /** The position within the point */
  4: optional i32 index
  /** The player who replaces the holder */
  5: optional i32 replace_userId
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ClanPointOfficialRequestReqType {
  Positions = 0
  ChallengeEmpty = 1
  ChallengeHolder = 2
  Appoint = 3
  ChallengeCounter = 4
  DefenceFormation = 5
  FiefList = 6
  Replace = 7
  Dismiss = 8
  ClaimFiefReward = 9
}

/** Clan point official answer (officials of clan-fight points). */
struct VTQ_ClanPointOfficialResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Point name */
  2: optional string pointName
  /** Challenge fights */
  3: optional i32 fightNum
  /** Description line of the official screens */
  4: optional string desc
  /** All positions of one point, with the point's appointment state */
  5: optional ClanPointOfficialPositionAll clanPointOfficialPositionAll
  /** Officials' reward */
  6: optional i8 awardState
  /** The positions of every point */
  7: optional list<ClanPointOfficialPositionAll> pointOfficialPositionList
  /** Maximum of fightNum */
  8: optional i32 maxFightNum
  /** Positions that changed */
  9: optional list<ClanPointOfficialPosition> clanPointOfficialPositionList
  /** Help text of the stronghold officer panel */
  10: optional string question
}

/** Kinds of answer (respType) */
enum VTQ_ClanPointOfficialResponseRespType {
  Positions = 0
  ChangedByEmptyChallenge = 1
  ChangedByHolderChallenge = 2
  ChangedByAppointment = 3
  ChangedByReplacement = 7
  ChangedByDismissal = 8
  Counter = 4
  FiefList = 6
}

/** The official posts of one point. */
struct ClanPointOfficialPositionAll {
  /** Clan-fight map point */
  1: optional i32 point_id
  /** The point's posts, one element per post */
  2: optional list<ClanPointOfficialPosition> positionList
  /** 1: posts of this point can be appointed now */
  3: optional i8 appointState
}

/** One official post of a point. */
struct ClanPointOfficialPosition {
  /** Slot of the post within its point, counted from 0 in the order of the point's post layout */
  1: optional i32 index
  /** Title of the post */
  2: optional string officialName
  /** The holder */
  3: optional ClanPointOfficialInfo clanPointOfficialInfo
  /** The point the post belongs to */
  4: optional i32 point_id
}

/** The player holding a post. */
struct ClanPointOfficialInfo {
  /** Holder's player id */
  1: optional i32 userId
  /** Holder's name */
  2: optional string name
  /** Holder's player attributes by attribute id */
  3: optional list<player_attribute.UpdatePlayerAttributeResponse> attributeList
  /** Carried */
  4: optional i8 fightState
  /** Gold value of the post */
  5: optional i32 gold
  /** Efficacy value of the holder */
  6: optional i32 efficacyNum
  /** Seconds of protection left */
  7: optional i32 countdown
}
