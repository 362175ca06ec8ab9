// Elite trials: groups and stages.

namespace * com.dromel.messages
namespace py vtq.combat.elite_trial

include "item/resource.thrift"

/** Client request of the elite trial exchange */
struct VTQ_DungeonEliteTrialRequest {
  /** Operation asked for; values in VTQ_DungeonEliteTrialRequestReqType */
  1: required i8 reqType
  /** Group key, the map_id of a DungeonEliteGroup */
  2: optional i32 map_id
  /** Stage key, the id of an EliteTrialInfo; 0 when the operation names no stage */
  3: optional i32 id
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of VTQ_DungeonEliteTrialRequest.reqType. */
enum VTQ_DungeonEliteTrialRequestReqType {
  NotSentClientS = 0
  OpenGroup = 1
  FightStage = 2
  StageOperationStageState = 3
  ClaimGroupReward = 4
}

/** Server answer of the elite trial exchange */
struct VTQ_DungeonEliteTrialResponse {
  /** Kind of answer; values in VTQ_DungeonEliteTrialResponseRespType */
  1: required i8 respType
  /** Name; not read by the client */
  2: optional string name
  /** Groups (all of them, or the ones updated) */
  3: optional list<DungeonEliteGroup> dungeonEliteGroupList
  /** Stages of one group (all of them, or the ones updated) */
  4: optional list<EliteTrialInfo> eliteTrialInfoList
  /** Text of the selected group: shown in the stage area of an open group, or as the lock text of a locked group */
  5: optional string desc
  /** Goto command text that the screen's two goto buttons run */
  6: optional string cmdGoTo
  /** Non-zero: the stage update comes from a fight; the client holds it back until the screen is shown again after */
  7: optional i8 isFight
}

/** Values of VTQ_DungeonEliteTrialResponse.respType. */
enum VTQ_DungeonEliteTrialResponseRespType {
  GroupList = 0
  StagesSelectedGroup = 1
  StageUpdate = 2
  GroupStageUpdate = 3
  GroupStageUpdate4 = 4
}

/** One group */
struct DungeonEliteGroup {
  /** Group key; sent back as map_id; updates replace the group with the same key */
  1: optional i32 map_id
  /** Group name, on its menu entry and as the screen's title while the group is selected */
  2: optional string name
  /** 1: locked (the menu entry is greyed; the stage area is hidden and desc of the response is shown as the lock */
  3: optional i8 state
  /** Progress, shown with maxNum as "({0}/{1})" */
  4: optional i32 num
  /** Progress needed */
  5: optional i32 maxNum
  /** Group reward; shown as one line made of each reward's name, "x" and its count */
  6: optional list<resource.VTQ_ResourceResponse> award
  /** Coded value; values in DungeonEliteGroupAwardState */
  7: optional i8 awardState
}

/** Values of DungeonEliteGroup.awardState. */
enum DungeonEliteGroupAwardState {
  RewardNotYetClaimable = 0
  Claimable = 1
  ClaimedGroupNumLeast = 2
}

/** One stage */
struct EliteTrialInfo {
  /** Stage key; sent back as id; updates replace the stage with the same key */
  1: optional i32 id
  /** Stage name */
  2: optional string name
  /** Coded value; values in EliteTrialInfoState */
  3: optional i8 state
  /** Id of the stage picture (a UI texture resource) */
  4: optional i32 image
  /** Stage rewards; shown, at half size, only while state is 0 or 3; a click on a reward shows its item tip */
  5: optional list<resource.VTQ_ResourceResponse> award
  /** Stage text; an empty text is hidden */
  6: optional string desc
  /** Recommended fighting power, shown as a plain number */
  7: optional i64 suggestFighting
  /** Formation condition for the fight: the JSON text of an EmbattleConditionItemList */
  8: optional string conditionStr
}

/** Values of EliteTrialInfo.state. */
enum EliteTrialInfoState {
  OpenFight = 0
  ClickSendsReqType = 1
  Done = 2
  LockedHasMarkEntry = 3
}
