#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/ptr.h"
#include "base/ref.h"

namespace vt {

// What a callback is bound to: a `Trackable` (alive until destroyed) or shared data (alive while
// some `Ptr` holds it). An empty owner belongs to a free function and is always alive.
struct CallbackOwner {
  std::weak_ptr<const void> life;
  bool tracked = false;
  bool bound = false;

  static CallbackOwner Of(const Trackable* owner) {
    if (owner == nullptr) ThrowNull("callback owner");
    return {owner->slot_, true, true};
  }
  template <class T>
  static CallbackOwner Of(const Ptr<T>& owner) {
    if (!owner) ThrowNull("callback owner");
    return {std::static_pointer_cast<const void>(owner.Shared()), false, true};
  }

  bool IsAlive() const {
    if (!bound) return true;
    auto held = life.lock();
    if (!held) return false;
    return !tracked || static_cast<const detail::TrackSlot*>(held.get())->alive;
  }
  bool SameAs(const CallbackOwner& other) const {
    return bound == other.bound && !life.owner_before(other.life) && !other.life.owner_before(life);
  }
};

template <class Signature>
class Callback;

// Anything called later. Made by `Bind(owner, &Class::Method)` (equal to another made from the
// same owner and method, so it can be removed by equality), `Bind(owner, lambda)` (equal only to
// its copies) or from a free function. Calling it once its owner is gone does nothing and
// returns a default value.
template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  // A free or static function; always alive.
  Callback(R (*function)(Args...)) {  // NOLINT(google-explicit-constructor)
    if (function == nullptr) return;
    std::memcpy(method_, static_cast<const void*>(&function), sizeof function);
    object_ = nullptr;
    thunk_ = [](void*, const Callback& self, Args... args) -> R {
      R (*fn)(Args...);
      std::memcpy(static_cast<void*>(&fn), self.method_, sizeof fn);
      return fn(std::forward<Args>(args)...);
    };
  }

  // Binds `method` of `object`, whose lifetime `owner` stands for.
  template <class T, class Method>
  static Callback FromMethod(CallbackOwner owner, T* object, Method method) {
    static_assert(sizeof(Method) <= kMethodBytes);
    Callback callback;
    callback.owner_ = std::move(owner);
    callback.object_ = object;
    std::memcpy(callback.method_, &method, sizeof method);
    callback.thunk_ = [](void* target, const Callback& self, Args... args) -> R {
      Method bound;
      std::memcpy(&bound, self.method_, sizeof bound);
      return (static_cast<T*>(target)->*bound)(std::forward<Args>(args)...);
    };
    return callback;
  }

  // Binds a function object, called while `owner` lives.
  template <class Function>
  static Callback FromFunction(CallbackOwner owner, Function function) {
    Callback callback;
    callback.owner_ = std::move(owner);
    callback.function_ = std::make_shared<std::function<R(Args...)>>(std::move(function));
    callback.thunk_ = [](void*, const Callback& self, Args... args) -> R {
      return (*self.function_)(std::forward<Args>(args)...);
    };
    return callback;
  }

  // Whether a target was given at all.
  explicit operator bool() const { return thunk_ != nullptr; }
  // Whether calling would reach the target now.
  bool IsAlive() const { return thunk_ != nullptr && owner_.IsAlive(); }
  // Whether it was bound to an owner (a free function or an unbound function object is not).
  bool IsBound() const { return thunk_ != nullptr && owner_.bound; }
  // Whether it has a target object to call: an owner or a function object with its state. A
  // plain free or static function has none.
  bool HasTarget() const { return thunk_ != nullptr && (owner_.bound || function_ != nullptr); }

  R operator()(Args... args) const {
    if (!IsAlive()) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R();
      }
    }
    return thunk_(object_, *this, std::forward<Args>(args)...);
  }

  bool operator==(const Callback& other) const {
    if (thunk_ != other.thunk_ || !owner_.SameAs(other.owner_)) return false;
    if (function_ || other.function_) return function_ == other.function_;
    return object_ == other.object_ && std::memcmp(method_, other.method_, kMethodBytes) == 0;
  }
  bool operator==(std::nullptr_t) const { return thunk_ == nullptr; }

 private:
  static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

  using Thunk = R (*)(void*, const Callback&, Args...);

  CallbackOwner owner_;
  void* object_ = nullptr;
  alignas(void*) unsigned char method_[kMethodBytes] = {};
  std::shared_ptr<std::function<R(Args...)>> function_;
  Thunk thunk_ = nullptr;
};

namespace detail {
template <class Method>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
  using Signature = R(A...);
};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> {
  using Signature = R(A...);
};
template <class F>
struct FunctionTraits : FunctionTraits<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...) const> {
  using Signature = R(A...);
};
template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...)> {
  using Signature = R(A...);
};
}  // namespace detail

// `Bind(this, &Screen::OnTimer)`: a callback of a `Trackable`'s method, skipped once it is gone.
template <class T, class Method>
  requires std::is_member_function_pointer_v<Method>
auto Bind(T* owner, Method method) {
  static_assert(std::is_base_of_v<Trackable, T>, "bind methods of Trackable objects or Ptrs");
  using Signature = typename detail::MethodTraits<Method>::Signature;
  return Callback<Signature>::FromMethod(CallbackOwner::Of(owner), owner, method);
}
template <class T, class Method>
  requires std::is_member_function_pointer_v<Method>
auto Bind(const Ref<T>& owner, Method method) {
  return Bind(&*owner, method);
}
template <class T, class Method>
  requires std::is_member_function_pointer_v<Method>
auto Bind(const Ptr<T>& owner, Method method) {
  using Signature = typename detail::MethodTraits<Method>::Signature;
  return Callback<Signature>::FromMethod(CallbackOwner::Of(owner), owner.Get(), method);
}

// `Bind(this, [this] { ... })`: a function object called while `owner` lives.
template <class T, class Function>
  requires(!std::is_member_function_pointer_v<Function>)
auto Bind(T* owner, Function function) {
  static_assert(std::is_base_of_v<Trackable, T>, "bind to Trackable objects or Ptrs");
  using Signature = typename detail::FunctionTraits<Function>::Signature;
  return Callback<Signature>::FromFunction(CallbackOwner::Of(owner), std::move(function));
}
template <class T, class Function>
  requires(!std::is_member_function_pointer_v<Function>)
auto Bind(const Ptr<T>& owner, Function function) {
  using Signature = typename detail::FunctionTraits<Function>::Signature;
  return Callback<Signature>::FromFunction(CallbackOwner::Of(owner), std::move(function));
}

// A callback with no owner, for code that has none (tests, free functions with state).
template <class Signature, class Function>
Callback<Signature> Unbound(Function function) {
  return Callback<Signature>::FromFunction(CallbackOwner(), std::move(function));
}

}  // namespace vt
