// General target tasks.

namespace * com.dromel.messages
namespace py vtq.general.target

include "item/resource.thrift"

/** Client request of the general target exchange */
struct VTQ_GeneralTargetRequest {
  /** Operation asked for; values in VTQ_GeneralTargetRequestReqType */
  1: optional i8 reqType
  /** The task: in a query, the extra id of the goto command that opened the screen */
  2: optional i32 opration_notify_id
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralTargetRequest.reqType. */
enum VTQ_GeneralTargetRequestReqType {
  GotoCommandCarriesExtra = 0
  PlayerPressesScreenS = 1
}

/** The task, or the confirmation of a claim */
struct VTQ_GeneralTargetResponse {
  /** Kind of answer; values in VTQ_GeneralTargetResponseRespType */
  1: required i8 respType
  /** The task; sent back in a claim */
  2: optional i32 opration_notify_id
  /** The reward, shown as reward cells; pressing a cell opens the item dialog, dialog component 79992 */
  3: optional list<resource.VTQ_ResourceResponse> awardList
  /** The targets, one list row each, in list order; when absent the target list is left as it was */
  4: optional list<VTQ_GeneralTarget> generalTargetList
  /** State of the reward: 0 = claim key disabled with the text of constant 6008 */
  5: optional i32 award_state
  /** A goto command template: when the player presses one of the generals listed on the screen */
  6: optional string gotoCmd
}

/** Values of VTQ_GeneralTargetResponse.respType. */
enum VTQ_GeneralTargetResponseRespType {
  Task = 0
  RewardClaimed = 1
}

/** One target, an element of generalTargetList */
struct VTQ_GeneralTarget {
  /** Identifies the target */
  1: required i32 quest_id
  2: optional string quest_name
  3: optional i32 icon
  /** State of the target: 1 shows the two texts below through their state-1 formats; 2 shows the row's extra mark */
  4: optional i32 state
  /** What the target asks, shown through the format of constant 8002 when state is 1, of constant 8001 otherwise */
  5: optional string questDesc
  /** The progress towards it, shown through the format of constant 8003 when state is 1, of constant 8001 otherwise */
  6: optional string progressDesc
  8: optional string questTarget
}
