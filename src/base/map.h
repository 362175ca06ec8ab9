#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/error.h"

namespace vt {

// A shared map that keeps insertion order and may be absent (a default `Map` is null). Copies
// share the entries. A walk visits the entries in insertion order as they were when it began: a
// change made meanwhile goes to a fresh copy. Keys that are `Ptr`s compare by identity.
template <class K, class V, class Hash = std::hash<K>>
class Map {
 public:
  using Entry = std::pair<K, V>;

  Map() = default;
  Map(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Map(std::initializer_list<Entry> entries) : impl_(NewImpl()) {
    for (const auto& [key, value] : entries) Set(key, value);
  }

  // A new, empty map.
  static Map Make() {
    Map map;
    map.impl_ = NewImpl();
    return map;
  }

  explicit operator bool() const { return impl_ != nullptr; }
  bool IsNull() const { return impl_ == nullptr; }
  int Count() const { return static_cast<int>(Checked().entries->size()); }
  bool Empty() const { return Checked().entries->empty(); }

  bool ContainsKey(const K& key) const { return Checked().index.contains(key); }

  // The value for `key`, or null; the pointer is valid until the map next changes.
  V* Find(const K& key) {
    auto& impl = Checked();
    auto found = impl.index.find(key);
    return found == impl.index.end() ? nullptr : &(*impl.entries)[found->second].second;
  }
  const V* Find(const K& key) const { return const_cast<Map*>(this)->Find(key); }

  // The value for `key`, or `fallback` when absent.
  V Get(const K& key, const V& fallback = V()) const {
    const V* value = Find(key);
    return value ? *value : fallback;
  }
  // The value for `key`; throws `OutOfRangeError` when absent.
  V& At(const K& key) {
    V* value = Find(key);
    if (value == nullptr) throw OutOfRangeError("key not in map");
    return *value;
  }
  const V& At(const K& key) const { return const_cast<Map*>(this)->At(key); }

  // Stores `value` under `key`: an existing key keeps its place, a new one goes last.
  void Set(const K& key, V value) {
    auto& impl = Checked();
    auto found = impl.index.find(key);
    if (found != impl.index.end()) {
      (*impl.entries)[found->second].second = std::move(value);
      return;
    }
    auto& entries = Mutable(impl);
    impl.index.emplace(key, entries.size());
    entries.emplace_back(key, std::move(value));
  }
  // Adds `key` unless present; false when it was there already.
  bool TryAdd(const K& key, V value) {
    if (ContainsKey(key)) return false;
    Set(key, std::move(value));
    return true;
  }
  bool Remove(const K& key) {
    auto& impl = Checked();
    auto found = impl.index.find(key);
    if (found == impl.index.end()) return false;
    std::size_t position = found->second;
    impl.index.erase(found);
    auto& entries = Mutable(impl);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
    for (std::size_t i = position; i < entries.size(); ++i) impl.index[entries[i].first] = i;
    return true;
  }
  void Clear() {
    auto& impl = Checked();
    Mutable(impl).clear();
    impl.index.clear();
  }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    for (const auto& entry : *Checked().entries) keys.push_back(entry.first);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    for (const auto& entry : *Checked().entries) values.push_back(entry.second);
    return values;
  }
  // The entry at `position` in insertion order.
  const Entry& EntryAt(int position) const {
    const auto& entries = *Checked().entries;
    if (position < 0 || position >= static_cast<int>(entries.size())) {
      ThrowOutOfRange(position, static_cast<long long>(entries.size()));
    }
    return entries[static_cast<std::size_t>(position)];
  }

  // A new map with the same entries.
  Map Copy() const {
    if (!impl_) return Map();
    Map copy;
    copy.impl_ = NewImpl();
    *copy.impl_->entries = *impl_->entries;
    copy.impl_->index = impl_->index;
    return copy;
  }

  bool operator==(const Map& other) const { return impl_ == other.impl_; }
  bool operator==(std::nullptr_t) const { return impl_ == nullptr; }

  template <class Value>
  class Walker {
   public:
    Walker() = default;
    Walker(std::shared_ptr<std::vector<Entry>> entries, std::size_t index)
        : entries_(std::move(entries)), index_(index) {}
    Value& operator*() const {
      if (AtEnd()) ThrowOutOfRange(static_cast<long long>(index_), 0);
      return (*entries_)[index_];
    }
    Value* operator->() const { return &**this; }
    Walker& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const Walker& other) const {
      return AtEnd() == other.AtEnd() && (AtEnd() || index_ == other.index_);
    }

   private:
    bool AtEnd() const { return entries_ == nullptr || index_ >= entries_->size(); }
    std::shared_ptr<std::vector<Entry>> entries_;
    std::size_t index_ = 0;
  };
  using iterator = Walker<Entry>;
  using const_iterator = Walker<const Entry>;

  // Walking an absent map visits nothing.
  iterator begin() { return iterator(Entries(), 0); }
  iterator end() { return iterator(); }
  const_iterator begin() const { return const_iterator(Entries(), 0); }
  const_iterator end() const { return const_iterator(); }

 private:
  struct Impl {
    std::shared_ptr<std::vector<Entry>> entries;
    std::unordered_map<K, std::size_t, Hash> index;
  };

  static std::shared_ptr<Impl> NewImpl() {
    auto impl = std::make_shared<Impl>();
    impl->entries = std::make_shared<std::vector<Entry>>();
    return impl;
  }
  // The entries for a change in their order or number; a walk under way keeps the old ones.
  static std::vector<Entry>& Mutable(Impl& impl) {
    if (impl.entries.use_count() > 1) {
      impl.entries = std::make_shared<std::vector<Entry>>(*impl.entries);
    }
    return *impl.entries;
  }

  Impl& Checked() const {
    if (!impl_) ThrowNull("Map");
    return *impl_;
  }
  std::shared_ptr<std::vector<Entry>> Entries() const { return impl_ ? impl_->entries : nullptr; }

  std::shared_ptr<Impl> impl_;
};

}  // namespace vt
