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
  void Remove(const Handler& handler) {
    if (calling_ > 0) {
      // Mid-call the slot is only emptied, so the walk's indices stay; it is dropped after.
      for (Handler& h : handlers_) {
        if (h == handler) h = nullptr;
      }
      return;
    }
    std::erase(handlers_, handler);
  }
  UIMulticast& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }
  void Clear() {
    if (calling_ > 0) {
      for (Handler& h : handlers_) h = nullptr;
      return;
    }
    handlers_.clear();
  }
  bool Empty() const { return handlers_.empty(); }
  int Count() const { return static_cast<int>(handlers_.size()); }

  // Walks by index without copying, so that a frame's notifications allocate nothing; handlers
  // added meanwhile wait for the next call.
  void operator()(Args... args) {
    if (handlers_.empty()) return;
    std::size_t count = handlers_.size();
    ++calling_;
    for (std::size_t i = 0; i < count && i < handlers_.size(); ++i) {
      if (handlers_[i]) {
        Handler h = handlers_[i];
        h(args...);
      }
    }
    --calling_;
    if (calling_ == 0) {
      std::erase_if(handlers_, [](const Handler& h) { return !h || !h.IsAlive(); });
    }
  }

 private:
  std::vector<Handler> handlers_;
  int calling_ = 0;
};

}  // namespace vt::ui
