#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/error.h"

namespace vt {

// A shared handle to a record or other shared data. May be null; following a null `Ptr` throws
// `NullReferenceError`. Compared by identity, as records are.
template <class T>
class Ptr {
 public:
  using element_type = T;

  Ptr() = default;
  Ptr(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  explicit Ptr(std::shared_ptr<T> shared) : shared_(std::move(shared)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ptr(const Ptr<U>& other) : shared_(other.Shared()) {}  // NOLINT(google-explicit-constructor)
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ptr(Ptr<U>&& other) : shared_(std::move(other).TakeShared()) {}  // NOLINT

  T* Get() const { return shared_.get(); }
  explicit operator bool() const { return shared_ != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  const std::shared_ptr<T>& Shared() const& { return shared_; }
  std::shared_ptr<T> TakeShared() && { return std::move(shared_); }
  void Reset() { shared_.reset(); }

  template <class U>
  bool operator==(const Ptr<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(std::nullptr_t) const { return shared_ == nullptr; }

 private:
  T* Checked() const {
    if (!shared_) ThrowNull("Ptr");
    return shared_.get();
  }

  std::shared_ptr<T> shared_;
};

template <class T, class... Args>
Ptr<T> MakePtr(Args&&... args) {
  return Ptr<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

// The same object seen as `U`, or null when it is no `U`.
template <class U, class T>
Ptr<U> PtrCast(const Ptr<T>& ptr) {
  return Ptr<U>(std::dynamic_pointer_cast<U>(ptr.Shared()));
}

}  // namespace vt

template <class T>
struct std::hash<vt::Ptr<T>> {
  std::size_t operator()(const vt::Ptr<T>& ptr) const {
    return std::hash<const void*>()(ptr.Get());
  }
};
