#include "net/response_case_registry.h"

#include "core/singletons/vt_singleton_helper.h"

namespace vt::net {
void ResponseCaseRegistry::ReleaseInstance() {
  if (HasInstance()) core::VTSingletonHelper::Release(Instance());
}

void ResponseCaseRegistry::Install(int16_t responseType, Case handling) {
  cases_[responseType] = std::move(handling);
}

void ResponseCaseRegistry::Remove(int16_t responseType) {
  cases_.erase(responseType);
}

void ResponseCaseRegistry::Run(const ResponseWrapperPtr& rw) const {
  auto found = cases_.find(rw->responseType);
  if (found != cases_.end()) found->second(rw);
}

}  // namespace vt::net
