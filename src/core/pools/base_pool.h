#pragma once

#include <functional>
#include <vector>

#include "base/ptr.h"

namespace vt::core::utility {

// A plain pool for the main thread: hands out the last returned element first and makes a new
// one only when none is free. It checks nothing: each element goes back once per `Get`.
template <class T>
class BasePool {
 public:
  using Action = std::function<void(T&)>;

  explicit BasePool(Action onGet = nullptr, Action onRelease = nullptr)
      : onGet_(std::move(onGet)), onRelease_(std::move(onRelease)) {}

  Ptr<T> Get() {
    Ptr<T> element;
    if (!mStack_.empty()) {
      element = std::move(mStack_.back());
      mStack_.pop_back();
    } else {
      element = MakePtr<T>();
      ++count_;
    }
    if (onGet_) onGet_(*element);
    return element;
  }

  void Release(Ptr<T> element) {
    if (onRelease_) onRelease_(*element);
    mStack_.push_back(std::move(element));
  }

  // Elements this pool has made; never falls.
  int Count() const { return count_; }
  int FreeCount() const { return static_cast<int>(mStack_.size()); }

 private:
  std::vector<Ptr<T>> mStack_;
  Action onGet_;
  Action onRelease_;
  int count_ = 0;
};

}  // namespace vt::core::utility
