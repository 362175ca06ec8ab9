/*
 * Runs a callback on a container borrowed from a pool and returns the container once the callback
 * ends normally. Each scoped helper takes the same path: an empty action returns before a pool is
 * touched, otherwise the container is fetched, passed by reference and moved back into the pool it
 * came from. The first class also exposes the fetch and release halves, so a caller may hold a
 * container over several steps and must then pair the two calls itself.
 */
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/ptr.h"
#include "core/pools/collection_pools.h"
#include "core/pools/object_pool.h"

namespace vt::resources {

// Lends a pooled string builder, list, set or dictionary to a piece of code and takes it back,
// so that temporary containers are reused: take, call, give back. A container must not be kept
// once the action has returned; when the action throws it is simply not given back.
class VTPoolAnything {
 public:
  using Builder = std::string;

  static void DoStringBuilder(const std::function<void(Builder&)>& action) {
    // Calling an empty std::function throws std::bad_function_call. Testing it before the fetch
    // makes an empty action a no-op that takes nothing out of the pool.
    if (!action) return;
    Ptr<Builder> builder = GetStringBuilder();
    action(*builder);
    Release(std::move(builder));
  }
  static Ptr<Builder> GetStringBuilder() { return StringBuilderPool().Get(); }
  static void Release(Ptr<Builder> builder) { StringBuilderPool().Release(std::move(builder)); }

  // T cannot be deduced from a lambda, so callers name it: DoList<int>([](std::vector<int>& v) {
  // ... }).
  template <class T>
  static void DoList(const std::function<void(std::vector<T>&)>& action) {
    if (!action) return;
    Ptr<std::vector<T>> list = GetList<T>();
    action(*list);
    // The pointer's type picks the Release overload, so a vector reaches the list pool of the same
    // T. After the move this function holds no container.
    Release(std::move(list));
  }
  template <class T>
  static void DoHashSet(const std::function<void(std::unordered_set<T>&)>& action) {
    if (!action) return;
    Ptr<std::unordered_set<T>> set = GetHashSet<T>();
    action(*set);
    Release(std::move(set));
  }
  template <class K, class V>
  static void DoDict(const std::function<void(std::unordered_map<K, V>&)>& action) {
    if (!action) return;
    Ptr<std::unordered_map<K, V>> dict = GetDictionary<K, V>();
    action(*dict);
    Release(std::move(dict));
  }
  // T appears only in the return type and has to be spelled out by the caller, while the matching
  // Release deduces it from its argument.
  template <class T>
  static Ptr<std::vector<T>> GetList() {
    return core::ListPool<T>::Get();
  }
  template <class T>
  static Ptr<std::unordered_set<T>> GetHashSet() {
    return core::HashSetPool<T>::Get();
  }
  template <class K, class V>
  static Ptr<std::unordered_map<K, V>> GetDictionary() {
    return core::DictionaryPool<K, V>::Get();
  }
  template <class T>
  static void Release(Ptr<std::vector<T>> list) {
    core::ListPool<T>::Release(std::move(list));
  }
  // Matches only sets with the default hash, equality and allocator; a set with its own hasher is
  // another type.
  template <class T>
  static void Release(Ptr<std::unordered_set<T>> set) {
    core::HashSetPool<T>::Release(std::move(set));
  }
  template <class K, class V>
  static void Release(Ptr<std::unordered_map<K, V>> dict) {
    core::DictionaryPool<K, V>::Release(std::move(dict));
  }

 private:
  // Given back emptied.
  static core::ObjectPool<Builder>& StringBuilderPool() { return stringBuilders_; }
  // Being inline, this is one pool for the whole program, however many sources include the header.
  static inline core::ObjectPool<Builder> stringBuilders_{
      nullptr, [](Builder& builder) { builder.clear(); }};
};

// The same lending over the utility family of pools, a family apart from the core one.
class VTPoolUtility {
 public:
  static void OnPoolStringBuilder(const std::function<void(std::string&)>& action) {
    if (!action) return;
    Ptr<std::string> builder = core::utility::StringBuilderPool::Get();
    action(*builder);
    core::utility::StringBuilderPool::Release(std::move(builder));
  }
  template <class T>
  static void OnPoolList(const std::function<void(std::vector<T>&)>& action) {
    if (!action) return;
    Ptr<std::vector<T>> list = core::utility::ListPool<T>::Get();
    action(*list);
    core::utility::ListPool<T>::Release(std::move(list));
  }
  template <class T>
  static void OnPoolHashSet(const std::function<void(std::unordered_set<T>&)>& action) {
    if (!action) return;
    // Get and Release are spelled out with the same pool and T here, as no overload chooses the
    // pool; change both together.
    Ptr<std::unordered_set<T>> set = core::utility::HashSetPool<T>::Get();
    action(*set);
    core::utility::HashSetPool<T>::Release(std::move(set));
  }
  template <class K, class V>
  static void OnPoolDictionary(const std::function<void(std::unordered_map<K, V>&)>& action) {
    if (!action) return;
    Ptr<std::unordered_map<K, V>> dict = core::utility::DictionaryPool<K, V>::Get();
    action(*dict);
    core::utility::DictionaryPool<K, V>::Release(std::move(dict));
  }
};

}  // namespace vt::resources
