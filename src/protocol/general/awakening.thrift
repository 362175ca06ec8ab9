// General awakening.

namespace * com.dromel.messages
namespace py vtq.general.awakening

include "general/awakening_extras.thrift"
include "item/resource.thrift"

/** Loads a general's awakening or awakens the general. */
struct VTQ_GeneralAwakenRequest {
  /** Operation asked for; values in VTQ_GeneralAwakenRequestReqType. */
  1: optional i8 reqType
  /** The general (General_id of the general record). */
  2: optional i32 general_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralAwakenRequest.reqType. */
enum VTQ_GeneralAwakenRequestReqType {
  Load = 0
  Awaken = 1
}

/** Awakening state and the next awakening's cost and bonuses. */
struct VTQ_GeneralAwakenResponse {
  /** Kind of answer; values in VTQ_GeneralAwakenResponseRespType. */
  1: optional i8 respType
  /** The general's current awakening attributes as texts, in the form below. */
  2: optional map<string, string> awakenAttributeMap
  /** The attributes of the next awakening level, same form. */
  3: optional map<string, string> nextAwakenAttributeMap
  /** The special bonuses of awakening (SpecialAttribute). */
  4: optional list<awakening_extras.SpecialAttribute> specialList
  /** Selects the panel's display; values in VTQ_GeneralAwakenResponseOperationType. */
  5: optional i8 operationType
  /** Cost of the next awakening. */
  6: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Not read by the client. */
  7: optional i32 needGeneralLevel
  /** Description text of the awakening detail panel. */
  8: optional string desc
}

/** Values of VTQ_GeneralAwakenResponse.respType. */
enum VTQ_GeneralAwakenResponseRespType {
  State = 0
  AwakenResult = 1
}

/** Values of VTQ_GeneralAwakenResponse.operationType. */
enum VTQ_GeneralAwakenResponseOperationType {
  AwakeningView = 1
  SecondView = 2
}
