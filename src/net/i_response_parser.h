#pragma once

#include "net/net_pool_helper.h"

namespace vt::net {

// A handler of the messages of one response id, registered with `ResponseParseHelper`.
class IResponseParser {
 public:
  virtual ~IResponseParser() = default;
  virtual void OnParseResponse(const ResponseWrapperPtr& resp) = 0;
};

}  // namespace vt::net
