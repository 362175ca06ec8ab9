// Rows of the connection-wait table: which requests lock the screen behind the network wait,
// which answers unlock it, and how long the overlay waits and stays.

namespace * com.dromel.messages
namespace py vtq.framework.connect_monitor

/** One value test on a message property; only the value of the property's own type counts. */
struct VTPropertyMatchItem {
  /** The property tested, named as the message classes name their properties (`ReqType`). */
  1: required string propertyName
  /** The value, for a property of type i32. */
  2: optional i32 propertyValI32
  /** The value, for a property of type i16. */
  3: optional i16 propertyValI16
  /** The value, for a property of type byte. */
  4: optional byte propertyValI8
}

/** A request or response pattern. */
struct ConnectMonitorProtocolItem {
  /** The request id (in a row's request) or response id (in its responses). */
  1: required i16 protocolType
  /** Values the message's fields must hold; without them the id alone decides. */
  2: optional list<VTPropertyMatchItem> properties
}

/** One row of the connection-wait table. */
struct ConnectMonitorItem {
  /** The row's key; a pending row is held under it. */
  1: required i32 id
  /** The request pattern that makes the row pending. */
  2: required ConnectMonitorProtocolItem request
  /** The response patterns, one of which ends the wait. */
  3: required list<ConnectMonitorProtocolItem> responses
  /** Carried; the client does not use it. */
  4: required byte handleType
  /** Milliseconds before the overlay is shown (at least 100 are waited). */
  5: optional i32 handleDelay
  /** Milliseconds the overlay may stay; 100 when absent or not above 0. */
  6: optional i32 handleDuration
  /** Whether the widget input is locked from the request until the unlock. */
  7: optional bool lockCam
  /** What the player is told when the wait times out; a general text when absent. */
  8: optional string message
}

/** Root record of the connection-wait table, "ConnectMonitorItemList". */
struct ConnectMonitorItemList {
  /** The rows, in the order in which requests are tested against them. */
  1: required list<ConnectMonitorItem> items
}
