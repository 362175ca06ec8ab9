#include "net/response_case_registry.h"

#include <memory>

namespace vt::net {
namespace {

std::unique_ptr<ResponseCaseRegistry>& Slot() {
  static std::unique_ptr<ResponseCaseRegistry> slot;
  return slot;
}

}  // namespace

ResponseCaseRegistry& ResponseCaseRegistry::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ResponseCaseRegistry>();
  return *slot;
}

void ResponseCaseRegistry::ReleaseInstance() { Slot().reset(); }

void ResponseCaseRegistry::Install(int16_t responseType, Case handling) {
  cases_[responseType] = std::move(handling);
}

void ResponseCaseRegistry::Remove(int16_t responseType) { cases_.erase(responseType); }

void ResponseCaseRegistry::Run(const ResponseWrapperPtr& rw) const {
  auto found = cases_.find(rw->responseType);
  if (found != cases_.end()) found->second(rw);
}

}  // namespace vt::net
