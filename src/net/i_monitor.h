#pragma once

#include "net/net_pool_helper.h"

namespace vt::net {

// Sees every request the game logic sends (main thread, before it is queued) and every decoded
// response (under the response-queue lock, before it is queued). The results are not used.
class IMonitor {
 public:
  virtual ~IMonitor() = default;
  virtual bool OnMonitorRequest(const RequestWrapperPtr& rw) = 0;
  virtual bool OnMonitorResponse(const ResponseWrapperPtr& rw) = 0;
};

}  // namespace vt::net
