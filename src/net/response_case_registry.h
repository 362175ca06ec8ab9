#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "core/singletons/vt_singleton.h"
#include "net/net_pool_helper.h"

namespace vt::net {

// The built-in handling of received messages, the third dispatch step: one case per response
// id, installed by the folder that owns it (the login cases by the transport itself, the store
// and feature cases by their subsystems). An id without a case does nothing.
class ResponseCaseRegistry final : public core::VTSingleton<ResponseCaseRegistry> {
 public:
  using Case = std::function<void(const ResponseWrapperPtr& rw)>;

  static void ReleaseInstance();

  // Replaces the case of `responseType`.
  void Install(int16_t responseType, Case handling);
  void Remove(int16_t responseType);
  bool Has(int16_t responseType) const { return cases_.contains(responseType); }
  // Runs the case of the message's id, if any. Errors pass to the caller.
  void Run(const ResponseWrapperPtr& rw) const;

 private:
  std::unordered_map<int16_t, Case> cases_;
};

}  // namespace vt::net
