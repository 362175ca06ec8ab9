// General mastery.

namespace * com.dromel.messages
namespace py vtq.general.mastery

include "general/growth_line.thrift"
include "item/resource.thrift"

/** Loads or raises a general's mastery. */
struct VTQ_GeneralMasteryRequest {
  /** Operation asked for; values in VTQ_GeneralMasteryRequestReqType. */
  1: required i8 reqType
  /** The general (General_id of the general record); always written. */
  2: optional i32 general_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralMasteryRequest.reqType. */
enum VTQ_GeneralMasteryRequestReqType {
  Load = 0
  Raise = 1
}

/** A general's mastery skills, attributes and the cost of the next level. */
struct VTQ_GeneralMasteryResponse {
  /** Operation answered; values in VTQ_GeneralMasteryResponseReqType. */
  1: optional i8 reqType
  /** With reqType 0 all the general's mastery skills, one panel entry each in list order. */
  2: optional list<growth_line.GeneralMasterySkill> generalMasterySkills
  /** Id of the restraint icon, a UI texture resource (resource type 33), shown on the panel. */
  3: optional i32 restraint_icon
  /** Attribute texts, one label each, in list order. */
  4: optional list<string> attributes
  /** Cost of the next raise, shown as a consumables row. */
  5: optional list<resource.VTQ_ResourceResponse> upResource
  /** Help text, shown when the player opens the panel's help. */
  6: optional string describe
}

/** Values of VTQ_GeneralMasteryResponse.reqType. */
enum VTQ_GeneralMasteryResponseReqType {
  State = 0
  RaiseResult = 1
}
