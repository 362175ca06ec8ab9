// Transport messages: the heartbeat, its answer and the empty error answer.

namespace * com.vantory.framework.messages
namespace py vtq.framework.messages

/** Keeps a logged-in connection busy; its body is the stop field alone. */
struct HeartBeatRequest {
}

/** The server's answer to a heartbeat; the decoder drops it unread. */
struct HeartBeatResponse {
}

/** An empty answer that the response-id table may name for any id. */
struct ErrorResponse {
}
