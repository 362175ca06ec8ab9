#pragma once

#include "core/services/i_service.h"

namespace vt::actors {

// The frame-rate monitor, as effects read it to thin themselves out when drawing falls behind.
// Found through the services registry; with none installed no effect is thinned.
class IFrameRateMonitor : public core::IService {
 public:
  virtual bool IsLowFPS() const = 0;
  virtual float FPS() const = 0;
};

}  // namespace vt::actors
