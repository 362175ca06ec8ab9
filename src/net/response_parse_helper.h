#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "net/i_response_parser.h"

namespace vt::net {

// The handlers registered per response id: screens, record-bound components and feature
// controllers. Main thread only. Registrations survive a singleton reset; every registrant
// removes its own.
class ResponseParseHelper final : public core::VTSingleton<ResponseParseHelper> {
 public:
  static void ReleaseInstance();

  // A handler already in the list of `respType` is not added again.
  void Register(int16_t respType, const Ptr<IResponseParser>& handler);
  void Unregister(int16_t respType, const Ptr<IResponseParser>& handler);
  // Calls the handlers of the message's id, the last registered first. A handler registered
  // meanwhile waits for the next message; one removed meanwhile is not called.
  void OnParse(const ResponseWrapperPtr& resp);
  int Count(int16_t respType) const;

 private:
  std::unordered_map<int16_t, std::vector<Ptr<IResponseParser>>> handlers_;
};

}  // namespace vt::net
