#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "base/error.h"

namespace vt::ui {

// Sorts keeping the order of equal items. Insertion sort: the kit's lists are short or nearly
// in order already (widgets arrive by depth), and it needs no temporary storage.
template <class It, class Less>
void StableSort(It first, It last, Less less) {
  if (first == last) return;
  for (It i = first + 1; i != last; ++i) {
    auto item = std::move(*i);
    It j = i;
    while (j != first && less(item, *(j - 1))) {
      *j = std::move(*(j - 1));
      --j;
    }
    *j = std::move(item);
  }
}

// A growable array that keeps its storage when cleared, so that lists refilled every frame
// (widgets of a panel, children of a rect, vertices) stop allocating once they have grown.
// Growth doubles with a floor of `kMinCapacity`; `size` counts the used slots of `buffer`.
template <class T>
class BetterList {
 public:
  static constexpr int kMinCapacity = 32;

  BetterList() = default;

  std::vector<T> buffer;  // its length is the capacity; slots from `size` on are unused
  int size = 0;

  int Capacity() const { return static_cast<int>(buffer.size()); }
  bool Empty() const { return size == 0; }

  void Add(T item) {
    if (size == Capacity()) Grow();
    buffer[size++] = std::move(item);
  }

  bool Contains(const T& item) const {
    return std::find(buffer.begin(), buffer.begin() + size, item) != buffer.begin() + size;
  }

  int IndexOf(const T& item) const {
    auto found = std::find(buffer.begin(), buffer.begin() + size, item);
    return found == buffer.begin() + size ? -1 : static_cast<int>(found - buffer.begin());
  }

  // Removes the first equal item; the later ones move down and the freed slot is cleared.
  bool Remove(const T& item) {
    int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }

  // An index outside the used slots is ignored.
  void RemoveAt(int index) {
    if (index < 0 || index >= size) return;
    for (int i = index; i + 1 < size; ++i) buffer[i] = std::move(buffer[i + 1]);
    buffer[--size] = T();
  }

  void Insert(int index, T item) {
    if (index < 0 || index > size) return;
    if (size == Capacity()) Grow();
    for (int i = size; i > index; --i) buffer[i] = std::move(buffer[i - 1]);
    buffer[index] = std::move(item);
    ++size;
  }

  // Keeps the storage; the old items stay in their slots until overwritten.
  void Clear() { size = 0; }
  // Clears and gives the storage back.
  void Release() {
    buffer.clear();
    buffer.shrink_to_fit();
    size = 0;
  }

  T& operator[](int index) { return buffer[CheckedIndex(index)]; }
  const T& operator[](int index) const { return buffer[CheckedIndex(index)]; }

  // Walks the used slots in order (the enumerator of the list).
  T* begin() { return buffer.data(); }
  T* end() { return buffer.data() + size; }
  const T* begin() const { return buffer.data(); }
  const T* end() const { return buffer.data() + size; }

  template <class Less>
  void Sort(Less less) {
    StableSort(buffer.begin(), buffer.begin() + size, less);
  }

 private:
  void Grow() {
    int capacity = std::max(kMinCapacity, Capacity() * 2);
    buffer.resize(capacity);
  }
  // Past the used slots counts as out of range, although the storage is there.
  std::size_t CheckedIndex(int index) const {
    if (index < 0 || index >= size) ThrowOutOfRange(index, size);
    return static_cast<std::size_t>(index);
  }
};

}  // namespace vt::ui
