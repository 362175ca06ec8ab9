// Elite trials: groups and stages.

namespace * com.dromel.messages
namespace py vtq.combat.elite_trial

include "item/resource.thrift"

/** Elite trial operations: groups, stages, fights and group rewards. */
struct VTQ_DungeonEliteTrialRequest {
  /** Operation asked for; values in VTQ_DungeonEliteTrialRequestReqType. */
  1: required i8 reqType
  /** Group key, the map_id of a DungeonEliteGroup. */
  2: optional i32 map_id
  /** Stage key, the id of an EliteTrialInfo; 0 when the operation names no stage. */
  3: optional i32 id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_DungeonEliteTrialRequest.reqType. */
enum VTQ_DungeonEliteTrialRequestReqType {
  Groups = 0
  OpenGroup = 1
  FightStage = 2
  StageOperation = 3
  ClaimGroupReward = 4
}

/** The groups and stages of the elite trial. */
struct VTQ_DungeonEliteTrialResponse {
  /** Kind of answer; values in VTQ_DungeonEliteTrialResponseRespType. */
  1: required i8 respType
  /** Name; not read by the client. */
  2: optional string name
  /** Groups (all of them, or the ones updated). */
  3: optional list<DungeonEliteGroup> dungeonEliteGroupList
  /** Stages of one group (all of them, or the ones updated). */
  4: optional list<EliteTrialInfo> eliteTrialInfoList
  /** Text of the selected group. */
  5: optional string desc
  /** Goto command text that the screen's two goto buttons run. */
  6: optional string cmdGoTo
  /** Non-zero: the stage update comes from a fight. */
  7: optional i8 isFight
}

/** Values of VTQ_DungeonEliteTrialResponse.respType. */
enum VTQ_DungeonEliteTrialResponseRespType {
  Groups = 0
  Stages = 1
  StageUpdate = 2
  GroupAndStageUpdate = 3
  GroupAndStageUpdateToo = 4
}

/** One group of the elite trial. */
struct DungeonEliteGroup {
  /** Group key; sent back as map_id; updates replace the group with the same key. */
  1: optional i32 map_id
  /** Group name, on its menu entry and as the screen's title while the group is selected. */
  2: optional string name
  /** 1: locked. */
  3: optional i8 state
  /** Progress, shown with maxNum as "({0}/{1})". */
  4: optional i32 num
  /** Progress needed. */
  5: optional i32 maxNum
  /** Group reward; shown as one line made of each reward's name, "x" and its count. */
  6: optional list<resource.VTQ_ResourceResponse> award
  /** Coded value; values in DungeonEliteGroupAwardState. */
  7: optional i8 awardState
}

/** Values of DungeonEliteGroup.awardState. */
enum DungeonEliteGroupAwardState {
  NotClaimable = 0
  Claimable = 1
  Claimed = 2
}

/** One stage of the elite trial. */
struct EliteTrialInfo {
  /** Stage key; sent back as id; updates replace the stage with the same key. */
  1: optional i32 id
  /** Stage name. */
  2: optional string name
  /** Coded value; values in EliteTrialInfoState. */
  3: optional i8 state
  /** Id of the stage picture (a UI texture resource). */
  4: optional i32 image
  /** Stage rewards; shown, at half size, only while state is 0 or 3. */
  5: optional list<resource.VTQ_ResourceResponse> award
  /** Stage text; an empty text is hidden. */
  6: optional string desc
  /** Recommended fighting power, shown as a plain number. */
  7: optional i64 suggestFighting
  /** Formation condition for the fight. */
  8: optional string conditionStr
}

/** Values of EliteTrialInfo.state. */
enum EliteTrialInfoState {
  Open = 0
  Operable = 1
  Done = 2
  Locked = 3
}
