// The transport messages again, under their bare class names (no namespace).

namespace py vtq.framework.bare

/** Heartbeat request, named without a namespace. */
struct HeartBeatRequest {
}

/** Heartbeat answer, named without a namespace. */
struct HeartBeatResponse {
}

/** Empty error answer, named without a namespace. */
struct ErrorResponse {
}
