#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "core/services/i_service.h"
#include "protocol/runtime/t_base.h"

namespace vt::core {

// One received message with its 16-bit response id, as the response dispatcher hands it out.
struct ResponseWrapper {
  int16_t responseType = 0;
  Ptr<protocol::TBase> response;
  bool cache = false;
};

// Receives the responses whose ids it registered, on the main thread.
class IResponseParser {
 public:
  virtual ~IResponseParser() = default;
  virtual void OnParseResponse(const ResponseWrapper& resp) = 0;
};

// Where handlers register for response ids; the network front fills it. With none installed,
// registrations go nowhere.
class IResponseHandlers : public IService {
 public:
  virtual void Register(int16_t responseType, IResponseParser& handler) = 0;
  virtual void Unregister(int16_t responseType, IResponseParser& handler) = 0;
};

}  // namespace vt::core
