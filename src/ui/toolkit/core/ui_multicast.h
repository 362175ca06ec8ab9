#pragma once

#include <algorithm>
#include <vector>

#include "base/callback.h"

namespace vt::ui {

// A list of callbacks called together, for the kit's global notifications. Callbacks whose owner
// is gone are skipped and dropped; handlers added or removed during a call take effect from the
// next call.
template <class Signature>
class UIMulticast;

template <class... Args>
class UIMulticast<void(Args...)> {
 public:
  using Handler = Callback<void(Args...)>;

  void Add(Handler handler) {
    if (!handler) return;
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) {
      handlers_.push_back(std::move(handler));
    }
  }
  UIMulticast& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  void Remove(const Handler& handler) { std::erase(handlers_, handler); }
  UIMulticast& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  int Count() const { return static_cast<int>(handlers_.size()); }

  void operator()(Args... args) {
    if (handlers_.empty()) return;
    std::erase_if(handlers_, [](const Handler& h) { return !h.IsAlive(); });
    // A copy, so that a handler may add or remove handlers while the list is walked.
    std::vector<Handler> calling = handlers_;
    for (const Handler& h : calling) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace vt::ui
