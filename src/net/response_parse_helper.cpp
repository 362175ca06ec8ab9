/*
 * Keeps a list of handlers per response id and passes a message to them from the back of that
 * list. OnParse walks a copy but checks the live list before each call, so handlers may register
 * or unregister during dispatch.
 */
#include "net/response_parse_helper.h"

#include <algorithm>

#include "core/singletons/vt_singleton_helper.h"

namespace vt::net {
namespace {}  // namespace

void ResponseParseHelper::ReleaseInstance() {
  if (HasInstance()) core::VTSingletonHelper::Release(Instance());
}

void ResponseParseHelper::Register(int16_t respType, const Ptr<IResponseParser>& handler) {
  auto& list = handlers_[respType];
  if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
}

void ResponseParseHelper::Unregister(int16_t respType, const Ptr<IResponseParser>& handler) {
  auto found = handlers_.find(respType);
  if (found == handlers_.end()) return;
  // The emptied list stays under its key; Count() then gives 0.
  std::erase(found->second, handler);
}

void ResponseParseHelper::OnParse(const ResponseWrapperPtr& resp) {
  auto found = handlers_.find(resp->responseType);
  if (found == handlers_.end()) return;
  // A snapshot, walked from the last registered; each is called only while still registered.
  const std::vector<Ptr<IResponseParser>> snapshot = found->second;
  // The test decrements before the body runs: three handlers give indexes 2, 1, 0, and an empty
  // snapshot gives none.
  for (std::size_t i = snapshot.size(); i-- > 0;) {
    const auto& list = handlers_[resp->responseType];
    if (std::find(list.begin(), list.end(), snapshot[i]) == list.end()) continue;
    snapshot[i]->OnParseResponse(resp);
  }
}

int ResponseParseHelper::Count(int16_t respType) const {
  auto found = handlers_.find(respType);
  return found == handlers_.end() ? 0 : static_cast<int>(found->second.size());
}

}  // namespace vt::net
