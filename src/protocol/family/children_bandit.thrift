// Children hunting bandits while idle.

include "family/child_family.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.family.children_bandit

/** Children bandit request (children hunting bandits while idle). */
struct VTQ_ChildrenBanditRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The bandit leader's dungeon_general_id for operations 1 and 3 */
  2: optional i32 id
  /** The general ids of the children placed in the open task's child slots, in slot order */
  3: optional list<i32> children_ids
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ChildrenBanditRequestReqType {
  State = 0
  ChallengeLeader = 1
  HangUp = 2
  QuickKill = 3
  RecallTask = 5
  RefreshTasks = 6
  TaskDetails = 7
  DispatchChildren = 8
  ClaimTask = 9
}

/** Children bandit record (children hunting bandits while idle). */
struct VTQ_ChildrenBanditResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The bandit stage */
  2: optional ChildrenKillBandit childrenKillBandit
  /** The dispatch tasks */
  3: optional list<child_family.ChildrenTask> childrenTask
  /** Reply 7: general ids of the children offered for the open task, one child cell each */
  4: optional list<i32> childrenIdList
  /** Reply 7: general ids of the children that the one-key action */
  5: optional list<i32> oneKeyChildrenIdList
  /** Reply 7: the task's restriction text */
  6: optional string astrict_description
  /** Reply 7: the number of child slots of the task */
  7: optional i32 astrict_num
  /** The cost of refreshing the task list */
  8: optional list<resource.VTQ_ResourceResponse> refresResource
  /** Resources shown in the dispatch screen's header, one entry per record */
  9: optional list<resource.VTQ_ResourceResponse> itemCondition
}

/** The bandit stage. */
struct ChildrenKillBandit {
  /** The bandit leader's id */
  1: required i32 dungeon_general_id
  /** The title of the hang-up screen and of the challenge panel */
  2: optional string dungeon_general_name
  /** The hang-up rewards shown on the hang-up screen */
  3: optional list<resource.VTQ_ResourceResponse> itemConditionList
  /** The rewards shown on the challenge panel */
  4: optional list<resource.VTQ_ResourceResponse> leaderItemConditionList
  /** The leader's half-length role picture */
  5: optional i32 leader_icon
  /** The leader's name on the challenge panel */
  6: optional string leader_name
  /** The player level needed to challenge */
  7: optional i32 required_level
  /** Hang-up seconds accrued */
  8: optional i32 hangUpSecond
  /** A text of the hang-up screen */
  9: optional string additive_description
  /** The quick kills left */
  10: optional i32 fastKillNum
  /** The cost of a quick kill */
  11: optional list<resource.VTQ_ResourceResponse> killResource
  /** The rewards of a quick kill, one cell each on the quick-kill panel */
  12: optional list<resource.VTQ_ResourceResponse> fastResource
  /** 1: the quick-kill panel shows fastKillNum on its first count line */
  13: optional i8 fastKillState
  /** The cap of hangUpSecond */
  14: optional i32 allSecond
  /** The hang-up screen's background picture */
  15: optional i32 back_icon
}
