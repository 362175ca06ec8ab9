#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/singletons/vt_singleton.h"
#include "net/net_pool_helper.h"

namespace vt::net {

// The built-in handling of received messages, the third dispatch step. Each folder installs the
// cases of the messages it owns (the login cases the transport itself, the stores and features
// theirs). One response id may have several owners, each taking the answer kinds (the message's
// `respType`) it owns: they are called in install order, and no owner replaces another's case.
// An id without a case does nothing; an answer kind that no owner of its id takes is logged once.
class ResponseCaseRegistry final : public core::VTSingleton<ResponseCaseRegistry> {
 public:
  using Case = std::function<void(const ResponseWrapperPtr& rw)>;

  static void ReleaseInstance();

  // The whole of `responseType`, every answer kind, for the one folder that owns the id.
  // Replaces the id's earlier whole case; the shares of other owners stay.
  void Install(int16_t responseType, Case handling);
  // `owner`'s share of `responseType`: the messages whose `respType` is one of `respTypes`.
  // Joins after the cases installed before it; installing again under the same owner replaces
  // only that owner's share.
  void Install(int16_t responseType, std::string_view owner, std::initializer_list<int> respTypes,
               Case handling);
  // The same with the answer kinds worked out at run time (every kind but a few, say).
  void Install(int16_t responseType, std::string_view owner, std::vector<int> respTypes,
               Case handling);
  // Every case of the id, or only `owner`'s share.
  void Remove(int16_t responseType);
  void Remove(int16_t responseType, std::string_view owner);
  bool Has(int16_t responseType) const { return cases_.contains(responseType); }
  // Runs every case of the message's id that takes its answer kind, in install order. A case that
  // throws does not keep the later ones from running; the first error then passes to the caller.
  void Run(const ResponseWrapperPtr& rw);

 private:
  struct Share {
    std::string owner;           // empty for the whole case
    std::vector<int> respTypes;  // empty: every answer kind
    Case handling;
  };

  void Put(int16_t responseType, Share share);

  std::unordered_map<int16_t, std::vector<Share>> cases_;
  std::set<std::pair<int16_t, int64_t>> untakenLogged_;
};

}  // namespace vt::net
