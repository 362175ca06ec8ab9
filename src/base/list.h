#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "base/error.h"

namespace vt {

// A shared, bounds-checked sequence that may be absent (a default `List` is null, as a list field
// the server left out). Copies share the items. A walk sees the items as they were when it began:
// a change made meanwhile goes to a fresh copy, so nothing the walk holds is invalidated.
template <class T>
class List {
 public:
  List() = default;
  List(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  List(std::initializer_list<T> items) : List(std::vector<T>(items)) {}
  explicit List(std::vector<T> items)
      : impl_(std::make_shared<Impl>(std::make_shared<std::vector<T>>(std::move(items)))) {}

  // A new, empty list.
  static List Make() { return List(std::vector<T>()); }

  explicit operator bool() const { return impl_ != nullptr; }
  bool IsNull() const { return impl_ == nullptr; }

  int Count() const { return static_cast<int>(Items().size()); }
  bool Empty() const { return Items().empty(); }

  T& operator[](int index) { return (*Checked().items)[Index(index)]; }
  const T& operator[](int index) const { return Items()[Index(index)]; }

  void Add(T item) { Items().push_back(std::move(item)); }
  void Insert(int index, T item) {
    if (index != Count()) Index(index);
    auto& items = Items();
    items.insert(items.begin() + index, std::move(item));
  }
  void RemoveAt(int index) {
    std::size_t position = Index(index);
    auto& items = Items();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
  }
  // Removes the first equal item; false when there was none.
  bool Remove(const T& item) {
    int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }
  void Clear() { Items().clear(); }
  int IndexOf(const T& item) const {
    const auto& items = Items();
    auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  void Reserve(int count) { Items().reserve(static_cast<std::size_t>(std::max(count, 0))); }

  // A new list with the same items (elements themselves are copied as values).
  List Copy() const { return impl_ ? List(Items()) : List(); }

  // The underlying vector, for algorithms; throws when the list is absent. Taking it for change
  // while a walk is under way gives the walk's items a copy of their own first.
  std::vector<T>& Items() {
    auto& items = Checked().items;
    if (items.use_count() > 1) items = std::make_shared<std::vector<T>>(*items);
    return *items;
  }
  const std::vector<T>& Items() const { return *Checked().items; }

  // Identity, as the lists of records compare.
  bool operator==(const List& other) const { return impl_ == other.impl_; }
  bool operator==(std::nullptr_t) const { return impl_ == nullptr; }

  template <class Value>
  class Walker {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    Walker() = default;
    Walker(std::shared_ptr<std::vector<T>> items, std::size_t index)
        : items_(std::move(items)), index_(index) {}
    Value& operator*() const {
      if (AtEnd()) ThrowOutOfRange(static_cast<long long>(index_), 0);
      return (*items_)[index_];
    }
    Value* operator->() const { return &**this; }
    Walker& operator++() {
      ++index_;
      return *this;
    }
    Walker operator++(int) {
      Walker before = *this;
      ++index_;
      return before;
    }
    bool operator==(const Walker& other) const {
      return AtEnd() == other.AtEnd() && (AtEnd() || index_ == other.index_);
    }

   private:
    bool AtEnd() const { return items_ == nullptr || index_ >= items_->size(); }
    // The items as they were when the walk began, held so that the walk outlives any change.
    std::shared_ptr<std::vector<T>> items_;
    std::size_t index_ = 0;
  };
  using iterator = Walker<T>;
  using const_iterator = Walker<const T>;

  // Walking an absent list visits nothing.
  iterator begin() { return iterator(impl_ ? impl_->items : nullptr, 0); }
  iterator end() { return iterator(); }
  const_iterator begin() const { return const_iterator(impl_ ? impl_->items : nullptr, 0); }
  const_iterator end() const { return const_iterator(); }

 private:
  struct Impl {
    explicit Impl(std::shared_ptr<std::vector<T>> list) : items(std::move(list)) {}
    std::shared_ptr<std::vector<T>> items;
  };

  Impl& Checked() const {
    if (!impl_) ThrowNull("List");
    return *impl_;
  }
  std::size_t Index(int index) const {
    if (index < 0 || index >= Count()) ThrowOutOfRange(index, Count());
    return static_cast<std::size_t>(index);
  }

  std::shared_ptr<Impl> impl_;
};

}  // namespace vt
