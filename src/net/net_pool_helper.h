#pragma once

#include <cstdint>
#include <memory>

#include "base/ptr.h"
#include "net/request_wrapper.h"

namespace vt::net {

using RequestWrapperPtr = Ptr<RequestWrapper>;
using ResponseWrapperPtr = Ptr<ResponseWrapper>;

// Pools of request and response envelopes, so that the steady state allocates none. Thread-safe:
// request wrappers are taken on the main thread and returned by the worker; response wrappers
// the other way round.
class NetPoolHelper {
 public:
  static RequestWrapperPtr CreateRequest(int16_t requestType, Ptr<protocol::TBase> message);
  static void ReleaseRequest(RequestWrapperPtr wrapper);
  static ResponseWrapperPtr CreateResponse(int16_t responseType, Ptr<protocol::TBase> message);
  static void ReleaseResponse(ResponseWrapperPtr wrapper);

  // Free wrappers waiting in each pool (tests).
  static int FreeRequestCount();
  static int FreeResponseCount();
};

}  // namespace vt::net
