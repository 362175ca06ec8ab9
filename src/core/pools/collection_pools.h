#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/pools/base_pool.h"
#include "core/pools/object_pool.h"

// Pools of empty collections: `Get` gives an empty one, `Release` empties it (keeping its
// capacity) and keeps it for the next `Get`. Each element type has a pool of its own, made on
// first use and kept for the whole process. The `utility` family is for the main thread only;
// the family directly in `vt::core` may be shared between threads.

namespace vt::core::utility {

class StringBuilderPool {
 public:
  static Ptr<std::string> Get() { return pool_.Get(); }
  static void Release(Ptr<std::string> val) { pool_.Release(std::move(val)); }
  static const BasePool<std::string>& Pool() { return pool_; }

 private:
  static inline BasePool<std::string> pool_{nullptr, [](std::string& text) { text.clear(); }};
};

// Gives a string builder lent by `StringBuilderPool` back once its text is taken.
namespace StringBuildingExtension {
inline void Release(Ptr<std::string> builder) {
  StringBuilderPool::Release(std::move(builder));
}
}  // namespace StringBuildingExtension

template <class T>
class ListPool {
 public:
  static Ptr<std::vector<T>> Get() { return pool_.Get(); }
  static void Release(Ptr<std::vector<T>> val) { pool_.Release(std::move(val)); }
  static const BasePool<std::vector<T>>& Pool() { return pool_; }

 private:
  static inline BasePool<std::vector<T>> pool_{nullptr, [](std::vector<T>& list) { list.clear(); }};
};

template <class T>
class HashSetPool {
 public:
  static Ptr<std::unordered_set<T>> Get() { return pool_.Get(); }
  static void Release(Ptr<std::unordered_set<T>> val) { pool_.Release(std::move(val)); }

 private:
  static inline BasePool<std::unordered_set<T>> pool_{
      nullptr, [](std::unordered_set<T>& set) { set.clear(); }};
};

template <class K, class V>
class DictionaryPool {
 public:
  static Ptr<std::unordered_map<K, V>> Get() { return pool_.Get(); }
  static void Release(Ptr<std::unordered_map<K, V>> val) { pool_.Release(std::move(val)); }

 private:
  static inline BasePool<std::unordered_map<K, V>> pool_{
      nullptr, [](std::unordered_map<K, V>& map) { map.clear(); }};
};

}  // namespace vt::core::utility

namespace vt::core {

template <class T>
class ListPool {
 public:
  static Ptr<std::vector<T>> Get() { return s_pool_.Get(); }
  static void Release(Ptr<std::vector<T>> toRelease) { s_pool_.Release(std::move(toRelease)); }
  static const ObjectPool<std::vector<T>>& Pool() { return s_pool_; }

 private:
  static inline ObjectPool<std::vector<T>> s_pool_{nullptr,
                                                   [](std::vector<T>& list) { list.clear(); }};
};

template <class T>
class HashSetPool {
 public:
  static Ptr<std::unordered_set<T>> Get() { return s_pool_.Get(); }
  static void Release(Ptr<std::unordered_set<T>> toRelease) {
    s_pool_.Release(std::move(toRelease));
  }

 private:
  static inline ObjectPool<std::unordered_set<T>> s_pool_{
      nullptr, [](std::unordered_set<T>& set) { set.clear(); }};
};

template <class K, class V>
class DictionaryPool {
 public:
  static Ptr<std::unordered_map<K, V>> Get() { return s_pool_.Get(); }
  static void Release(Ptr<std::unordered_map<K, V>> dict) { s_pool_.Release(std::move(dict)); }

 private:
  static inline ObjectPool<std::unordered_map<K, V>> s_pool_{
      nullptr, [](std::unordered_map<K, V>& map) { map.clear(); }};
};

}  // namespace vt::core
