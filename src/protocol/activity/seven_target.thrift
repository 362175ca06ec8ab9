// Seven-day targets.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.seven_target

/** One operation of the seven-day targets. */
struct VTQ_SevenTargetRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The questID of the quest to claim */
  2: optional i32 questID
  /** The notice id that the hosting screen handed to the panel */
  3: optional i32 opration_notify_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_SevenTargetRequestReqType {
  State = 0
  Claim = 1
}

/** The whole state (respType 0) or one quest that changed (respType 1). */
struct VTQ_SevenTargetResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** All quests of all days */
  2: optional list<VTQ_SevenTargetMsgResponse> sevenTargetMsgResponseList
  /** The quest that changed */
  3: optional VTQ_SevenTargetMsgResponse VTQ_SevenTargetMsgResponse
  /** Seconds until the targets end */
  4: optional i32 time
  /** The current day, compared with the quests' group_id */
  5: optional i32 day
  /** Not read by the client */
  6: optional i32 opration_notify_id
}

/** Kinds of answer (respType) */
enum VTQ_SevenTargetResponseRespType {
  WholeState = 0
  Claim = 1
}

/** One quest. */
struct VTQ_SevenTargetMsgResponse {
  /** Identifies the quest */
  1: required i32 questID
  /** Name */
  2: required string questName
  /** Not read by the client */
  3: optional i32 questLevel
  /** Not read by the client */
  4: optional i8 questType
  /** Not read by the client */
  5: optional i8 questTrait
  /** Description */
  6: optional string questDesc
  /** The quest's target and progress as text */
  7: optional string questTargetProgressDesc
  /** When set */
  8: optional i8 questState
  /** Not read by the client */
  9: optional string questTarget
  /** Not read by the client */
  10: optional i32 npc_id
  /** Picture id */
  11: optional i32 quest_icon
  /** The quest's rewards */
  12: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Not read by the client */
  13: optional string requiredTime
  /** Not read by the client */
  14: optional i8 show_type
  /** The day the quest belongs to */
  15: optional i32 group_id
  /** Not read by the client */
  16: optional string find
  /** Not read by the client */
  17: optional i32 opration_type
}
