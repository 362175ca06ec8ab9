// Rows of the request-id and response-id tables, and the JSON envelope of one message.

namespace * com.dromel.messages
namespace py vtq.framework.id_tables

/** One row of the request-id table: a request id and the class its body holds. */
struct RequestItem {
  /** The request id; look-ups go by the map key, which repeats it. */
  1: required i16 id
  /** Full class name: namespace, a dot and the class name, or the bare name. */
  2: required string clsName
}

/** Root record of the request-id table. */
struct RequestItemList {
  /** The rows, keyed by request id. */
  1: required map<i16, RequestItem> items
}

/** One row of the response-id table: a response id and the class its body holds. */
struct ResponseItem {
  /** The response id; look-ups go by the map key, which repeats it. */
  1: required i16 id
  /** Full class name: namespace, a dot and the class name, or the bare name. */
  2: required string clsName
}

/** Root record of the response-id table. */
struct ResponseItemList {
  /** The rows, keyed by response id. */
  1: required map<i16, ResponseItem> items
}

/** A message wrapped with its id for goto commands and injected answers; used only as JSON. */
struct VTRequestWrapData {
  /** The request or response id. */
  1: optional i16 requestType
  /** The message itself as JSON text. */
  2: optional string request
}
