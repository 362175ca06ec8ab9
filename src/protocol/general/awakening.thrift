// General awakening.

namespace * com.dromel.messages
namespace py vtq.general.awakening

include "general/awakening_extras.thrift"
include "item/resource.thrift"

/** Client request of the general awakening exchange */
struct VTQ_GeneralAwakenRequest {
  /** Operation asked for; values in VTQ_GeneralAwakenRequestReqType */
  1: optional i8 reqType
  /** The general (General_id of the general record) */
  2: optional i32 general_id
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralAwakenRequest.reqType. */
enum VTQ_GeneralAwakenRequestReqType {
  AwakeningPanelGivenGeneral = 0
  PlayerConfirmsAwakeningPanel = 1
}

/** Server answer of the general awakening exchange */
struct VTQ_GeneralAwakenResponse {
  /** Kind of answer; values in VTQ_GeneralAwakenResponseRespType */
  1: optional i8 respType
  /** The general's current awakening attributes as texts, in the form below */
  2: optional map<string, string> awakenAttributeMap
  /** The attributes of the next awakening level, same form; shown with every response that carries it */
  3: optional map<string, string> nextAwakenAttributeMap
  /** The special bonuses of awakening (SpecialAttribute); each element has needLvl */
  4: optional list<awakening_extras.SpecialAttribute> specialList
  /** Selects the panel's display: 1 = the awakening view, with the cost of the next awakening from resourceList */
  5: optional i8 operationType
  /** Cost of the next awakening; an entry with an item detail is counted in the bag by its item id */
  6: optional list<resource.VTQ_ResourceResponse> resourceList
  7: optional i32 needGeneralLevel
  /** Description text of the awakening detail panel; when empty the panel composes its own from the constant */
  8: optional string desc
}

/** Values of VTQ_GeneralAwakenResponse.respType. */
enum VTQ_GeneralAwakenResponseRespType {
  CurrentState = 0
  ResultAwakening = 1
}
