/*
 * Stores the built-in handling of messages as a list of shares per response id and calls the
 * shares that match a message's answer kind. Each Install overload ends in Put, which keeps at
 * most one share per owner under an id. Run selects from that list first and calls copies of the
 * cases afterwards, so the list may change during the calls.
 */
#include "net/response_case_registry.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "core/logging/x_logger.h"
#include "core/singletons/vt_singleton_helper.h"
#include "protocol/runtime/records.h"

namespace vt::net {
namespace {

constexpr std::string_view kRespTypeProperty = "RespType";

// The message's answer kind, or none for a message that carries no `respType`.
std::optional<int64_t> RespTypeOf(const ResponseWrapperPtr& rw) {
  if (!rw->response || !protocol::Records::FindProperty(*rw->response, kRespTypeProperty)) {
    return std::nullopt;
  }
  protocol::PropertyValue value = protocol::Records::Get(*rw->response, kRespTypeProperty);
  // A `respType` held as anything but int64_t counts as absent, so only shares without a kind list
  // receive the message.
  if (const auto* number = std::get_if<int64_t>(&value)) return *number;
  return std::nullopt;
}

}  // namespace

void ResponseCaseRegistry::ReleaseInstance() {
  if (HasInstance()) core::VTSingletonHelper::Release(Instance());
}

void ResponseCaseRegistry::Put(int16_t responseType, Share share) {
  std::vector<Share>& shares = cases_[responseType];
  auto same = std::find_if(shares.begin(), shares.end(),
                           [&](const Share& other) { return other.owner == share.owner; });
  // Assigning in place keeps the owner's position, and with it the call order: after A, B,
  // installing A again still gives A, B.
  if (same != shares.end()) {
    *same = std::move(share);
  } else {
    shares.push_back(std::move(share));
  }
}

void ResponseCaseRegistry::Install(int16_t responseType, Case handling) {
  Put(responseType, Share{{}, {}, std::move(handling)});
}

void ResponseCaseRegistry::Install(int16_t responseType, std::string_view owner,
                                   std::initializer_list<int> respTypes, Case handling) {
  Put(responseType, Share{std::string(owner), respTypes, std::move(handling)});
}

void ResponseCaseRegistry::Install(int16_t responseType, std::string_view owner,
                                   std::vector<int> respTypes, Case handling) {
  // An empty list matches every answer kind, so a computed list that comes out empty widens the
  // share.
  Put(responseType, Share{std::string(owner), std::move(respTypes), std::move(handling)});
}

void ResponseCaseRegistry::Remove(int16_t responseType) {
  cases_.erase(responseType);
}

void ResponseCaseRegistry::Remove(int16_t responseType, std::string_view owner) {
  auto found = cases_.find(responseType);
  if (found == cases_.end()) return;
  std::erase_if(found->second, [&](const Share& share) { return share.owner == owner; });
  if (found->second.empty()) cases_.erase(found);
}

void ResponseCaseRegistry::Run(const ResponseWrapperPtr& rw) {
  auto found = cases_.find(rw->responseType);
  if (found == cases_.end()) return;
  const std::optional<int64_t> respType = RespTypeOf(rw);
  // Taken out first: a case may install or remove cases while it runs.
  std::vector<Case> taking;
  // With shares A {1, 2}, B {3} and a whole case, `respType` 3 selects B and the whole case; a
  // message without `respType` selects only the whole case.
  for (const Share& share : found->second) {
    if (share.respTypes.empty() ||
        (respType && std::find(share.respTypes.begin(), share.respTypes.end(), *respType) !=
                         share.respTypes.end())) {
      taking.push_back(share.handling);
    }
  }
  if (taking.empty()) {
    // The set accepts each pair of id and kind once, which limits the warning to its first
    // occurrence; a message without `respType` is dropped without a line.
    if (respType && untakenLogged_.emplace(rw->responseType, *respType).second) {
      core::XLogger::LogWarningFormat("Response {0} respType {1} has no owner yet",
                                      {rw->responseType, *respType});
    }
    return;
  }
  std::exception_ptr first;
  for (const Case& handling : taking) {
    try {
      handling(rw);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  // Errors after the first are dropped, so the caller sees at most one per message.
  if (first) std::rethrow_exception(first);
}

}  // namespace vt::net
