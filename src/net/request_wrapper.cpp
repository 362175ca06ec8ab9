/*
 * Renders request and response wrappers as one line of text, the numeric type followed by the
 * payload, or "null" without a payload.
 */
#include "net/request_wrapper.h"

namespace vt::net {

std::string RequestWrapper::ToString() const {
  return "com.vantory.io.RequestWrapper requestType:" + std::to_string(requestType) + " " +
         (request ? request->ToLogString() : "null");
}

std::string ResponseWrapper::ToString() const {
  return "com.vantory.io.ResponseWrapper responseType:" + std::to_string(responseType) + " " +
         (response ? response->ToLogString() : "null");
}

}  // namespace vt::net
