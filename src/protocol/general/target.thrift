// General target tasks.

namespace * com.dromel.messages
namespace py vtq.general.target

include "item/resource.thrift"

/** Loads a general target task or claims its reward. */
struct VTQ_GeneralTargetRequest {
  /** Operation asked for; values in VTQ_GeneralTargetRequestReqType. */
  1: optional i8 reqType
  /** The task: in a query, the extra id of the goto command that opened the screen. */
  2: optional i32 opration_notify_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralTargetRequest.reqType. */
enum VTQ_GeneralTargetRequestReqType {
  Load = 0
  Claim = 1
}

/** A general target task, or the confirmation of a claim. */
struct VTQ_GeneralTargetResponse {
  /** Kind of answer; values in VTQ_GeneralTargetResponseRespType. */
  1: required i8 respType
  /** The task; sent back in a claim. */
  2: optional i32 opration_notify_id
  /** The reward, shown as reward cells. */
  3: optional list<resource.VTQ_ResourceResponse> awardList
  /** The targets, one list row each, in list order; when absent the target list is left as it was. */
  4: optional list<VTQ_GeneralTarget> generalTargetList
  /** State of the reward; values in VTQ_GeneralTargetResponseAwardState. */
  5: optional i32 award_state
  /** A goto command template: when the player presses one of the generals listed on the screen. */
  6: optional string gotoCmd
}

/** Values of VTQ_GeneralTargetResponse.respType. */
enum VTQ_GeneralTargetResponseRespType {
  Task = 0
  Claimed = 1
}

/** Values of VTQ_GeneralTargetResponse.award_state. */
enum VTQ_GeneralTargetResponseAwardState {
  NotClaimable = 0
  Claimable = 1
}

/** One target of a general target task. */
struct VTQ_GeneralTarget {
  /** Identifies the target. */
  1: required i32 quest_id
  /** Not read by the client. */
  2: optional string quest_name
  /** Not read by the client. */
  3: optional i32 icon
  /** State of the target: 1 shows the two texts below through their state-1 formats. */
  4: optional i32 state
  /** What the target asks, shown through the format of constant 8002 when state is 1. */
  5: optional string questDesc
  /** The progress towards it, shown through the format of constant 8003 when state is 1. */
  6: optional string progressDesc
  /** Not read by the client. */
  8: optional string questTarget
}
