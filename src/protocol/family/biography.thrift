// Biography events and their steps.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.family.biography

/** Biographies event request (biography events and their steps). */
struct VTQ_BiographiesEventRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The eventId of the event or step concerned */
  2: optional i32 eventId
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_BiographiesEventRequestReqType {
  Claim = 1
  Steps = 2
  FightStep = 3
}

/** Biographies event record (biography events and their steps). */
struct VTQ_BiographiesEventResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** Events: the whole list with respType 0, changed events with respType 1 */
  2: optional list<BiographiesEvent> parentList
  /** Steps of the selected event */
  3: optional list<BiographiesEvent> subList
  /** The step, or else the event, that is finished and leaves the screen */
  4: optional i32 eventId
}

/** Kinds of answer (respType) */
enum VTQ_BiographiesEventResponseRespType {
  Events = 0
  EventUpdates = 1
  Steps = 2
  StepStates = 3
}

/** An event or a step. */
struct BiographiesEvent {
  /** The event's or step's id */
  1: required i32 eventId
  /** Title of the card or row */
  2: required string eventName
  /** Not read by the client */
  3: optional i8 eventType
  /** Description text of an event card */
  4: optional string eventDesc
  /** Progress text of an event card */
  5: optional string progressDesc
  /** Of an event */
  6: optional i8 state
  /** Id of the general whose portrait the event card shows */
  7: optional i32 icon
  /** The rewards */
  8: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Seconds until the event ends */
  9: optional i64 times
  /** Text naming the soldier types the event excludes */
  10: optional string not_soldiers_type
  /** Text naming the clans the event excludes */
  11: optional string not_clan
  /** Formation conditions */
  12: optional string prohibit_json
  /** Name shown for the selected event */
  13: optional string eventPassName
}
