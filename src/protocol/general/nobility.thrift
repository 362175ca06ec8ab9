// Nobility ranks, salary and badges.

namespace * com.dromel.messages
namespace py vtq.general.nobility

include "item/resource.thrift"

/** Nobility operations: data, rank, salary and badges. */
struct VTQ_NobilityRequest {
  /** Operation asked for; values in VTQ_NobilityRequestReqType. */
  1: required i8 reqType
  /** The badge the operation concerns (badge_id of VTQ_NobilityBadgeResponse). */
  2: optional i32 id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_NobilityRequest.reqType. */
enum VTQ_NobilityRequestReqType {
  Data = 0
  RaiseRank = 1
  TakeSalary = 2
  Badges = 3
  BadgeOperation = 4
  BadgeOperationAndClose = 5
  RankNames = 6
}

/** Nobility ranks, salary state and badges. */
struct VTQ_NobilityAllResponse {
  /** Kind of answer; values in VTQ_NobilityAllResponseRespType. */
  1: optional i8 respType
  /** Salary state: 1 the salary is taken. */
  2: optional i32 awardState
  /** Entry 0 the player's current rank, entry 1 the next rank. */
  3: optional list<VTQ_NobilityResponse> nobilityList
  /** All badges (respType 3) or the badges that changed (respType 5). */
  4: optional list<VTQ_NobilityBadgeResponse> badgeList
  /** The one badge that changed (respType 4). */
  5: optional VTQ_NobilityBadgeResponse badgeResponse
  /** Texts of the names tip, one label per entry in list order (respType 6). */
  6: optional list<string> nobilityNameList
}

/** Values of VTQ_NobilityAllResponse.respType. */
enum VTQ_NobilityAllResponseRespType {
  Data = 0
  Ranks = 1
  Salary = 2
  Badges = 3
  OneBadge = 4
  SomeBadges = 5
  RankNames = 6
}

/** One nobility rank. */
struct VTQ_NobilityResponse {
  /** Id of the rank; the view remembers the current rank's id to see a rank change. */
  1: optional i32 id
  /** Name of the rank (current rank at element 3, next rank at element 6). */
  2: optional string name
  /** Icon id of the rank; the client does not read it. */
  3: optional i32 icon
  /** Required level of the rank; the client does not read it. */
  4: optional i32 requiredLevel
  /** Description of the rank; the client does not read it. */
  5: optional string desc
  /** The salary of the rank, shown as item cells. */
  6: optional list<resource.VTQ_ResourceResponse> awardList
  /** Cost of raising the current rank to the next, shown as the cost list. */
  7: optional list<resource.VTQ_ResourceResponse> upgradeList
  /** Attributes that the current rank grants: attribute type to value. */
  8: optional map<i8, i32> attributeMap
  /** Badge text of the current rank (element 51). */
  9: optional string badge_desc
  /** Suppression text of the current rank (element 54). */
  10: optional string suppress_desc
  /** The player's nobility experience within the current rank. */
  11: optional i32 exp
  /** Upgrade experience; the client does not read it. */
  12: optional i32 upgrade_exp
  /** Experience that completes the current rank. */
  13: optional i32 max_exp
  /** Sprite of the rank's badge (current rank at element 2, next rank at element 5). */
  14: optional i32 badge_icon
  /** Trait (quality) of the rank; the client does not read it. */
  15: optional i8 trait
  /** Level within the rank, shown as "+" followed by the level (element 4, current rank only). */
  16: optional i32 level
}

/** One nobility badge. */
struct VTQ_NobilityBadgeResponse {
  /** Id of the badge: the list panel finds the entry to refresh by it. */
  1: optional i32 badge_id
  /** Badge name (entry element 2). */
  2: optional string name
  /** Sprite of the badge (entry element 1). */
  3: optional i32 icon
  /** Required level; the client does not read it. */
  4: optional i32 requiredLevel
  /** Badge description (entry element 3). */
  5: optional string desc
  /** Resources of the badge. */
  6: optional list<resource.VTQ_ResourceResponse> resourceList
  /** 0 shows part 102 of the entry, 1 part 101, 2 part 100. */
  7: optional i32 state
  /** Trait (quality) of the badge; the client does not read it. */
  8: optional i8 trait
}
