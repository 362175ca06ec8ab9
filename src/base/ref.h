#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "base/error.h"

namespace vt {

namespace detail {
// Shared by an object and every `Ref` to it; `alive` drops when the object is destroyed.
struct TrackSlot {
  bool alive = true;
};
}  // namespace detail

// Base of everything that a `Ref` can point at and a `Callback` can be bound to: scene objects,
// components, managers. Its owner calls `ReleaseRefs` when the object is destroyed; the storage
// itself may live on until the end of the frame, so `this` stays valid in the destroying call.
class Trackable {
 public:
  Trackable() : slot_(std::make_shared<detail::TrackSlot>()) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { slot_->alive = false; }

  // False once the object has been destroyed, although its storage may still exist.
  bool IsTracked() const { return slot_->alive; }

 protected:
  // Nulls every `Ref` to this object and skips every `Callback` bound to it from now on.
  void ReleaseRefs() { slot_->alive = false; }

 private:
  template <class>
  friend class Ref;
  friend struct CallbackOwner;
  std::shared_ptr<detail::TrackSlot> slot_;
};

// A weak handle to a scene object, component or other `Trackable`: null once its target is
// destroyed. Following a null `Ref` throws `NullReferenceError`. Compared by identity.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  // From a live object; `T` may be an interface that the object implements.
  Ref(T* target) {  // NOLINT(google-explicit-constructor)
    if (target == nullptr) return;
    const Trackable* tracked;
    if constexpr (std::is_base_of_v<Trackable, T>) {
      tracked = target;
    } else {
      tracked = dynamic_cast<const Trackable*>(target);
      if (tracked == nullptr) throw ArgumentError("Ref to an object that is not Trackable");
    }
    slot_ = tracked->slot_;
    target_ = target;
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : slot_(other.slot_), target_(other.target_) {}

  // The target, or null once it is gone.
  T* Get() const { return slot_ && slot_->alive ? target_ : nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }

  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  void Reset() {
    slot_.reset();
    target_ = nullptr;
  }

  // Identity: two refs are equal when they were made from the same object, also after it is gone.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return slot_ == other.slot_;
  }
  bool operator==(std::nullptr_t) const { return !IsAlive(); }

  std::size_t Hash() const { return std::hash<const void*>()(slot_.get()); }

 private:
  template <class>
  friend class Ref;
  template <class U, class V>
  friend Ref<U> RefCast(const Ref<V>& ref);

  T* Checked() const {
    T* target = Get();
    if (target == nullptr) ThrowNull("Ref");
    return target;
  }

  std::shared_ptr<detail::TrackSlot> slot_;
  T* target_ = nullptr;
};

// The same target seen as `U`, or null when it is gone or is no `U`.
template <class U, class V>
Ref<U> RefCast(const Ref<V>& ref) {
  Ref<U> result;
  if (V* target = ref.Get()) {
    if (U* cast = dynamic_cast<U*>(target)) {
      result.slot_ = ref.slot_;
      result.target_ = cast;
    }
  }
  return result;
}

template <class T>
Ref<T> MakeRef(T* target) {
  return Ref<T>(target);
}

}  // namespace vt

template <class T>
struct std::hash<vt::Ref<T>> {
  std::size_t operator()(const vt::Ref<T>& ref) const { return ref.Hash(); }
};
